#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "match/countdown.hpp"
#include "match/match_controller.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "support/scene_parts.hpp"

namespace wy::test {

// A bare arena: the match controller with every object it refers to, and the clock with its
// label and match-over object, built in the arena's start order. "Other" is an empty scene to
// leave the arena for. A derived fixture may give the arena another scene name, add a second
// arena, and furnish each with objects of its own after the controller's.
class ArenaFixture : public ::testing::Test {
 public:
  static constexpr const char* kArena = "Arena";
  static constexpr const char* kOther = "Other";
  static constexpr const char* kTrucks[5] = {"Truck1", names::objects::rival_truck[0], names::objects::rival_truck[1],
                                             names::objects::rival_truck[2], names::objects::rival_truck[3]};

 protected:
  // The length the next load gives the clock; the class default when unset.
  std::optional<float> clock_seconds;

  explicit ArenaFixture(std::vector<std::string> arenas = {kArena})
      : engine_(scene_list(arenas)), first_(arenas.front()) {}

  void SetUp() override { engine_.load_scene_now(first_); }

  virtual void furnish(Engine& /*e*/) {}

  Engine& engine() { return engine_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.run_frame();
  }
  SceneObject& object(const std::string& name) {
    SceneObject* found = engine_.find(name);
    if (found == nullptr) throw std::runtime_error("no object " + name);
    return *found;
  }
  bool active(const std::string& name) { return object(name).active_in_hierarchy(); }
  scoremanager& controller() { return *object("scoremanager").get<scoremanager>(); }
  TimeRequiredScript& clock() { return *object("TimeRequiredScript").get<TimeRequiredScript>(); }
  std::string label() { return object("timerLabel").get<Text>()->text; }
  int stored(const char* key) { return engine_.settings().get_int(key); }

  // Log lines written from now on.
  void watch_log() {
    engine_.log().add_listener([this](const std::string& line) { log_.push_back(line); });
  }
  const std::vector<std::string>& log() const { return log_; }
  long log_count(const std::string& line) const { return std::count(log_.begin(), log_.end(), line); }

  std::vector<std::string> events() { return {engine_.events().recent().begin(), engine_.events().recent().end()}; }

 private:
  SceneList scene_list(const std::vector<std::string>& arenas) {
    SceneList list;
    for (const std::string& arena : arenas) list.push_back({arena, [this](Engine& e) { build_arena(e); }});
    list.push_back({kOther, [](Engine&) {}});
    return list;
  }

  void build_arena(Engine& e) {
    auto& controller = e.create("scoremanager").add<scoremanager>();
    auto& clock = e.create("TimeRequiredScript").add<TimeRequiredScript>();
    if (clock_seconds) clock.time = *clock_seconds;

    controller.camera = hidden(e, "camera");
    controller.enemykillimage = hidden(e, "enemykillimage");
    controller.time1 = hidden(e, "time1");
    controller.time2 = hidden(e, "time2");
    controller.time3 = hidden(e, "time3");
    controller.scoretext = e.create("scoretext").add<Text>();
    controller.scoretext->text = "0";

    // Trucks start away from their spawn points, so a respawn shows in the position.
    controller.player = e.create(kTrucks[0]);
    controller.player->set_position({1.0f, 2.0f, 3.0f});
    for (int n = 0; n < 4; ++n) {
      controller.rival(n) = e.create(kTrucks[n + 1]);
      controller.rival(n)->set_position({-1.0f, -2.0f, static_cast<float>(n)});
    }

    clock.timerLabel = e.create("timerLabel").add<Text>();
    clock.levelfailedtext = hidden(e, "levelfailedtext");
    furnish(e);
  }

  std::vector<std::string> log_;  // before the engine: its listener must outlive it
  Engine engine_;
  std::string first_;
};

}  // namespace wy::test
