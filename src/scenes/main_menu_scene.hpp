#pragma once

namespace wy {
class Engine;
}

namespace wy::scenes {

// The main menu "Main_Menu": the hub every other scene returns to.
void build_main_menu(Engine& engine);

}  // namespace wy::scenes
