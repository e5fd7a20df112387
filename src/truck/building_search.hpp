#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace wy {

class HammerGate;
class SceneObject;

// The buildings the built-in driver may head for, kept from one look to the next in a grid over
// the ground, so that the nearest is found among the few cells around the truck instead of the
// whole city. Each look first brings what it keeps up to date with the buildings as they are
// (gone, new or moved); the answers are those of a walk over every building.
class BuildingSearch {
 public:
  // The buildings as they are now, in creation order (as a search by tag gives them).
  void refresh(const std::vector<SceneObject*>& buildings);
  // Of the buildings last refreshed whose gate is not closed, the nearest on the ground (x, z)
  // to here, the first created among equally near ones; nullptr when there is none.
  SceneObject* nearest(const glm::vec2& here);
  // Every building last refreshed whose gate is not closed, in creation order.
  void open(std::vector<SceneObject*>& out);

 private:
  struct Kept {
    SceneObject* object;
    std::uint64_t index;  // creation index
    glm::vec2 at;         // its place on the ground
    std::size_t components;
    const HammerGate* gate;  // as found while its object had that many components
    bool present;            // among the buildings last refreshed
  };
  void rebuild(const std::vector<SceneObject*>& buildings);
  bool open(Kept& kept);
  SceneObject* nearest_by_walk(const glm::vec2& here);
  int column_of(float x) const;
  int row_of(float z) const;

  std::vector<Kept> kept_;  // in creation order
  // Cell c (column + row × columns_) holds the kept buildings cell_items_[cell_start_[c]] …
  // cell_items_[cell_start_[c + 1] - 1].
  std::vector<std::uint32_t> cell_start_;
  std::vector<std::uint32_t> cell_items_;
  glm::vec2 origin_{0.0f};
  float cell_size_ = 1.0f;
  int columns_ = 0;
  int rows_ = 0;
  bool gridded_ = false;  // false while a place is not finite: the search then walks them all
};

}  // namespace wy
