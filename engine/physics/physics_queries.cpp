// Ray casts, sphere casts and sphere overlaps of PhysicsWorld. Rays and sphere casts
// walk Bullet's broadphase nearest first (broadphase_walk.h), stop opening nodes beyond
// the closest hit, and test our primitive shapes exactly (analytic_casts);
// triangle meshes go through Bullet's own narrow phase.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/analytic_casts.h"
#include "engine/physics/internal/broadphase_walk.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/hit_target.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

// The order matters: rebuildBody adds the compound's children in this list's order, so a child
// index reported by Bullet is an index into it.
const std::vector<Collider*>& HitTargets::colliders(const Rigidbody& rb) { return rb.m_colliders; }
// Set by flushStructure only for triggers and static-only colliders, which have a Bullet object of
// their own instead of a place in the body's compound; null for the others.
Rigidbody* HitTargets::eventBody(const Collider& c) { return c.m_eventBody; }

namespace {

/// Rays longer than this lose precision in single floats; "infinity" means this far.
constexpr float kMaxQueryDistance = 10000.0f;

// Reads the object's layer as it is now, not the broadphase group. Layer 2 gives bit 4, which
// kDefaultRaycastMask leaves clear, so such an object fails unless the caller's mask includes it.
// A target without an object fails too.
bool layerOk(const HitTarget& t, uint32_t mask) {
  return t.object && (mask & (1u << unsigned(t.object->layer()))) != 0;
}

/// Collects Bullet's answer for one mesh object.
struct MeshRay final : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // Depending on the shape, Bullet gives the normal in the object's space; the object's basis
    // then turns it to world space.
    m_normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  btVector3 m_normal{0, 0, 0};
};

// The sweep's counterpart of MeshRay. It keeps its own hit flag, so a contact at the very end of
// the sweep (fraction 1) still counts.
struct MeshSweep final : btCollisionWorld::ConvexResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_hit = true;
    m_normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet fills this field in world space, so it needs no transform.
    m_point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
  bool m_hit = false;
  btVector3 m_normal{0, 0, 0};
  btVector3 m_point{0, 0, 0};
};

/// The closest hit of a ray (radius 0) or sphere along the broadphase's candidates.
struct ClosestCast {
  // `dir` must have unit length, since hit distances are measured along it. The range limit goes
  // straight into m_best, so "too far" and "behind the closest hit" are one and the same test.
  ClosestCast(btVector3 origin, btVector3 dir, float maxT, float radius, uint32_t mask, bool triggers)
      : m_origin(origin), m_dir(dir), m_radius(radius), m_mask(mask), m_triggers(triggers), m_best(maxT) {}

  /// One candidate of the broadphase walk; returns the distance still worth looking at.
  float visit(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const detail::ObjectInfo* info = infoOf(o);
    // Returning m_best unchanged tells the walk that this candidate did not shorten the cast.
    if (!info || !queryable(info->kind, m_triggers)) return m_best;
    CastHit h;
    switch (castShape(*o->getCollisionShape(), o->getWorldTransform(), m_origin, m_dir, m_radius, m_best, h)) {
      case CastResult::Hit:
        break;
      case CastResult::Unsupported:
        if (!castWithBullet(o, h)) return m_best;
        break;
      default:
        return m_best;
    }
    HitTarget t = HitTargets::resolve(o, h.childIndex);
    // The layer can only be judged once the hit is resolved, because a body's colliders may sit on
    // objects with different layers. A masked hit must leave m_best alone, or it would hide
    // whatever lies behind it.
    if (!layerOk(t, m_mask) || h.t > m_best) return m_best;
    m_best = h.t;
    m_hit = h;
    m_target = t;
    m_found = true;
    return m_best;
  }

  // Casts only as far as m_best, so Bullet's fraction is a share of that length: with m_best 20, a
  // fraction of 0.25 becomes a distance of 5. Fills `h` only when it returns true.
  bool castWithBullet(const btCollisionObject* o, CastHit& h) const {
    const btVector3 to = m_origin + m_dir * m_best;
    if (m_radius == 0) {
      MeshRay cb;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), m_origin),
                                      btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(o),
                                      o->getCollisionShape(), o->getWorldTransform(), cb);
      if (!cb.hasHit()) return false;
      h.t = cb.m_closestHitFraction * m_best;
      h.normal = cb.m_normal.normalized();
      h.point = m_origin + m_dir * h.t;
    } else {
      btSphereShape sphere(m_radius);
      MeshSweep cb;
      btCollisionWorld::objectQuerySingle(
          &sphere, btTransform(btQuaternion::getIdentity(), m_origin), btTransform(btQuaternion::getIdentity(), to),
          const_cast<btCollisionObject*>(o), o->getCollisionShape(), o->getWorldTransform(), cb, 0.0f);
      if (!cb.m_hit) return false;
      h.t = cb.m_closestHitFraction * m_best;
      h.normal = cb.m_normal.normalized();
      // The contact point on the surface, not the sphere's centre at the moment of impact.
      h.point = cb.m_point;
    }
    // Neither callback records a part, so the hit stands for the whole object.
    h.childIndex = -1;
    return true;
  }

  btVector3 m_origin, m_dir;
  float m_radius;
  uint32_t m_mask;
  bool m_triggers;
  // Starts at the maximum distance and only ever shrinks; m_hit and m_target mean something only
  // once m_found is set.
  float m_best;
  bool m_found = false;
  CastHit m_hit;
  HitTarget m_target;
};

struct SphereOverlap final : btCollisionWorld::ContactResultCallback {
  SphereOverlap(const btCollisionObject* probe, uint32_t mask, bool triggers, std::span<scene::Component*> out)
      : m_probe(probe), m_mask(mask), m_triggers(triggers), m_out(out) {}
  // Replaces Bullet's group and mask test: the kind is decided here, the layer later for each
  // collider touched.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const detail::ObjectInfo* info = infoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return info && queryable(info->kind, m_triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart; a distance of exactly 0 counts as
    // touching.
    if (cp.getDistance() > 0) return 0;
    // Bullet may pass the probe as either side, so the other side and its child index are picked
    // together.
    const bool probeFirst = w0->getCollisionObject() == m_probe;
    HitTarget t = HitTargets::resolve((probeFirst ? w1 : w0)->getCollisionObject(), probeFirst ? index1 : index0);
    if (!layerOk(t, m_mask) || !t.collider) return 0;
    auto end = m_out.begin() + m_count;
    // One collider can yield several contact points, but it is listed once.
    if (std::find(m_out.begin(), end, t.collider) != end) return 0;
    // Once the span is full, further colliders are dropped: with room for 4 and 6 touching, the
    // count stays 4.
    if (m_count < int(m_out.size())) m_out[size_t(m_count++)] = t.collider;
    return 0;
  }
  const btCollisionObject* m_probe;
  uint32_t m_mask;
  bool m_triggers;
  std::span<scene::Component*> m_out;
  int m_count = 0;
};

/// Checks the common inputs of a cast; logs and returns false when it cannot run.
bool castInputsOk(const char* what, Vec3 origin, Vec3 direction, float& maxDistance, Vec3& unitDirection) {
  // An infinite distance is allowed and is cut to kMaxQueryDistance below; only NaN is refused.
  if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance)) {
    core::logError("physics.query", "%s: origin, direction or distance is not finite; no hit", what);
    return false;
  }
  const float len = glm::length(direction);
  // Written as a negation so that a NaN length is refused as well.
  if (!(len > 1e-12f)) {
    core::logError("physics.query", "%s: direction has zero length; no hit", what);
    return false;
  }
  // A zero or negative range is an ordinary miss and is not logged.
  if (maxDistance <= 0) return false;
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  // Makes hit distances world units whatever length the caller passed: (0, 0, 5) becomes (0, 0,
  // 1).
  unitDirection = direction / len;
  return true;
}

RayHit makeHit(const ClosestCast& cb) {
  RayHit hit;
  hit.point = fromBt(cb.m_hit.point);
  hit.normal = fromBt(cb.m_hit.normal);
  hit.distance = cb.m_hit.t;
  hit.collider = cb.m_target.collider;
  hit.body = cb.m_target.body;
  hit.object = cb.m_target.object ? cb.m_target.object->ref() : scene::ObjectRef();
  return hit;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
  // A radius of exactly 0 is what selects the ray path in castWithBullet and the "raycast" name in
  // log messages.
  return sphereCast(origin, 0.0f, direction, maxDistance, layerMask, triggers);
}

std::optional<RayHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               uint32_t layerMask, QueryTriggers triggers) {
  Vec3 dir;
  const char* what = radius == 0 ? "raycast" : "sphereCast";
  if (!castInputsOk(what, origin, direction, maxDistance, dir)) return std::nullopt;
  if (!std::isfinite(radius) || radius < 0) {
    core::logError("physics.query", "sphereCast: radius %g is not usable; no hit", double(radius));
    return std::nullopt;
  }
  // Brings pending part changes and the moves of bodies, controllers and colliders already known
  // to move into Bullet before the walk.
  prepare(false);
  ClosestCast cb(toBt(origin), toBt(dir), maxDistance, radius, layerMask, triggers == QueryTriggers::Collide);
  // Nearest first, and never past the closest hit so far.
  walkBroadphase(m_bt->broadphase, toBt(origin), toBt(dir), maxDistance, btVector3(radius, radius, radius),
                 m_bt->walkStack, [&cb](const btBroadphaseProxy* proxy, float) { return cb.visit(proxy); });
  if (!cb.m_found) return std::nullopt;
  return makeHit(cb);
}

void PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, std::span<const RayQuery> queries,
                              std::span<std::optional<RayHit>> out) {
  const size_t n = std::min({queries.size(), out.size(), kMaxRayQueries});
  // Clears the whole output, including entries past `n`, so no result of an earlier call survives.
  for (std::optional<RayHit>& o : out) o.reset();
  // Each ray keeps its own closest hit; the walk goes as far as the furthest of them
  // still needs. Every ray meets the same candidates in the same order as on its own.
  std::array<std::optional<ClosestCast>, kMaxRayQueries> casts;
  float reach = 0;
  for (size_t i = 0; i < n; ++i) {
    float maxDistance = queries[i].maxDistance;
    Vec3 dir;
    // A refused query keeps an empty cast, and so an empty result, without stopping the others.
    if (!castInputsOk("raycast", origin, direction, maxDistance, dir)) continue;
    // Trigger volumes are never reported here.
    casts[i].emplace(toBt(origin), toBt(dir), maxDistance, 0.0f, queries[i].layerMask, false);
    reach = std::max(reach, maxDistance);
  }
  if (reach <= 0) return;
  prepare(false);
  const btVector3 from = casts[0] ? casts[0]->m_origin : toBt(origin);
  btVector3 dir(0, 0, 0);
  for (const auto& c : casts)
    if (c) dir = c->m_dir;
  walkBroadphase(m_bt->broadphase, from, dir, reach, btVector3(0, 0, 0), m_bt->walkStack,
                 [&casts](const btBroadphaseProxy* proxy, float) {
                   // The walk must go on while any ray still needs it: if one has hit at 3 and
                   // another still reaches to 50, this returns 50. The first ray's own m_best
                   // keeps it from taking anything farther.
                   float furthest = 0;
                   for (auto& c : casts)
                     if (c) furthest = std::max(furthest, c->visit(proxy));
                   return furthest;
                 });
  for (size_t i = 0; i < n; ++i)
    if (casts[i] && casts[i]->m_found) out[i] = makeHit(*casts[i]);
}

// Returns how many entries of `out` were written; the entries after them are left untouched.
int PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask, std::span<scene::Component*> out,
                                QueryTriggers triggers) {
  if (!isFinite(center) || !std::isfinite(radius) || radius < 0) {
    core::logError("physics.query", "overlapSphere: centre or radius is not usable; nothing found");
    return 0;
  }
  if (out.empty()) return 0;
  prepare(false);
  // A radius of 0 is allowed and tests a tiny sphere instead of a bare point.
  btSphereShape sphere(std::max(radius, 0.0005f));
  // Never added to the world: contactTest needs only its shape and pose, and runs the callbacks
  // before it returns, so both can live on the stack.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  SphereOverlap cb(&probe, layerMask, triggers == QueryTriggers::Collide, out);
  m_bt->world.contactTest(&probe, cb);
  return cb.m_count;
}

}  // namespace engine::physics
