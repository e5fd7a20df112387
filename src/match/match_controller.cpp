/*
 * Each frame brings back trucks whose objects are inactive, the player's first, and then sizes the
 * rivals by score. Addacore and credit_rival change the scores and store them at once. The
 * player's return is shared between respawn_player(), which starts the countdown, and the timers()
 * sequence, which signals its end through playerspawn.
 */
#include "match/match_controller.hpp"

#include <string>

#include "match/match_tally.hpp"
#include "match/pending_points.hpp"
#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"

namespace wy {

Ref<scoremanager> scoremanager::_instance;

void scoremanager::start() {
  if (!_instance) _instance = Ref<scoremanager>(*this);
  engine().set_target_frame_rate(60);
  StoredSettings& settings = engine().settings();
  settings.delete_key(names::keys::Myscore);
  for (const char* key : names::keys::rival_score) settings.delete_key(key);
  // Read before the first credit overwrites this key. Addacore builds the total from this base
  // each time: with 100 pending, two credits of 50 store 150 and then 200, where adding the score
  // to the stored total would give 250.
  pending_before_match_ = settings.get_int(names::keys::Totallscore);
  MatchTally::of(engine());  // made with the scene, not in the frame of the first break
}

Ref<SceneObject>& scoremanager::rival(int n) {
  Ref<SceneObject>* rivals[4] = {&enemy1, &enemy2, &enemy3, &enemy4};
  return *rivals[n];
}

int& scoremanager::rival_score(int n) {
  int* scores[4] = {&enemy1score, &enemy2score, &enemy3score, &enemy4score};
  return *scores[n];
}

void scoremanager::updTEAFUNCTION() {
  respawn_player();
  respawn_rivals();
  grow_rivals();
}

void scoremanager::respawn_player() {
  if (player->active_in_hierarchy()) return;
  // True only while no countdown is running. Clearing it below keeps the following frames, which
  // still find the truck inactive, from starting another sequence each.
  if (timers1) {
    camera->set_active(true);
    enemykillimage->set_active(true);
    engine().log_line("Tim");
    time1->set_active(true);
    timers1 = false;
    start_sequence(timers());
  }
  // False once timers() has finished; both flags are then set back, ready for the next wreck.
  if (!playerspawn) {
    player->set_active(true);
    timers1 = true;
    playerspawn = true;
    pos = kPlayerSpawn;
    player->set_position(pos);
  }
}

void scoremanager::respawn_rivals() {
  glm::vec3* spawn_fields[4] = {&pos1, &pos2, &pos3, &pos4};
  for (int n = 0; n < 4; ++n) {
    SceneObject& truck = *rival(n);
    if (truck.active_in_hierarchy()) continue;
    truck.set_active(true);
    *spawn_fields[n] = kRivalSpawn[n];
    truck.set_position(*spawn_fields[n]);
  }
}

void scoremanager::grow_rivals() {
  static const char* const kSizeLines[4] = {"Enemysize1", "Enemysize2", "Enemysize3", "Enemysize4"};
  for (int n = 0; n < 4; ++n) {
    const int s = rival_score(n);
    // Below 20 points the scale is left alone, 20 to 149 gives 2.2 and 150 or more gives 3.2.
    if (s < kRivalGrowthScore) continue;
    engine().log_line(kSizeLines[n]);
    // Set only when it differs: a scale set anew moves the truck's colliders and every child.
    const glm::vec3 size(s >= kRivalBigGrowthScore ? kRivalBigGrowthScale : kRivalGrowthScale);
    if (rival(n)->local_scale() != size) rival(n)->set_local_scale(size);
  }
}

Sequence scoremanager::timers() {
  co_await wait_seconds(kCountdownStepSeconds);
  time1->set_active(false);
  time2->set_active(true);
  co_await wait_seconds(kCountdownStepSeconds);
  time2->set_active(false);
  time3->set_active(true);
  co_await wait_seconds(kCountdownStepSeconds);
  enemykillimage->set_active(false);
  time3->set_active(false);
  // The truck stays inactive until this is cleared; the next respawn_player() call then places it.
  playerspawn = false;
  camera->set_active(false);
}

void scoremanager::Addacore(int a) {
  score += a;
  StoredSettings& settings = engine().settings();
  settings.set_int(names::keys::Myscore, score);
  settings.set_int(names::keys::Totallscore, saturated_sum(pending_before_match_, score));
  scoretext->text = std::to_string(score);
}

void scoremanager::credit_rival(int n, int a) {
  int& s = rival_score(n);
  s += a;
  engine().settings().set_int(names::keys::rival_score[n], s);
}

}  // namespace wy
