#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/animation/animator_controller.hpp"

namespace wy {
class SceneObject;
}  // namespace wy

// The trucks' hammers and bodies. Each truck's "HammerArm" model part (scenes/models) becomes
// its hammer: an object with a kinematic body of its own, so a contact names the hammer and not
// the truck, and an arm state machine of its own, apart from the truck's drive machine. Every
// swing state turns the arm from upright over the front and down past the horizontal, lunging
// forward, so the hammer's colliders really sweep the space in front of the truck; the strike
// turns at most 13 degrees a step, so the head moves less than its thickness at any scale. The
// clip events "Collideron" and "collideoff" mark the strike. The model's "Body" squashes and
// stretches when its truck grows.
namespace wy::scenes {

// The arm's states "Rest", "Sword And Shield Slash", "Sword And Shield Slash 0" and "Attack",
// for an arm whose pivot sits at mount on its truck.
std::shared_ptr<const AnimatorController> hammer_arm_controller(const glm::vec3& mount);

// A truck's solid body, moved by its scripts and kept inside the walls (trucks pass into each
// other), and its footing, which keeps the body and the model (when it was added first) on the
// ground at every scale.
void add_truck_body(SceneObject& truck);

// The player's truck (with its Player): its hammer (named hammer_name, tagged "Hammer"; head, arm and
// striking face are Player's collider, collider2 and collider3, off until a strike switches them
// on through the clip events) and its physicsoverlap1.
void add_player_hammer(SceneObject& truck, const std::string& hammer_name = "Hammer");

// Rival n (0 … 3), which carries EnemyScript: a solid body like the player's, its hammer
// "Hammer n+1" tagged "Hammer1" with a trigger (hammercolide) and a solid head, both off until
// a hammer window opens them, and its physicsoverlap. Its model's body becomes "Body n+1".
void add_rival_body_and_hammer(SceneObject& rival, int n);

}  // namespace wy::scenes
