#include <cstdlib>

#include <gtest/gtest.h>

#include "app/game_session.hpp"
#include "match/stored_keys.hpp"
#include "platform/effects/mesh_exploder.hpp"
#include "platform/effects/mesh_explosion.hpp"
#include "platform/mesh/mesh_renderer.hpp"
#include "platform/physics/primitives.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/scene_look.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/joystick.hpp"
#include "scenes/models/arena_models.hpp"
#include "scenes/models/building_models.hpp"
#include "support/offscreen_view.hpp"

namespace wy {
namespace {

struct Rgb {
  float r, g, b;
};

// The arena "Demo" after a second of play, its start panel put away, drawn offscreen at 1280 × 720.
class ArenaRenderTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{1280, 720};

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(view_.open(kSize));
    options_.headless = true;
    options_.scene = "Demo";
    session_ = std::make_unique<app::GameSession>(options_, app::GameSession::FreshDataFolder{});
    ASSERT_TRUE(session_->load_first_scene(options_));
    // The start button would cover the middle of the view, where these tests look.
    engine().find("startpanel")->set_active(false);
    for (int i = 0; i < 60; ++i) engine().run_frame();
  }

  void TearDown() override {
    session_.reset();
    view_.close();
  }

  Engine& engine() { return session_->engine(); }

  void draw() {
    view_.renderer->render(engine(), kSize);
    pixels_ = view_.renderer->read_pixels(kSize);
  }

  // y from the top, as in the image.
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kSize.x + x) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f};
  }

  // The share of pixels in rows [y0, y1) that pass the test, sampled every 8 pixels.
  template <class Test>
  float share(int y0, int y1, Test test) const {
    int hits = 0, total = 0;
    for (int y = y0; y < y1; y += 8)
      for (int x = 0; x < kSize.x; x += 8, ++total) hits += test(at(x, y)) ? 1 : 0;
    return static_cast<float>(hits) / static_cast<float>(total);
  }

  static bool close_to(const Rgb& c, const glm::vec3& target, float tolerance) {
    return std::abs(c.r - target.x) < tolerance && std::abs(c.g - target.y) < tolerance &&
           std::abs(c.b - target.z) < tolerance;
  }

  // Pixels of the whole view that pass the test, sampled every 2 pixels.
  template <class Test>
  int count(Test test) const {
    int hits = 0;
    for (int y = 0; y < kSize.y; y += 2)
      for (int x = 0; x < kSize.x; x += 2) hits += test(at(x, y)) ? 1 : 0;
    return hits;
  }

  // A point the camera looks straight at, this far ahead.
  glm::vec3 ahead_of_camera(float distance) {
    const SceneObject& eye = main_camera(engine())->object();
    return eye.position() + eye.forward() * distance;
  }

  void run_seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine().run_frame();
  }

  // Pixels of the player's paint in a box around the truck's spot on the screen.
  int paint_pixels_around(const glm::vec2& spot, bool (*is_paint)(const Rgb&)) const {
    int found = 0;
    for (int y = static_cast<int>(spot.y) - 40; y < static_cast<int>(spot.y) + 40; ++y)
      for (int x = static_cast<int>(spot.x) - 40; x < static_cast<int>(spot.x) + 40; ++x)
        if (x >= 0 && y >= 0 && x < kSize.x && y < kSize.y && is_paint(at(x, y))) ++found;
    return found;
  }

  // Where the player's truck is, in image pixels from the top-left.
  glm::vec2 player_spot() {
    const Camera* camera = main_camera(engine());
    const glm::vec3 p = camera->world_to_screen(engine().find_with_tag(names::tags::Player)->position(), kSize);
    return {p.x, static_cast<float>(kSize.y) - p.y};
  }

  app::Options options_;
  OffscreenView view_;
  std::unique_ptr<app::GameSession> session_;
  std::vector<std::uint8_t> pixels_;
};

bool knob_white(const Rgb& c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }

// A magenta tint takes every bit of green out of what it colours, and nothing else in the
// arena is free of green.
constexpr glm::vec4 kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
bool tinted_magenta(const Rgb& c) { return c.g < 0.03f && c.r + c.b > 0.4f; }
bool pure_blue(const Rgb& c) { return c.r < 0.03f && c.g < 0.03f && c.b > 0.3f; }

bool orange(const Rgb& c) { return c.r > 0.6f && c.g > 0.3f && c.g < 0.72f * c.r && c.b < 0.35f; }
bool green(const Rgb& c) { return c.g > 0.5f && c.r < 0.35f && c.b < 0.35f; }

TEST_F(ArenaRenderTest, SkyAboveTruckInTheMiddleGroundBelow) {
  draw();
  const auto day = models::day_sky();
  auto is_sky = [&](const Rgb& c) { return c.b > c.r + 0.05f && c.b > 0.7f && c.g > 0.5f; };
  EXPECT_GT(share(0, 24, is_sky), 0.5f) << "the top of the view shows the sky";
  EXPECT_LT(share(kSize.y - 120, kSize.y, is_sky), 0.02f) << "the bottom of the view is the ground";
  EXPECT_TRUE(close_to(at(4, 2), glm::mix(day->horizon, day->zenith, 0.5f), 0.35f)) << "the corner is day sky";

  const glm::vec2 spot = player_spot();
  EXPECT_NEAR(spot.x, kSize.x / 2, kSize.x * 0.1f) << "the truck is near the middle";
  EXPECT_NEAR(spot.y, kSize.y / 2, kSize.y * 0.15f);
  EXPECT_GT(paint_pixels_around(spot, orange), 200) << "the player's orange truck is drawn where the camera puts it";
}

bool snow_white(const Rgb& c) { return c.r > 0.82f && c.g > 0.82f && c.b > 0.82f; }
bool teal(const Rgb& c) { return c.g > 0.45f && c.b > 0.45f && c.r < 0.3f; }

// The same city under snow: white lots and roofs below a pale winter sky, and the player's
// truck in the colour the picker stored (teal).
TEST_F(ArenaRenderTest, TheSnowyArenaIsWhiteUnderAPaleSkyWithTheTruckInItsStoredColour) {
  draw();
  const float summer_white = share(kSize.y / 2, kSize.y, snow_white);
  engine().settings().set_int(names::keys::ColorNumber, 2);
  engine().load_scene_now(names::scenes::Snow1);
  engine().find("startpanel")->set_active(false);
  for (int i = 0; i < 60; ++i) engine().run_frame();
  draw();
  EXPECT_GT(share(kSize.y / 2, kSize.y, snow_white), summer_white + 0.3f) << "the ground under snow";
  const auto winter = models::winter_sky();
  EXPECT_TRUE(close_to(at(4, 2), glm::mix(winter->horizon, winter->zenith, 0.5f), 0.2f)) << "the winter sky";
  EXPECT_GT(paint_pixels_around(player_spot(), teal), 200);
  EXPECT_EQ(paint_pixels_around(player_spot(), orange), 0);
}

TEST_F(ArenaRenderTest, MaterialColourAndSkyChangesShowOnTheNextFrame) {
  draw();
  const int orange_before = paint_pixels_around(player_spot(), orange);
  SceneObject* body = engine().find_with_tag(names::tags::Player)->children().front()->children().front();
  body->get<MeshRenderer>()->material->colour = {0.0f, 1.0f, 0.0f, 1.0f};
  engine().system<SceneLook>().sky = models::sunset_sky();
  draw();
  EXPECT_GT(paint_pixels_around(player_spot(), green), 200);
  EXPECT_LT(paint_pixels_around(player_spot(), orange), orange_before / 4);
  auto is_sunset = [](const Rgb& c) { return c.r > c.b || (c.r > 0.3f && c.b > 0.4f && c.g < 0.35f); };
  EXPECT_GT(share(0, 24, is_sunset), 0.5f);
}

TEST_F(ArenaRenderTest, BuildingsOfOneKindShareAnInstancedDrawCall) {
  draw();
  EXPECT_GT(view_.renderer->stats().instances, 40);
  const FrameStats& stats = view_.renderer->stats();
  EXPECT_LT(stats.draw_calls - stats.ui_draw_calls, 30) << "equal meshes are drawn instanced, not one call each";
}

// The exit panel dims the whole match behind it, the sky and the score among it, in the same
// number of draws.
TEST_F(ArenaRenderTest, ThePausedMatchIsDimmedBehindTheExitPanel) {
  draw();
  const auto bright = [](const Rgb& c) { return c.r + c.g + c.b > 1.2f; };
  const float lit_before = share(0, kSize.y, bright);
  const Rgb corner_before = at(4, 2);
  engine().find("Exitpanel")->set_active(true);
  draw();
  EXPECT_LT(share(0, kSize.y, bright), lit_before * 0.2f);
  EXPECT_LT(at(4, 2).b, corner_before.b * 0.6f) << "the sky too";
  EXPECT_GT(share(kSize.y / 2 - 40, kSize.y / 2 + 40, bright), 0.02f) << "the panel's own words stay bright";
}

TEST_F(ArenaRenderTest, SeeThroughBuildingsBlendWithWhatIsBehindThem) {
  // Make every building see-through and faint: the ground and sky behind must show through.
  auto faint = std::make_shared<Material>();
  faint->colour = {1.0f, 1.0f, 1.0f, 0.05f};
  faint->transparent = true;
  for (SceneObject* building : engine().find_all_with_tag(names::tags::hurdles))
    building->get<MeshRenderer>()->material = faint;
  draw();
  auto is_sky = [](const Rgb& c) { return c.b > c.r + 0.05f && c.b > 0.7f; };
  EXPECT_GT(share(0, 24, is_sky), 0.9f) << "no tower blocks the sky when towers are nearly clear";
}

TEST_F(ArenaRenderTest, JoystickKnobFollowsTheStickAndReturnsOnRelease) {
  Joystick* joystick = nullptr;
  for (const auto& o : engine().objects())
    if (o->get<Joystick>() != nullptr) joystick = o->get<Joystick>();
  ASSERT_NE(joystick, nullptr);
  // The joystick's units: reference pixels from the canvas's safe area.
  const CanvasFrame frame = canvas_frame(*joystick->object().get_in_parents<Canvas>(), kSize);
  auto white_around = [&](const glm::vec2& joystick_point) {
    int found = 0;
    const glm::vec2 p = frame.to_screen(joystick_point);
    const int cx = static_cast<int>(p.x), cy = kSize.y - static_cast<int>(p.y);
    for (int y = cy - 6; y <= cy + 6; ++y)
      for (int x = cx - 6; x <= cx + 6; ++x) found += knob_white(at(x, y)) ? 1 : 0;
    return found;
  };
  const glm::vec2 rest = joystick->rest_point;
  const glm::vec2 right = rest + glm::vec2(joystick->movement_range, 0.0f);
  draw();
  EXPECT_GT(white_around(rest), 150) << "the knob rests in the middle of its base";
  EXPECT_EQ(white_around(right), 0);

  ASSERT_TRUE(joystick->press(rest));
  joystick->drag(rest + glm::vec2(3.0f * joystick->movement_range, 0.0f));  // past the range: held to its edge
  draw();
  EXPECT_GT(white_around(right), 150) << "the knob is where the stick is";
  EXPECT_EQ(white_around(rest), 0) << "the base's middle shows through once the knob has moved";

  joystick->release();
  draw();
  EXPECT_GT(white_around(rest), 150) << "release brings the knob back";
  EXPECT_EQ(white_around(right), 0);
}

TEST_F(ArenaRenderTest, ExplodingBuildingShowsItsFragmentsThenFadesThemOverWhatIsBehind) {
  SceneObject& building = engine().create("Exploding house");
  building.set_position(ahead_of_camera(25.0f));
  auto& look = building.add<MeshRenderer>();
  look.mesh = models::building_mesh(models::BuildingKind::HouseRed);
  look.material = std::make_shared<Material>(Material{"house", kMagenta});
  draw();
  const int whole = count(tinted_magenta);
  ASSERT_GT(whole, 500) << "the house stands in view";

  MeshExploder& exploder = building.add<MeshExploder>();
  SceneObject& effect = exploder.explode();
  engine().destroy(building);
  run_seconds(0.25f);
  draw();
  EXPECT_GT(count(tinted_magenta), whole / 3) << "the fragments are drawn in the building's colours";
  EXPECT_FALSE(effect.get<MeshExplosion>()->material().transparent);

  run_seconds(1.25f);  // halfway through the fade
  const Material& faded = effect.get<MeshExplosion>()->material();
  ASSERT_TRUE(faded.transparent);
  draw();
  const std::vector<std::uint8_t> with_fragments = pixels_;
  effect.set_active(false);
  draw();
  // Where a fragment lies over something green, it keeps (1 - alpha) of that green: one layer
  // of the fragment, blended over what lies behind.
  std::vector<float> kept;
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    const int behind = pixels_[i + 1], shown = with_fragments[i + 1];
    if (behind > 60 && std::abs(shown - behind) > 12) kept.push_back(static_cast<float>(shown) / behind);
  }
  ASSERT_GT(kept.size(), static_cast<std::size_t>(whole / 3)) << "the fading fragments still show";
  std::nth_element(kept.begin(), kept.begin() + kept.size() / 2, kept.end());
  EXPECT_NEAR(kept[kept.size() / 2], 1.0f - faded.colour.w, 0.08f);
}

TEST_F(ArenaRenderTest, TwoSidedSurfaceShowsOnlyTheSideFacingTheEye) {
  // A square facing the camera, red in front, with a blue reversed copy behind it in the same
  // place: the way the explosion's fragments show from both sides.
  Mesh square;
  const glm::vec3 a{2, -2, 0}, b{2, 2, 0}, c{-2, 2, 0}, d{-2, -2, 0};
  add_quad(square, a, b, c, d, {1.0f, 0.0f, 0.0f, 1.0f});
  add_quad(square, d, c, b, a, {0.0f, 0.0f, 1.0f, 1.0f});
  SceneObject& shown = engine().create("Two-sided square");
  shown.set_position(ahead_of_camera(20.0f));
  shown.set_rotation(main_camera(engine())->object().rotation());
  auto& look = shown.add<MeshRenderer>();
  look.mesh = std::make_shared<const Mesh>(std::move(square));
  look.material = std::make_shared<Material>();
  draw();
  EXPECT_GT(count([](const Rgb& p) { return p.r > 0.3f && p.g < 0.03f && p.b < 0.03f; }), 500);
  EXPECT_EQ(count(pure_blue), 0) << "the back copy stays hidden behind the front";
}

TEST_F(ArenaRenderTest, BreakUpPiecesShowInTheirColoursInOneInstancedDrawPerShape) {
  draw();
  ASSERT_EQ(count(pure_blue), 0);
  for (const Primitive shape : {Primitive::Cube, Primitive::Capsule}) {
    SCOPED_TRACE(shape == Primitive::Cube ? "cubes" : "capsules");
    const int calls_before = view_.renderer->stats().draw_calls, blue_before = count(pure_blue);
    const float side = shape == Primitive::Cube ? -3.0f : 3.0f;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        for (int z = 0; z < 3; ++z) {
          const glm::vec3 at = ahead_of_camera(25.0f) + glm::vec3(side + x * 0.8f, y * 0.8f, z * 0.8f);
          SceneObject& piece = create_primitive_body(engine(), shape, at, 0.7f, 0.7f);
          piece.get<MeshRenderer>()->material->colour = {0.0f, 0.0f, 1.0f, 1.0f};
        }
    draw();
    EXPECT_GT(count(pure_blue), blue_before + 300);
    EXPECT_EQ(view_.renderer->stats().draw_calls, calls_before + 1) << "equal pieces share one draw";
  }
}

}  // namespace
}  // namespace wy
