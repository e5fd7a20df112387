#pragma once

#include <array>
#include <string>

#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace wy {

// Draws the four rivals' names from a fixed pool on its first frame, shows them on four labels
// and stores them under "name1" … "name4" for the results table. Draws are independent, so two
// rivals may share a name.
class RandomAssignname : public Component {
 public:
  Ref<Text> Enemyname1;
  Ref<Text> Enemyname2;
  Ref<Text> Enemyname3;
  Ref<Text> Enemyname4;

  static constexpr std::array<const char*, 17> kNames = {"Vasko",  "Ilmar",  "Dorrit",  "Jarnek", "Quorn",  "Ostrel",
                                                         "Bexley", "halvor", "Tumbrel", "Nessa",  "Corvin", "Emberly",
                                                         "Yarrow", "koskin", "Ulric",   "rendle", "zephyr"};

  std::string GetRandomName();
  void start() override;

 protected:
  void draw_names();
};

// The same draw, shown but not stored; a fifth label shows the player's stored name.
class RandomAssignname1 : public RandomAssignname {
 public:
  Ref<Text> playername;

  void start() override;
};

}  // namespace wy
