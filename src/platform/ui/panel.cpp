/*
 * Finds the panel an object belongs to and sorts the live panels, so the last in the list is the
 * top one.
 */
#include "platform/ui/panel.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace wy {

const Panel* layer_of(const SceneObject& object) {
  for (const SceneObject* at = &object; at != nullptr; at = at->parent())
    if (const Panel* panel = at->get<Panel>()) return panel;
  return nullptr;
}

std::vector<const Panel*> live_panels(const Engine& engine) {
  std::vector<const Panel*> panels;
  for (const auto& object : engine.objects()) {
    if (object->destroyed()) continue;
    if (const Panel* panel = object->get<Panel>(); panel != nullptr && panel->live()) panels.push_back(panel);
  }
  // Stable, so panels of equal order keep their places from engine.objects(): orders 1, 0, 0
  // become 0, 0, 1.
  std::stable_sort(panels.begin(), panels.end(), [](const Panel* a, const Panel* b) { return a->order < b->order; });
  return panels;
}

const Panel* top_panel(const Engine& engine) {
  const std::vector<const Panel*> panels = live_panels(engine);
  return panels.empty() ? nullptr : panels.back();
}

}  // namespace wy
