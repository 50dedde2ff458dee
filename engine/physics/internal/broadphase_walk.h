#pragma once
// Inside engine/physics only: a walk of the broadphase's two trees (moving and resting
// things) along a ray, or along a box swept down a ray, nearest node first and
// narrowed as hits come in: a node that begins beyond the closest hit so far is never
// opened. Bullet's own walk keeps the length it started with and opens every node the
// whole ray passes through, which in a furnished house is most of them.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <vector>

namespace engine::physics {

struct WalkEntry {
  const btDbvtNode* node;
  float entry;  ///< where the ray enters the node's box
};

/// Where the ray from `o` (per-axis inverse direction `inv`) enters the box lo..hi, or
/// a negative number when it misses it or enters beyond maxT.
inline float rayEntersBox(const btVector3& o, const btVector3& inv, const btVector3& lo, const btVector3& hi,
                          float maxT) {
  float enter = 0, leave = maxT;
  for (int i = 0; i < 3; ++i) {
    float t1 = (lo[i] - o[i]) * inv[i], t2 = (hi[i] - o[i]) * inv[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return -1.0f;
  }
  return enter;
}

/// The per-axis inverse of a unit direction, a huge number for a zero component (so a
/// ray along an axis still meets the boxes it lies in).
inline btVector3 inverseDirection(const btVector3& dir) {
  btVector3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
  return inv;
}

/// Calls `visit(proxy, maxT)` for every leaf whose box, grown by `half` (the half size
/// of what is swept; zero for a ray), the ray from `origin` along unit `dir` meets
/// within maxT, nearer leaves first. `visit` returns the new maxT, never larger: leaves
/// that begin beyond it are skipped. `stack` is scratch, kept by the caller so a walk
/// allocates nothing once it has met its depth.
template <class Visit>
void walkBroadphase(const btDbvtBroadphase& broadphase, const btVector3& origin, const btVector3& dir, float maxT,
                    const btVector3& half, std::vector<WalkEntry>& stack, Visit&& visit) {
  const btVector3 inv = inverseDirection(dir);
  auto enters = [&](const btDbvtNode* n) {
    return rayEntersBox(origin, inv, n->volume.Mins() - half, n->volume.Maxs() + half, maxT);
  };
  for (const btDbvt& tree : broadphase.m_sets) {
    if (!tree.m_root) continue;
    stack.clear();
    if (const float t = enters(tree.m_root); t >= 0) stack.push_back({tree.m_root, t});
    while (!stack.empty()) {
      const WalkEntry e = stack.back();
      stack.pop_back();
      if (e.entry > maxT) continue;  // the closest hit moved nearer since it was pushed
      if (e.node->isleaf()) {
        maxT = std::min(maxT, visit(static_cast<const btBroadphaseProxy*>(e.node->data), maxT));
        continue;
      }
      const btDbvtNode* a = e.node->childs[0];
      const btDbvtNode* b = e.node->childs[1];
      float ta = enters(a), tb = enters(b);
      // The nearer child goes on top, so it is opened first.
      if (ta >= 0 && tb >= 0 && ta < tb) {
        std::swap(a, b);
        std::swap(ta, tb);
      }
      if (ta >= 0) stack.push_back({a, ta});
      if (tb >= 0) stack.push_back({b, tb});
    }
  }
}

}  // namespace engine::physics
