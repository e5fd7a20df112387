/*
 * Checks the two components that draw random rival names for four labels: one also stores its
 * names in the settings, the other leaves them alone and shows the player's stored name. Both
 * scenes are wired by one template, and a test loads a scene, runs a frame and compares labels
 * with settings.
 */
#include "match/rival_names.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"

namespace wy::test {
namespace {

// One scene with the storing draw, one with the showing draw and the player's label.
class RivalNames : public ::testing::Test {
 protected:
  RivalNames()
      : engine_({{"Stored", [this](Engine& e) { stored = &build<RandomAssignname>(e); }},
                 {"Shown", [this](Engine& e) {
                    auto& shown = build<RandomAssignname1>(e);
                    shown.playername = e.create("playername").add<Text>();
                    player_label = &*shown.playername;
                  }}}) {}

  // A template because the two draw types are separate classes that share the four field names
  // used here.
  template <class Draw>
  Draw& build(Engine& e) {
    auto& draw = e.create("Names").add<Draw>();
    // The labels of an earlier load are dropped, so indexes 0 to 3 mean the scene just built.
    labels.clear();
    for (Ref<Text>* field : {&draw.Enemyname1, &draw.Enemyname2, &draw.Enemyname3, &draw.Enemyname4}) {
      *field = e.create("Enemyname").add<Text>();
      labels.push_back(&**field);
    }
    return draw;
  }

  Engine engine_;
  RandomAssignname* stored = nullptr;
  std::vector<Text*> labels;
  Text* player_label = nullptr;
};

TEST_F(RivalNames, StoredNamesEqualTheLabelsAfterEveryDraw) {
  // The draw is random, so one load could match by luck; twenty make that unlikely.
  for (int load = 0; load < 20; ++load) {
    engine_.load_scene_now("Stored");
    engine_.run_frame();
    for (int n = 0; n < 4; ++n) {
      EXPECT_FALSE(labels[n]->text.empty());
      EXPECT_EQ(engine_.settings().get_string(names::keys::rival_name[n]), labels[n]->text) << n;
    }
  }
}

TEST_F(RivalNames, EveryPoolEntryIsDrawn) {
  engine_.load_scene_now("Stored");
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(stored->GetRandomName());
  // Equal sizes together with the loop below show that no name from outside the pool was drawn and
  // that the pool has no duplicates.
  EXPECT_EQ(seen.size(), RandomAssignname::kNames.size());
  for (const char* name : RandomAssignname::kNames) EXPECT_EQ(seen.count(name), 1u) << name;
}

TEST_F(RivalNames, TheShowingDrawStoresNothingAndShowsThePlayersName) {
  engine_.settings().set_string(names::keys::name1, "kept");
  engine_.load_scene_now("Shown");
  engine_.run_frame();
  EXPECT_EQ(engine_.settings().get_string(names::keys::name1), "kept");
  EXPECT_EQ(player_label->text, "");  // never named

  engine_.settings().set_string(names::keys::Playername, "Ada");
  engine_.load_scene_now("Shown");
  engine_.run_frame();
  EXPECT_EQ(player_label->text, "Ada");
  for (Text* label : labels) EXPECT_FALSE(label->text.empty());
}

}  // namespace
}  // namespace wy::test
