#pragma once

// Every stored-settings key, object tag, shared object name, scene name and animation name of
// the game, in one place. Components find each other through these, so each is exact.
namespace wy::names {

namespace keys {
inline constexpr const char* Playername = "Playername";
inline constexpr const char* name1 = "name1";
inline constexpr const char* name2 = "name2";
inline constexpr const char* name3 = "name3";
inline constexpr const char* name4 = "name4";
inline constexpr const char* Myscore = "Myscore";
inline constexpr const char* enemy1score = "enemy1score";
inline constexpr const char* enemy2score = "enemy2score";
inline constexpr const char* enemy3score = "enemy3score";
inline constexpr const char* enemy4score = "enemy4score";
inline constexpr const char* Totallscore = "Totallscore";
inline constexpr const char* Highscore = "Highscore";
inline constexpr const char* lock1 = "lock1";
inline constexpr const char* lock2 = "lock2";
inline constexpr const char* lock3 = "lock3";
inline constexpr const char* ColorNumber = "ColorNumber";
inline constexpr const char* vibration = "vibration";
inline constexpr const char* notsave = "notsave";
inline constexpr const char* save = "save";
inline constexpr const char* Slide1 = "Slide1";
inline constexpr const char* Slide2 = "Slide2";
inline constexpr const char* Slide3 = "Slide3";

// Rival N's score key and name key, N = 1 … 4.
inline constexpr const char* rival_score[4] = {enemy1score, enemy2score, enemy3score, enemy4score};
inline constexpr const char* rival_name[4] = {name1, name2, name3, name4};
}  // namespace keys

namespace tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* hurdles = "hurdles";
inline constexpr const char* Hammer = "Hammer";
inline constexpr const char* Hammer1 = "Hammer1";
}  // namespace tags

namespace objects {
// Rival N's truck and hammer, N = 1 … 4.
inline constexpr const char* rival_truck[4] = {
    "New Toon@Sword And Shield Slash (1)", "New Toon@Sword And Shield Slash (2)", "New Toon@Sword And Shield Slash (3)",
    "New Toon@Sword And Shield Slash (4)"};
inline constexpr const char* rival_hammer[4] = {"Hammer 1", "Hammer 2", "Hammer 3", "Hammer 4"};
}  // namespace objects

namespace scenes {
inline constexpr const char* Main_Menu = "Main_Menu";
inline constexpr const char* Selection = "Selection";
inline constexpr const char* Weaponselection = "Weaponselection";
inline constexpr const char* Demo = "Demo";
inline constexpr const char* Snow1 = "Snow1";
}  // namespace scenes

namespace animations {
inline constexpr const char* Idle = "Idle";
inline constexpr const char* Speed_f = "Speed_f";
inline constexpr const char* SwordAndShieldSlash = "Sword And Shield Slash";
inline constexpr const char* SwordAndShieldSlash0 = "Sword And Shield Slash 0";
inline constexpr const char* Attack = "Attack";
}  // namespace animations

}  // namespace wy::names
