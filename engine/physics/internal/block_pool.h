#pragma once
// Inside engine/physics only: Bullet's allocator. Bullet allocates and frees small
// blocks in steady play (a broadphase node each time a body moves between the trees
// of moving and resting things, a compound's child list for each contact test); they
// are kept on free lists by size and handed out again, so a frame does not reach
// malloc. Installed once, before the first Bullet object is made.

namespace engine::physics::detail {

/// Makes Bullet allocate through the pool (idempotent, thread-safe).
void installBulletBlockPool();

}  // namespace engine::physics::detail
