/*
 * Keeps one colour index, which the buttons move, tint() applies to both display trucks and
 * OnPlayBtn() stores for later. The display starts at index 0, whatever index was stored before.
 */
#include "menus/colour_picker.hpp"

#include <memory>

#include "match/stored_keys.hpp"
#include "platform/core/engine.hpp"
#include "platform/mesh/mesh_renderer.hpp"

namespace wy {

void CarSelection::start() {
  // Each display truck gets a material of its own, so tinting it leaves what shares its model alone.
  for (const Ref<SceneObject>* shown : {&truck, &truck1}) {
    MeshRenderer& renderer = *(*shown)->get<MeshRenderer>();
    renderer.material = std::make_shared<Material>(*renderer.material);
  }
  currentCarNumber = 0;
  tint();
}

void CarSelection::OnCarChangeBtn(int value) {
  // Whatever the step, the index ends between 0 and 4: a sum above 3 becomes 0, one of 0 or less
  // becomes 4. tint() depends on this, as at() throws outside the table.
  currentCarNumber += value;
  if (currentCarNumber > 3)
    currentCarNumber = 0;
  else if (currentCarNumber <= 0)
    currentCarNumber = 4;
  tint();
}

void CarSelection::OnPlayBtn() {
  engine().settings().set_int(names::keys::ColorNumber, currentCarNumber);
  engine().load_scene(names::scenes::Snow1);
}

void CarSelection::tint() {
  const glm::vec4& colour = arry1.at(static_cast<std::size_t>(currentCarNumber));
  for (const Ref<SceneObject>* shown : {&truck, &truck1}) (*shown)->get<MeshRenderer>()->material->colour = colour;
}

}  // namespace wy
