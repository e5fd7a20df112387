#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wy {

// A small square picture for UI images, made in code: light parts take the image's colour,
// dark parts (outlines) stay dark, so one sprite serves every tint. Rows run top first.
struct Sprite {
  std::string name;
  int size = 0;                    // pixels per side
  std::vector<std::uint8_t> rgba;  // size × size × 4
  std::uint64_t id = 0;            // unique in the process, for the renderer's texture cache
};

namespace sprites {

// An arrowhead, tip up, with a dark outline: the off-screen indicators.
const std::shared_ptr<const Sprite>& arrow();
// A medal on its ribbon, for the top three of the results.
const std::shared_ptr<const Sprite>& medal();
// A crosshair ring: a rival the player leads and can wreck.
const std::shared_ptr<const Sprite>& target();
// A warning triangle with "!": a rival that leads the player and can wreck it.
const std::shared_ptr<const Sprite>& warning();
// A loudspeaker sending out waves (sound plays) and one struck through with a cross (all audio
// paused): the menu's sound switch.
const std::shared_ptr<const Sprite>& sound_on();
const std::shared_ptr<const Sprite>& sound_off();
// A phone shaking between its two pairs of waves, and one struck through: the vibration switch.
const std::shared_ptr<const Sprite>& vibration_on();
const std::shared_ptr<const Sprite>& vibration_off();
// A cog wheel: the settings.
const std::shared_ptr<const Sprite>& gear();

}  // namespace sprites
}  // namespace wy
