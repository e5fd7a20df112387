/*
 * Merges two holders' flags into one pause, recording a line only when the combined result
 * changes.
 */
#include "platform/audio/global_audio_pause.hpp"

#include "platform/core/line_record.hpp"

namespace wy {

void GlobalAudioPause::set(bool on, PauseHolder holder) {
  const bool was = paused();
  (holder == PauseHolder::Player ? player_ : match_end_) = on;
  if (paused() != was) events_.write(paused() ? "audio paused" : "audio resumed");
}

}  // namespace wy
