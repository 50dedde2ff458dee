#include "engine/physics/internal/character_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/character_controller.h"
#include "engine/physics/internal/capsule_advance.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine::physics {
namespace {

using namespace detail;

constexpr float kTiny = 1e-6f;

/// The radius and half height of the upright capsule (or sphere, half height 0) that a
/// mover sweeps; false for any other shape.
bool uprightRound(const btConvexShape& shape, float& radius, float& halfHeight) {
  switch (shape.getShapeType()) {
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      if (c.getUpAxis() != 1) return false;
      radius = c.getRadius();
      halfHeight = c.getHalfHeight();
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      radius = static_cast<const btSphereShape&>(shape).getRadius();
      halfHeight = 0;
      return true;
    default:
      return false;
  }
}

/// What blocks a controller: every solid thing but itself and what it carries.
bool blocks(const btCollisionObject* o, const btCollisionObject* self, const scene::Transform& owner) {
  if (o == self) return false;
  const ObjectInfo* info = infoOf(o);
  if (!info || info->kind == kKindNone || info->kind == kKindTrigger) return false;
  const scene::Transform& t = info->component->transform();
  return !t.isChildOf(owner);
}

struct MoverSweep final : btCollisionWorld::ConvexResultCallback {
  MoverSweep(const btCollisionObject* self, const scene::Transform& owner, btVector3 dir)
      : m_self(self), m_owner(owner), m_dir(dir) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_self, m_owner);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching something we move away from, or along, is no hit.
    if (n.dot(m_dir) > -1e-3f || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_hit = true;
    m_normal = n;
    m_point = r.m_hitPointLocal;
    m_object = r.m_hitCollisionObject;
    m_child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return r.m_hitFraction;
  }
  const btCollisionObject* m_self;
  const scene::Transform& m_owner;
  btVector3 m_dir;
  bool m_hit = false;
  btVector3 m_normal{0, 0, 0};
  btVector3 m_point{0, 0, 0};
  const btCollisionObject* m_object = nullptr;
  int m_child = -1;
};

/// Bullet's cast of an upright capsule or sphere against every part of `o`, done with
/// exact gaps (capsule_advance.h), each part's hit handed to `cb` as Bullet's
/// objectQuerySingle hands it: only a hit nearer than the closest so far, parts in order.
/// False, with nothing handed, when a part is not one we can measure: Bullet casts it.
bool castLikeBullet(const btCollisionObject& o, const btVector3& from, const btVector3& to, float radius,
                    float halfHeight, MoverSweep& cb) {
  constexpr int kMaxParts = 16;
  std::array<CastHit, kMaxParts> hits;
  int count = 0;
  const btCollisionShape& shape = *o.getCollisionShape();
  const btTransform& pose = o.getWorldTransform();
  const btVector3 motion = to - from;  // Bullet's speed over the sweep
  const bool compound = shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
  if (compound) {
    const auto& c = static_cast<const btCompoundShape&>(shape);
    if (c.getNumChildShapes() > kMaxParts) return false;
    for (int i = 0; i < c.getNumChildShapes(); ++i) {
      CastHit& h = hits[size_t(count)];
      const CastResult r =
          advanceUprightCapsule(*c.getChildShape(i), pose * c.getChildTransform(i), from, motion, radius, halfHeight, h);
      if (r == CastResult::Unsupported) return false;
      if (r != CastResult::Hit) continue;
      h.childIndex = i;
      ++count;
    }
  } else {
    const CastResult r = advanceUprightCapsule(shape, pose, from, motion, radius, halfHeight, hits[0]);
    if (r == CastResult::Unsupported) return false;
    count = r == CastResult::Hit ? 1 : 0;
  }
  for (int i = 0; i < count; ++i) {
    const CastHit& h = hits[size_t(i)];
    if (h.t >= cb.m_closestHitFraction) continue;
    btCollisionWorld::LocalShapeInfo part{-1, h.childIndex};
    btCollisionWorld::LocalConvexResult r(&o, compound ? &part : nullptr, h.normal, h.point, h.t);
    cb.addSingleResult(r, true);
  }
  return true;
}

struct Penetration final : btCollisionWorld::ContactResultCallback {
  Penetration(const btCollisionObject* self, const scene::Transform& owner) : m_self(self), m_owner(owner) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_self, m_owner);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d >= m_depth) return 0;
    m_depth = d;
    // The normal points from the second object towards the first.
    m_push = w0->getCollisionObject() == m_self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0;
  }
  const btCollisionObject* m_self;
  const scene::Transform& m_owner;
  float m_depth = -1e-4f;  // shallower than this is resting contact, not overlap
  btVector3 m_push{0, 0, 0};
};

}  // namespace

CharacterMover::CharacterMover(CharacterController& cc, PhysicsWorld& pw)
    : m_cc(cc),
      m_pw(pw),
      m_halfHeight(0.5f * cc.m_desc.height),
      m_skin(cc.m_desc.skinWidth),
      m_minWalkableY(std::cos(cc.m_desc.slopeLimit * kDegToRad) - 1e-4f) {}

CharacterMover::Sweep CharacterMover::sweep(Vec3 from, Vec3 to) const { return sweepShape(*m_cc.m_shape, from, to); }

CharacterMover::Sweep CharacterMover::sweepShape(const btConvexShape& shape, Vec3 from, Vec3 to) const {
  Sweep s;
  const Vec3 delta = to - from;
  const float len = glm::length(delta);
  if (len < kTiny) return s;
  const btVector3 dir = toBt(delta / len);
  const btVector3 origin = toBt(from);
  MoverSweep cb(m_cc.m_capsule.get(), m_cc.transform(), dir);
  const btTransform a(btQuaternion::getIdentity(), origin);
  const btTransform b(btQuaternion::getIdentity(), toBt(to));
  float radius = 0, halfHeight = 0;
  const bool round = uprightRound(shape, radius, halfHeight);
  // Nearest first along the move, never past the closest hit so far; each candidate
  // through Bullet's convex cast on its own (or ours, which stops where Bullet's does),
  // with no allowed penetration (the default gives wrong fractions near contact).
  auto visit = [&](const btBroadphaseProxy* proxy, float maxT) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!blocks(o, cb.m_self, cb.m_owner)) return maxT;
    if (!round || !castLikeBullet(*o, origin, b.getOrigin(), radius, halfHeight, cb))
      btCollisionWorld::objectQuerySingle(&shape, a, b, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                          o->getWorldTransform(), cb, 0.0f);
    return cb.m_hit ? std::min(maxT, cb.m_closestHitFraction * len) : maxT;
  };
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  // Within the move's gathered reach: the gathered things the sweep's path meets, nearest
  // first, as the walk would meet them; elsewhere the walk itself.
  const Vec3 h = fromBt(half);
  const bool inReach = m_gathered && glm::all(glm::greaterThanEqual(glm::min(from, to) - h, m_reachLo)) &&
                       glm::all(glm::lessThanEqual(glm::max(from, to) + h, m_reachHi));
  if (!inReach) {
    walkBroadphase(m_pw.m_bt->broadphase, origin, dir, len, half, m_pw.m_bt->walkStack, visit);
  } else {
    const btVector3 inv = inverseDirection(dir);
    std::array<std::pair<float, const btBroadphaseProxy*>, kMaxCandidates> met;
    int count = 0;
    for (int i = 0; i < m_candidateCount; ++i) {
      const Candidate& c = m_candidates[size_t(i)];
      const float t = rayEntersBox(origin, inv, toBt(c.lo) - half, toBt(c.hi) + half, len);
      if (t < 0) continue;
      int at = count++;  // in order of entry; equal entries in the order gathered
      for (; at > 0 && met[size_t(at - 1)].first > t; --at) met[size_t(at)] = met[size_t(at - 1)];
      met[size_t(at)] = {t, c.proxy};
    }
    float maxT = len;
    for (int i = 0; i < count; ++i)
      if (met[size_t(i)].first <= maxT) maxT = std::min(maxT, visit(met[size_t(i)].second, maxT));
  }
  if (!cb.m_hit) return s;
  s.hit = true;
  s.fraction = cb.m_closestHitFraction;
  btVector3 n = cb.m_normal.length2() > 0 ? cb.m_normal.normalized() : -dir;
  s.normal = fromBt(n);
  s.point = fromBt(cb.m_point);
  s.target = HitTargets::resolve(cb.m_object, cb.m_child);
  return s;
}

CharacterMover::Sweep CharacterMover::sweepBy(Vec3 from, Vec3 dir, float len) const {
  // Swept a skin further than asked: a surface closer than a skin past the end of
  // the move still stops it, so the gap never wears away.
  Sweep s = sweep(from, from + dir * (len + m_skin));
  if (s.hit) s.distance = s.fraction * (len + m_skin);
  return s;
}

bool CharacterMover::supportsFeet(const Sweep& s, Vec3 center) const {
  if (walkable(s.normal)) return true;
  // A rounded capsule on a step edge sees a tilted normal; what carries it is the face
  // beyond the edge. Probe that face just past the contact point.
  Vec3 out(s.point.x - center.x, 0, s.point.z - center.z);
  if (glm::length(out) < 1e-4f) return false;
  out = glm::normalize(out);
  const Vec3 from = s.point + out * 0.01f + Vec3(0, 0.05f, 0);
  const btSphereShape dot(0.001f);
  const Sweep probe = sweepShape(dot, from, from - Vec3(0, 0.1f, 0));
  return probe.hit && probe.normal.y >= m_minWalkableY;
}

bool CharacterMover::clearOfEverything(Vec3 center) const {
  if (!m_gathered) return false;
  const Vec3 half(m_cc.m_desc.radius, m_halfHeight, m_cc.m_desc.radius);
  const Vec3 lo = center - half, hi = center + half;
  if (glm::any(glm::lessThan(lo, m_reachLo)) || glm::any(glm::greaterThan(hi, m_reachHi))) return false;
  const float radius = m_cc.m_desc.radius, segment = m_halfHeight - radius;
  const btVector3 c = toBt(center);
  auto apart = [&](const btCollisionShape& shape, const btTransform& pose) {
    CoreGap gap;
    return uprightCapsuleGap(shape, pose, c, radius, segment, gap) == GapResult::Measured && gap.distance >= 0;
  };
  for (int i = 0; i < m_candidateCount; ++i) {
    const Candidate& k = m_candidates[size_t(i)];
    // Bullet's contact test looks at what the capsule's box overlaps.
    if (glm::any(glm::lessThan(hi, k.lo)) || glm::any(glm::greaterThan(lo, k.hi))) continue;
    const auto* o = static_cast<const btCollisionObject*>(k.proxy->m_clientObject);
    const btCollisionShape& shape = *o->getCollisionShape();
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
      if (!apart(shape, o->getWorldTransform())) return false;
      continue;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int j = 0; j < compound.getNumChildShapes(); ++j)
      if (!apart(*compound.getChildShape(j), o->getWorldTransform() * compound.getChildTransform(j))) return false;
  }
  return true;
}

Vec3 CharacterMover::depenetrate(Vec3 center) {
  btRigidBody& capsule = *m_cc.m_capsule;
  for (int pass = 0; pass < 4; ++pass) {
    capsule.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    // Clear of every shape it could touch: Bullet's test would find no overlap either.
    if (pass == 0 && clearOfEverything(center)) break;
    Penetration cb(&capsule, m_cc.transform());
    m_pw.m_bt->world.contactTest(&capsule, cb);
    if (cb.m_push.length2() == 0) break;
    // Most of the depth: going all the way makes a capsule wedged between two
    // surfaces jitter from one to the other.
    center += fromBt(cb.m_push.normalized()) * (-cb.m_depth * 0.9f);
  }
  return center;
}

void CharacterMover::addContact(Result& out, const Sweep& s, Vec3 direction, float length) const {
  if (out.contactCount >= kMaxContacts || !s.target.object) return;
  Contact& c = out.contacts[size_t(out.contactCount++)];
  c.target = s.target;
  c.point = s.point;
  c.normal = s.normal;
  c.moveDirection = direction;
  c.moveLength = length;
}

void CharacterMover::slide(Vec3& pos, Vec3 horizontal, float wallAbove, Result& out) const {
  const Vec3 original = glm::normalize(horizontal);
  Vec3 remaining = horizontal;
  for (int i = 0; i < 4; ++i) {
    const float len = glm::length(remaining);
    if (len < kTiny) break;
    const Vec3 dir = remaining / len;
    const Sweep s = sweepBy(pos, dir, len);
    // Stop so that the gap measured along the normal is one skin.
    const float facing = s.hit ? std::max(-glm::dot(s.normal, dir), 0.1f) : 1.0f;
    const float advance = s.hit ? std::clamp(s.distance - m_skin / facing, 0.0f, len) : len;
    pos += dir * advance;
    if (!s.hit || advance >= len) break;
    const bool wall = !walkable(s.normal) || s.point.y > wallAbove;
    if (wall) out.flags |= CollisionFlags::Sides;
    addContact(out, s, dir, advance);

    Vec3 rest = dir * (len - advance);
    Vec3 n = s.normal;
    if (wall) {
      // Walls push back sideways only: the rest of the move never climbs them.
      Vec3 flat(n.x, 0, n.z);
      if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
    }
    rest -= n * glm::dot(rest, n);
    if (glm::dot(rest, original) <= kTiny) break;
    remaining = rest;
  }
}

bool CharacterMover::attempt(Vec3 start, Vec3 motion, const Ground& before, bool allowStep, Result& out) const {
  out.flags = CollisionFlags::None;
  out.contactCount = 0;
  out.groundHeight = before.height;
  Vec3 pos = start;
  const Vec3 horizontal(motion.x, 0, motion.z);
  const bool sideways = glm::length(horizontal) > kTiny;
  const float stepOffset = m_cc.m_desc.stepOffset;
  const float stepUp = allowStep && before.grounded && sideways ? stepOffset : 0.0f;
  // Heights are measured from what the feet stood on, not from the capsule: on a step
  // edge the capsule hangs lower than the top it rests on.
  const float base = before.grounded ? before.height : start.y - m_halfHeight - m_skin;
  const float highest = base + stepOffset + kClimbTolerance;

  // Up: the step, then any upward motion.
  float usedStep = 0;
  if (const float up = stepUp + std::max(motion.y, 0.0f); up > kTiny) {
    const Sweep s = sweepBy(pos, kVecUp, up);
    float d = up;
    if (s.hit && s.distance - m_skin < up) {
      d = std::max(0.0f, s.distance - m_skin);
      if (motion.y > 0) out.flags |= CollisionFlags::Above;
      addContact(out, s, kVecUp, d);
    }
    pos.y += d;
    usedStep = std::min(d, stepUp);
  }

  // Side.
  if (sideways) slide(pos, horizontal, highest, out);

  // Down: undo the step, fall, and when it stood on ground keep it there.
  const float fall = std::max(-motion.y, 0.0f);
  const float snap = before.grounded && motion.y <= 0 ? 2 * m_skin : 0.0f;
  bool landedHigh = false;
  if (const float down = usedStep + fall + snap; down > kTiny) {
    const Sweep s = sweepBy(pos, -kVecUp, down);
    if (!s.hit || s.distance - m_skin >= down) {
      pos.y -= usedStep + fall;
    } else {
      const float d = std::max(0.0f, s.distance - m_skin);
      pos.y -= d;
      addContact(out, s, -kVecUp, d);
      if (supportsFeet(s, pos)) {
        out.flags |= CollisionFlags::Below;
        out.groundHeight = s.point.y;
        landedHigh = s.point.y > highest;
      } else {
        // Steep ground: not standing, sliding down along it.
        out.flags |= CollisionFlags::Sides;
        Vec3 slideMove(0, -(down - d), 0);
        slideMove -= s.normal * glm::dot(slideMove, s.normal);
        if (const float len = glm::length(slideMove); len > kTiny) {
          const Sweep t = sweepBy(pos, slideMove / len, len);
          pos += (slideMove / len) * (t.hit ? std::clamp(t.distance - m_skin, 0.0f, len) : len);
        }
      }
    }
  }

  out.center = pos;
  // Constrained climbing: a step never lifts the feet more than the step offset.
  return !(usedStep > 0 && (landedHigh || pos.y - start.y > stepOffset + kClimbTolerance));
}

void CharacterMover::gather(Vec3 center, Vec3 motion) {
  // Every sweep of the move stays within: the step up and any rise above, the step down,
  // the fall and the snap below, the slide (never longer than the move) and a skin round
  // each, and the steep slide along the ground (no longer than the way down). A sweep that
  // would leave it walks the broadphase itself.
  const float step = m_cc.m_desc.stepOffset;
  const float sideways = glm::length(Vec3(motion.x, 0, motion.z));
  const float down = step + std::max(-motion.y, 0.0f) + 3 * m_skin;
  const float around = sideways + down + 2 * m_skin + 0.05f;
  const Vec3 half(m_cc.m_desc.radius, m_halfHeight, m_cc.m_desc.radius);
  m_reachLo = center - half - Vec3(around, 2 * down + 0.05f, around);
  m_reachHi = center + half + Vec3(around, step + std::max(motion.y, 0.0f) + 2 * m_skin + 0.05f, around);
  const btVector3 lo = toBt(m_reachLo), hi = toBt(m_reachHi);
  m_candidateCount = 0;
  m_gathered = true;
  std::vector<WalkEntry>& stack = m_pw.m_bt->walkStack;
  for (const btDbvt& tree : m_pw.m_bt->broadphase.m_sets) {
    if (!tree.m_root) continue;
    stack.clear();
    stack.push_back({tree.m_root, 0});
    while (!stack.empty()) {
      const btDbvtNode* n = stack.back().node;
      stack.pop_back();
      const btVector3& nlo = n->volume.Mins();
      const btVector3& nhi = n->volume.Maxs();
      if (nlo.x() > hi.x() || nlo.y() > hi.y() || nlo.z() > hi.z() || nhi.x() < lo.x() || nhi.y() < lo.y() ||
          nhi.z() < lo.z())
        continue;
      if (!n->isleaf()) {
        // The second child is opened first, as the sweeps' walk opens children of equal
        // entry: things the capsule already touches (entry 0) then come in the walk's
        // order, and of two hits at the same fraction the walk's first is kept.
        stack.push_back({n->childs[0], 0});
        stack.push_back({n->childs[1], 0});
        continue;
      }
      const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
      if (!blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_cc.m_capsule.get(),
                  m_cc.transform()))
        continue;
      if (m_candidateCount == kMaxCandidates) {
        m_gathered = false;  // more than it keeps: every sweep walks
        return;
      }
      m_candidates[size_t(m_candidateCount++)] = {proxy, fromBt(nlo), fromBt(nhi)};
    }
  }
}

CharacterMover::Result CharacterMover::run(Vec3 center, Vec3 motion, const Ground& before) {
  // Gathered round the centre first, which lets the overlap test use the list; again
  // round where the capsule was pushed out to, when it was.
  if (gatherCandidates) gather(center, motion);
  const Vec3 start = depenetrate(center);
  if (gatherCandidates && start != center) gather(start, motion);
  Result out;
  if (!attempt(start, motion, before, true, out)) {
    attempt(start, motion, before, false, out);
    return out;
  }
  // The step lifts the capsule's top too: under a low lintel or a sloping ceiling the
  // lifted move is blocked where a flat one passes. Keep whichever got further.
  const Vec3 horizontal(motion.x, 0, motion.z);
  const float length = glm::length(horizontal);
  if (hasFlag(out.flags, CollisionFlags::Sides) && length > kTiny) {
    Result flat;
    attempt(start, motion, before, false, flat);
    const Vec3 dir = horizontal / length;
    if (glm::dot(flat.center - start, dir) > glm::dot(out.center - start, dir) + kTiny) return flat;
  }
  return out;
}

}  // namespace engine::physics
