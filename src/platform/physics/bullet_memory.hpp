#pragma once

namespace wy::physics_detail {

// Routes the physics library's allocations through a pool of blocks kept by size. Bullet
// allocates whenever a collider enters the world (its shape, its object, a broadphase proxy
// and tree nodes), and a rival's hammer enters and leaves at every swing; a freed block waits
// for the next allocation of its size, so a match in play stops reaching the heap once its
// busiest moment has been seen. Installed before main, ahead of any allocation of the library;
// returns true.
bool use_pooled_bullet_memory();

}  // namespace wy::physics_detail
