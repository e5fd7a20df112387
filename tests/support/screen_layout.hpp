#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace wy::test {

// A part of a screen as the player sees it, in screen pixels.
struct ScreenPart {
  std::string name;
  CanvasBox box;
};

// Measures what a screen's objects show with the fonts they are drawn in (a TextPass needs a
// GL context: an OffscreenView), and checks what every screen must keep: its parts inside the
// safe area and apart from each other.
class ScreenLayout {
 public:
  ScreenLayout(const Canvas& canvas, TextPass& text) : canvas_(canvas), text_(text) {}

  CanvasFrame frame(const glm::ivec2& screen) const { return canvas_frame(canvas_, screen); }
  CanvasBox pixels(const CanvasBox& box, const glm::ivec2& screen) const {
    const float scale = frame(screen).scale;
    return {box.min * scale, box.max * scale};
  }

  // Whatever the object shows: its text, image, bar, button or input field.
  std::vector<ScreenPart> parts_of(const SceneObject& o, const glm::ivec2& screen) const {
    std::vector<ScreenPart> parts;
    if (const Text* text = o.get<Text>(); text != nullptr && !text->text.empty()) {
      const std::optional<CanvasBox> box = text_.screen_box(*text, screen);
      EXPECT_TRUE(box) << o.name() << " shows";
      if (box) parts.push_back({o.name(), *box});
    }
    if (const Image* image = o.get<Image>())
      parts.push_back({o.name(), pixels(canvas_box(*image, frame(screen)), screen)});
    if (const Bar* bar = o.get<Bar>()) parts.push_back({o.name(), pixels(canvas_box(*bar, frame(screen)), screen)});
    if (const Button* button = o.get<Button>())
      parts.push_back({o.name(), pixels(canvas_box(*button, frame(screen)), screen)});
    if (const InputField* field = o.get<InputField>())
      parts.push_back({o.name(), pixels(canvas_box(*field, frame(screen)), screen)});
    return parts;
  }

  std::vector<ScreenPart> parts(const Engine& engine, const std::vector<const char*>& names,
                                const glm::ivec2& screen) const {
    std::vector<ScreenPart> all;
    for (const char* n : names)
      for (ScreenPart& p : parts_of(engine.find_required(n), screen)) all.push_back(std::move(p));
    return all;
  }

  void expect_apart_inside_the_safe_area(const std::vector<ScreenPart>& parts, const glm::ivec2& screen) const {
    const CanvasFrame f = frame(screen);
    const CanvasBox safe{f.safe_min * f.scale - 0.5f, f.safe_max * f.scale + 0.5f};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(safe.contains(parts[i].box.min) && safe.contains(parts[i].box.max))
          << parts[i].name << " inside the safe area";
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        if (parts[i].name != parts[j].name) {  // a button and its own label
          EXPECT_FALSE(parts[i].box.overlaps(parts[j].box)) << parts[i].name << " meets " << parts[j].name;
        }
    }
  }

  // Every placed button of the engine at least 48 pixels each way at 1280 x 720.
  void expect_thumb_sized_buttons(const Engine& engine) const {
    for (Button* button : all_buttons(engine)) {
      if (!button->placed()) continue;
      const CanvasBox box = pixels(canvas_box(*button, frame({1280, 720})), {1280, 720});
      EXPECT_GE(box.max.y - box.min.y, 48.0f) << button->action();
      EXPECT_GE(box.max.x - box.min.x, 48.0f) << button->action();
    }
  }

 private:
  const Canvas& canvas_;
  TextPass& text_;
};

}  // namespace wy::test
