#pragma once

#include "match/match_tally.hpp"

namespace wy {

class SceneObject;

// The kind of building an object is, by the building component it carries; Other for an
// object with none (an obstacle tagged "hurdles").
BuildingKind building_kind(const SceneObject& object);

}  // namespace wy
