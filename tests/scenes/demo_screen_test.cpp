// The arena's match screen at every shape of screen: where the follow camera puts the truck at
// its smallest and largest, and a HUD whose parts never meet each other or the truck.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/mat4x4.hpp>

#include "demo_arena.hpp"
#include "destruction/gate_cue.hpp"
#include "destruction/impact_feedback.hpp"
#include "match/match_controller.hpp"
#include "match/rival_names.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/joystick_pass.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/render/text_pass.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/rising_text.hpp"
#include "platform/ui/text.hpp"
#include "support/offscreen_view.hpp"
#include "support/screen_shapes.hpp"

namespace wy::test {
namespace {

// The match just started (the start panel put away), with the player's truck at the scale the
// score gives it.
class DemoScreen : public DemoArena {
 protected:
  void SetUp() override {
    DemoArena::SetUp();
    object("startpanel").set_active(false);
  }

  void grow_to(int score) {
    scoremanager::_instance->Addacore(score);
    for (int i = 0; i < 40; ++i) engine.run_frame();  // the stage's delay and its squash
  }

  // The box around the truck's model as drawn (body and the weapon shown) on the screen, in pixels.
  CanvasBox truck_box(const glm::ivec2& screen) {
    const Camera& camera = *main_camera(engine);
    CanvasBox box{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    std::vector<const SceneObject*> parts{&player_truck()};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (const SceneObject* child : parts[i]->children()) parts.push_back(child);
      const MeshRenderer* renderer = parts[i]->get<MeshRenderer>();
      if (renderer == nullptr || !parts[i]->active_in_hierarchy()) continue;
      const glm::mat4 to_world = parts[i]->world_matrix();
      const glm::vec3 lo = renderer->mesh->bounds_min(), hi = renderer->mesh->bounds_max();
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const glm::vec3 p = camera.world_to_screen(glm::vec3(to_world * glm::vec4(local, 1.0f)), screen);
        box.min = glm::min(box.min, glm::vec2(p));
        box.max = glm::max(box.max, glm::vec2(p));
      }
    }
    return box;
  }
};

float degrees_down(const glm::vec3& direction) {
  return glm::degrees(std::asin(-direction.y / glm::length(direction)));
}

TEST_F(DemoScreen, TheCameraLooksDownAtTheTruckFromHighBehind) {
  const SceneObject& eye = main_camera(engine)->object();
  EXPECT_GE(degrees_down(eye.forward()), 35.0f);
  EXPECT_LE(degrees_down(eye.forward()), 45.0f);
  const float to_truck = degrees_down(object("Truck1").position() - eye.position());
  EXPECT_GE(to_truck, 35.0f);
  EXPECT_LE(to_truck, 45.0f);
  EXPECT_GE(main_camera(engine)->far_clip, engine.system<SceneLook>().fog_end) << "the far clip cuts only fog";
}

// Every truck with every weapon it may carry: the tallest truck (the monster truck, Truck3)
// with each of the three.
constexpr Carried kCarried[] = {{0, 0}, {2, 2}, {3, 1}, {3, 2}, {3, 3}, {4, 3}};

class DemoScreenCarrying : public DemoScreen, public ::testing::WithParamInterface<Carried> {
 protected:
  DemoScreenCarrying() { carry_into_match(engine, GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Trucks, DemoScreenCarrying, ::testing::ValuesIn(kCarried));

// Measured at 1280 × 720 for Truck1 with the hammer: 42 pixels high at scale 1, 218 (0.30 of
// the screen) at 4.8.
TEST_P(DemoScreenCarrying, TheTruckReadsAtScaleOneAndTakesUnderAThirdOfTheScreenAtItsLargest) {
  std::vector<CanvasBox> small;
  for (const Screen& s : kScreens) small.push_back(truck_box(s.size));
  grow_to(600);
  ASSERT_FLOAT_EQ(player_truck().local_scale().y, 4.8f);
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    SCOPED_TRACE(kScreens[i].name);
    const glm::vec2 size(kScreens[i].size);
    const float shorter = std::min(size.x, size.y);
    const float small_height = small[i].max.y - small[i].min.y;
    EXPECT_GE(small_height, 0.055f * shorter) << "about 40 pixels of a 720 screen";
    const CanvasBox big = truck_box(kScreens[i].size);
    const float big_height = big.max.y - big.min.y;
    EXPECT_LE(big_height, size.y / 3.0f);
    EXPECT_GE(big_height, 4.0f * small_height) << "growth shows";
    EXPECT_TRUE(CanvasBox({{0.0f, 0.0f}, size}).contains(big.min) && CanvasBox({{0.0f, 0.0f}, size}).contains(big.max))
        << "all of it in view";
  }
}

// A tower standing on the camera's line of sight behind the truck would hide it: it is drawn
// see-through, while a tower as far back beside the line keeps its own look.
TEST_F(DemoScreen, ATowerBetweenTheCameraAndTheTruckIsSeeThroughOneBesideIsNot) {
  std::vector<SceneObject*> towers;
  for (const auto& o : engine.objects())
    if (o->name().starts_with("Tower ")) towers.push_back(o.get());
  ASSERT_GE(towers.size(), 2u);
  const glm::vec3 truck = object("Truck1").position();
  towers[0]->set_position({truck.x, 0.0f, truck.z - 28.0f});
  towers[1]->set_position({truck.x + 30.0f, 0.0f, truck.z - 28.0f});
  for (int i = 0; i < 3; ++i) engine.run_frame();
  EXPECT_EQ(towers[0]->get<MeshRenderer>()->material->name, "see-through");
  EXPECT_NE(towers[1]->get<MeshRenderer>()->material->name, "see-through");
}

// The HUD's parts as the player sees them, each measured with the fonts it is drawn in.
class DemoHud : public DemoScreen {
 protected:
  void SetUp() override {
    DemoScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(view_.open({64, 64}));
    text_ = std::make_unique<TextPass>();
    // The widest they get: a five-digit score, the clock's first minute, the widest rival's
    // name on the wreck's line.
    object("scoretext").get<Text>()->text = "88888";
    object("timerLabel").get<Text>()->text = "7:50";
    SceneObject& wreck_line = object("Destroyimage");
    Text& line = *wreck_line.get<Text>();
    wreck_line.set_active(true);
    std::string widest;
    float widest_width = 0.0f;
    for (const char* name : RandomAssignname::kNames) {
      line.text = ImpactFeedback::wrecked_banner(name, 0);
      const std::optional<CanvasBox> box = text_->screen_box(line, {1280, 720});
      ASSERT_TRUE(box);
      if (box->max.x - box->min.x > widest_width) {
        widest_width = box->max.x - box->min.x;
        widest = line.text;
      }
    }
    line.text = widest;
    wreck_line.set_active(false);
    object("gatecue").get<Text>()->text = GateCue::text(300);
    for (int row = 1; row <= 5; ++row) {
      const std::string name = "scorerow" + std::to_string(row);
      object((name + "name").c_str()).get<Text>()->text = "Tumbrel";
      object((name + "score").c_str()).get<Text>()->text = "88888";
    }
  }
  void TearDown() override {
    text_.reset();
    view_.close();
  }

  struct Part {
    std::string name;
    CanvasBox box;  // screen pixels
  };

  // A label shown; a pop-up counts from where it starts to where it has risen.
  Part label(const char* name, const glm::ivec2& screen) {
    SceneObject& o = object(name);
    Text& text = *o.get<Text>();
    const bool was_active = o.active_self();
    o.set_active(true);
    std::optional<CanvasBox> box = text_->screen_box(text, screen);
    EXPECT_TRUE(box) << name;
    if (!box) box = CanvasBox{};
    if (const RisingText* rising = o.get<RisingText>()) {
      const CanvasFrame frame = canvas_frame(*o.get_in_parents<Canvas>(), screen);
      box->max.y += rising->rise * frame.scale;
    }
    o.set_active(was_active);
    return {name, *box};
  }

  Part button(const char* name, const glm::ivec2& screen) {
    const Button& b = *object(name).get<Button>();
    const CanvasFrame frame = canvas_frame(*object("Canvas").get<Canvas>(), screen);
    const CanvasBox box = canvas_box(b, frame);
    return {name, {box.min * frame.scale, box.max * frame.scale}};
  }

  // The score list under the score: every row's chip, name, score and mark, the widest names.
  Part score_list(const glm::ivec2& screen) {
    const CanvasFrame frame = canvas_frame(*object("Canvas").get<Canvas>(), screen);
    CanvasBox all{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    auto add = [&](const CanvasBox& b) {
      all.min = glm::min(all.min, b.min);
      all.max = glm::max(all.max, b.max);
    };
    for (int row = 1; row <= 5; ++row) {
      const std::string name = "scorerow" + std::to_string(row);
      for (const char* part : {"chip", "mark"}) {
        const CanvasBox b = canvas_box(*object((name + part).c_str()).get<Image>(), frame);
        add({b.min * frame.scale, b.max * frame.scale});
      }
      for (const char* part : {"name", "score"}) add(label((name + part).c_str(), screen).box);
    }
    return {"score list", all};
  }

  Part time_bar(const glm::ivec2& screen) {
    const CanvasFrame frame = canvas_frame(*object("Canvas").get<Canvas>(), screen);
    const CanvasBox b = canvas_box(*object("timebar").get<Bar>(), frame);
    return {"time bar", {b.min * frame.scale, b.max * frame.scale}};
  }

  Part joystick(const glm::ivec2& screen) {
    const Joystick& stick = *object("Joystick").get<Joystick>();
    const JoystickDisc disc = joystick_disc(stick, canvas_frame(*object("Canvas").get<Canvas>(), screen));
    return {"Joystick", {disc.centre - disc.radius, disc.centre + disc.radius}};
  }

  OffscreenView view_;
  std::unique_ptr<TextPass> text_;
};

// Everything that can show while the player's truck is in play: the corners, the banners
// above the grown truck, every pop-up (one swing can break several kinds) and a tower's marks
// beside it, and under the clock either
// the closed gate's cue or the open tower's call to keep hitting. The countdown shows only
// while the truck is away, with the wreck banner over it.
class DemoHudCarrying : public DemoHud, public ::testing::WithParamInterface<Carried> {
 protected:
  DemoHudCarrying() { carry_into_match(engine, GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Trucks, DemoHudCarrying, ::testing::ValuesIn(kCarried));

TEST_P(DemoHudCarrying, NothingMeetsAndTheTruckStaysClearFrom4x3To21x9AndInPortrait) {
  grow_to(600);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const CanvasFrame frame = canvas_frame(*object("Canvas").get<Canvas>(), s.size);
    const CanvasBox safe{frame.safe_min * frame.scale, frame.safe_max * frame.scale};
    std::vector<Part> playing = {label("scoretext", s.size),
                                 label("timerLabel", s.size),
                                 label("sizeimage", s.size),
                                 label("Destroyimage", s.size),
                                 label("scoreimage", s.size),
                                 label("scoreimagemediam", s.size),
                                 label("scoreimagelarge", s.size),
                                 label("scoreimage1", s.size),
                                 label("warningimage2", s.size),
                                 label("warningimage3", s.size),
                                 label("warningimage4", s.size),
                                 joystick(s.size),
                                 button("pause", s.size),
                                 score_list(s.size),
                                 time_bar(s.size),
                                 {"truck", truck_box(s.size)}};
    std::vector<Part> gate_closed = playing, tower_warned = playing;
    gate_closed.push_back(label("gatecue", s.size));
    tower_warned.push_back(label("warningimage1", s.size));
    std::vector<Part> away = {label("scoretext", s.size),
                              label("timerLabel", s.size),
                              label("enemykillimage", s.size),
                              label("time1", s.size),
                              label("levelfailedtext", s.size),
                              joystick(s.size),
                              button("pause", s.size),
                              score_list(s.size),
                              time_bar(s.size)};
    for (std::vector<Part>* parts : {&gate_closed, &tower_warned, &away})
      for (std::size_t i = 0; i < parts->size(); ++i) {
        const Part& a = (*parts)[i];
        if (a.name != "truck") {
          EXPECT_TRUE(safe.contains(a.box.min) && safe.contains(a.box.max)) << a.name << " inside the safe area";
        }
        for (std::size_t j = i + 1; j < parts->size(); ++j)
          EXPECT_FALSE(a.box.overlaps((*parts)[j].box)) << a.name << " meets " << (*parts)[j].name;
      }
  }
}

// The HUD's texts lie straight on the city, snow and pale sky included: each wears a dark rim
// (a button's caption sits on its own face).
TEST_F(DemoHud, EveryTextOverTheCityIsRimmedDark) {
  int texts = 0;
  for (const auto& o : engine.objects()) {
    const Text* text = o->get<Text>();
    if (text == nullptr || o->get_in_parents<Canvas>() == nullptr || layer_of(*o) != nullptr ||
        o->get<Button>() != nullptr)
      continue;
    ++texts;
    EXPECT_GE(TextPass::outline_width(*text, {1280, 720}), 2) << o->name();
  }
  EXPECT_GE(texts, 20) << "the score, the clock, the score list, the banners, the pop-ups";
}

// Every button of the match's screens, each panel up in turn: its caption clear of the face's
// ends by a margin, the rim around its letters included.
TEST_F(DemoHud, EveryButtonCaptionFitsItsFaceWithAMargin) {
  int buttons = 0;
  for (const char* screen : {"playerscorelist", "startpanel", "levelfailedtext", "Gameoverpanel", "Exitpanel"}) {
    SCOPED_TRACE(screen);
    object(screen).set_active(true);
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(s.name);
      for (Button* b : all_buttons(engine)) {
        const Text* caption = b->object().get<Text>();
        if (!b->live() || caption == nullptr) continue;
        ++buttons;
        const std::optional<CanvasBox> box = text_->screen_box(*caption, s.size);
        ASSERT_TRUE(box) << b->action();
        const CanvasBox face = button(b->object().name().c_str(), s.size).box;
        const float margin = 0.1f * (face.max.x - face.min.x);
        const float rim = static_cast<float>(TextPass::outline_width(*caption, s.size));
        EXPECT_GE(box->min.x - rim, face.min.x + margin) << b->action();
        EXPECT_LE(box->max.x + rim, face.max.x - margin) << b->action();
      }
    }
    object(screen).set_active(false);
  }
  EXPECT_GE(buttons, 4 * 7) << "pause, START, OK, RESTART, MENU, YES, NO at every shape";
}

TEST_F(DemoHud, NoTextBelow18PixelsAt1280x720) {
  for (const auto& o : engine.objects()) {
    Text* text = o->get<Text>();
    if (text == nullptr || o->get_in_parents<Canvas>() == nullptr) continue;
    const CanvasFrame frame = canvas_frame(*o->get_in_parents<Canvas>(), {1280, 720});
    EXPECT_GE(static_cast<float>(text->font_size) * frame.scale, 18.0f) << o->name();
  }
}

}  // namespace
}  // namespace wy::test
