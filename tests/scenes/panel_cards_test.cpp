// A panel's card covers what lies under it: the banner, the buttons and the city behind a panel
// must not show through its text.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "scenes/process_state.hpp"
#include "scenes/scene_list.hpp"

namespace wy {
namespace {

// The largest picture drawn on a panel is the card its contents sit on.
TEST(PanelCards, TheCardOfEveryPanelOfEverySceneIsOpaque) {
  int cards = 0;
  for (const SceneEntry& scene : scenes::build_list()) {
    scenes::reset_process_state();
    Engine engine{scenes::build_list()};
    engine.load_scene_now(scene.name);
    engine.run_frame();
    for (const auto& object : engine.objects()) {
      const Panel* panel = object->get<Panel>();
      if (panel == nullptr) continue;
      const Image* card = nullptr;
      for (const auto& other : engine.objects()) {
        const Image* image = other->get<Image>();
        if (image == nullptr || layer_of(*other) != panel) continue;
        if (card == nullptr || image->size.x * image->size.y > card->size.x * card->size.y) card = image;
      }
      if (card == nullptr || card->sprite != nullptr) continue;  // a picture alone (an arrow), no card
      ++cards;
      EXPECT_EQ(card->colour.w, 1.0f) << scene.name << ": " << card->object().name() << " on " << object->name();
    }
  }
  EXPECT_GE(cards, 10) << "the menu's three, the shop's three on each selection screen, the arena's three";
}

}  // namespace
}  // namespace wy
