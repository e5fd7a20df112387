#pragma once

#include <memory>

#include "platform/mesh/mesh.hpp"

namespace wy::models {

// The tutorial's guide arrow: a flat, chunky arrow lying level, its tip along +z, in the
// warning yellow with a dark rim below, about 3.6 units long.
std::shared_ptr<const Mesh> guide_arrow_mesh();

}  // namespace wy::models
