#pragma once

#include <glm/vec3.hpp>

#include "platform/core/scene_object.hpp"
#include "platform/core/sequence.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// The credit operations of the match controller.
class scoreinterface {
 public:
  virtual ~scoreinterface() = default;
  virtual void Addacore(int a) = 0;
  virtual void Enemy1(int a) = 0;
  virtual void Enemy2(int a) = 0;
  virtual void Enemy3(int a) = 0;
  virtual void Enemy4(int a) = 0;
};

// The arena's match controller: keeps the five scores and stores each at every credit, shows
// the player's score, grows the rivals by score and brings wrecked trucks back (rivals at
// once, the player's truck after the 4.5 s countdown). Scene must set every reference field
// and start camera, enemykillimage and time1 … time3 inactive; it is created before every
// other component that uses _instance.
class scoremanager : public Component, public scoreinterface {
 public:
  Ref<SceneObject> camera;
  Ref<SceneObject> enemykillimage;
  Ref<SceneObject> time1;
  Ref<SceneObject> time2;
  Ref<SceneObject> time3;
  static Ref<scoremanager> _instance;
  Ref<SceneObject> enemy1;
  Ref<SceneObject> enemy2;
  Ref<SceneObject> enemy3;
  Ref<SceneObject> enemy4;
  Ref<SceneObject> player;
  int score = 0;
  Ref<Text> scoretext;
  int enemy1score = 0;
  int enemy2score = 0;
  int enemy3score = 0;
  int enemy4score = 0;

  static constexpr glm::vec3 kPlayerSpawn{40.30131f, 0.56f, 0.005427592f};
  static constexpr glm::vec3 kRivalSpawn[4] = {{38.0023f, 0.56f, -114.0041f},
                                               {38.16589f, 0.56f, 59.11809f},
                                               {38.02404f, 0.56f, 228.9611f},
                                               {37.99424f, 0.56f, 330.0081f}};
  static constexpr int kRivalGrowthScore = 20;
  static constexpr int kRivalBigGrowthScore = 150;
  static constexpr float kRivalGrowthScale = 2.2f;
  static constexpr float kRivalBigGrowthScale = 3.2f;
  static constexpr double kCountdownStepSeconds = 1.5;

  void start() override;
  void update() override { updTEAFUNCTION(); }
  void updTEAFUNCTION();

  void Addacore(int a) override;
  void Enemy1(int a) override { credit_rival(0, a); }
  void Enemy2(int a) override { credit_rival(1, a); }
  void Enemy3(int a) override { credit_rival(2, a); }
  void Enemy4(int a) override { credit_rival(3, a); }

  // Rival N's truck and score, N = 0 … 3.
  Ref<SceneObject>& rival(int n);
  int& rival_score(int n);

 private:
  void respawn_player();
  void respawn_rivals();
  void grow_rivals();
  void credit_rival(int n, int a);
  Sequence timers();

  bool timers1 = true;
  bool playerspawn = true;
  glm::vec3 pos{0.0f};
  glm::vec3 pos1{0.0f};
  glm::vec3 pos2{0.0f};
  glm::vec3 pos3{0.0f};
  glm::vec3 pos4{0.0f};
  // Points pending before this match; every credit stores them plus the match score, so a
  // match adds to what was awarded earlier instead of wiping it.
  int pending_before_match_ = 0;
};

}  // namespace wy
