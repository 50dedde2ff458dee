// Whether a moving thing touches a trigger volume, worked out directly for the shapes
// we build (boxes, spheres, upright or tilted capsules) instead of by Bullet's narrow
// phase. A volume only asks "inside or not"; Bullet's general convex test answers with
// contact points and runs its penetration solver every step for a capsule inside a
// box, which is most of what a volume costs.

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/bullet_world.h"

namespace engine::physics {

namespace detail_overlap {

/// Squared distance from `p` to the box of half extents `h` centred at the origin.
float pointBoxDistance2(const btVector3& p, const btVector3& h) {
  float d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const float excess = std::fabs(p[i]) - h[i];
    if (excess > 0) d2 += excess * excess;
  }
  return d2;
}

/// Squared distance from the segment a..b to the box (both in the box's frame). Along
/// the segment the squared distance is a sum, per axis, of the squared excess past the
/// box's face, so between the points where the segment crosses a face plane it is one
/// quadratic: its least value on each such piece, the least of those.
float segmentBoxDistance2(const btVector3& a, const btVector3& b, const btVector3& h) {
  // Most asked: a capsule standing in a room's volume, its middle well inside.
  if (pointBoxDistance2(a.lerp(b, 0.5f), h) == 0) return 0;
  const btVector3 d = b - a;
  // The pieces: 0, 1 and every crossing of a face plane in between (at most six).
  float cuts[8] = {0, 1};  // 1 moves up as cuts come in before it
  int n = 2;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const float face : {-h[i], h[i]}) {
      const float t = (face - a[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int at = n++;  // kept in order as they come (std::sort trips g++'s bounds warning here)
      for (; cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
      cuts[at] = t;
    }
  }
  float best = std::min(pointBoxDistance2(a, h), pointBoxDistance2(b, h));
  for (int k = 0; k + 1 < n; ++k) {
    const float lo = cuts[k], hi = cuts[k + 1];
    if (hi - lo <= 0) continue;
    // Which face each axis is past inside this piece, from its middle.
    const btVector3 mid = a + d * (0.5f * (lo + hi));
    float num = 0, den = 0;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(mid[i]) <= h[i]) continue;
      const float past = a[i] - (mid[i] > 0 ? h[i] : -h[i]);  // excess at t = 0, growing by d[i]
      num -= past * d[i];
      den += d[i] * d[i];
    }
    if (den == 0) {
      best = std::min(best, pointBoxDistance2(mid, h));
      continue;
    }
    const float t = std::clamp(num / den, lo, hi);
    best = std::min(best, pointBoxDistance2(a + d * t, h));
  }
  return best;
}

float segmentPointDistance2(const btVector3& a, const btVector3& b, const btVector3& p) {
  const btVector3 ab = b - a;
  const float len2 = ab.length2();
  const float t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).length2();
}

/// Whether two boxes (half extents ha and hb, B posed in A's frame by `bInA`) overlap or
/// touch: no separating axis among the 15 of two boxes.
bool boxesTouch(const btVector3& ha, const btVector3& hb, const btTransform& bInA) {
  const btMatrix3x3& r = bInA.getBasis();
  const btVector3& t = bInA.getOrigin();
  // |r| with a little added so that parallel edges give no false separating axis.
  float ar[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::fabs(r[i][j]) + 1e-6f;
  for (int i = 0; i < 3; ++i) {
    const float rb = hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2];
    if (std::fabs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j];
    const float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(d) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j];
      const float rb = hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1];
      const float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(d) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace detail_overlap

using namespace detail_overlap;

bool shapeTouchesVolume(const btCollisionShape& shape, const btTransform& pose, const btCollisionObject& volume,
                        bool& touching) {
  const btCollisionShape* vs = volume.getCollisionShape();
  if (!vs) return false;
  const int volumeType = vs->getShapeType();
  if (volumeType != BOX_SHAPE_PROXYTYPE && volumeType != SPHERE_SHAPE_PROXYTYPE) return false;
  const btTransform& volumePose = volume.getWorldTransform();
  const bool boxVolume = volumeType == BOX_SHAPE_PROXYTYPE;
  const btVector3 volumeHalf =
      boxVolume ? static_cast<const btBoxShape&>(*vs).getHalfExtentsWithMargin() : btVector3(0, 0, 0);
  const float volumeRadius = boxVolume ? 0.0f : static_cast<const btSphereShape&>(*vs).getRadius();

  switch (shape.getShapeType()) {
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      const float radius = cap.getRadius();
      const btVector3 axis = pose.getBasis().getColumn(cap.getUpAxis()) * cap.getHalfHeight();
      const btVector3 a = pose.getOrigin() - axis, b = pose.getOrigin() + axis;
      if (boxVolume) {
        const btTransform toBox = volumePose.inverse();
        touching = segmentBoxDistance2(toBox * a, toBox * b, volumeHalf) <= radius * radius;
      } else {
        const float r = radius + volumeRadius;
        touching = segmentPointDistance2(a, b, volumePose.getOrigin()) <= r * r;
      }
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float radius = static_cast<const btSphereShape&>(shape).getRadius();
      if (boxVolume) {
        touching = pointBoxDistance2(volumePose.invXform(pose.getOrigin()), volumeHalf) <= radius * radius;
      } else {
        const float r = radius + volumeRadius;
        touching = (pose.getOrigin() - volumePose.getOrigin()).length2() <= r * r;
      }
      return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      if (boxVolume) {
        touching = boxesTouch(volumeHalf, half, volumePose.inverseTimes(pose));
      } else {
        touching = pointBoxDistance2(pose.invXform(volumePose.getOrigin()), half) <= volumeRadius * volumeRadius;
      }
      return true;
    }
    default:
      return false;
  }
}

bool controllerTouchesTrigger(const btCollisionObject& capsule, const btCollisionObject& volume, bool& touching) {
  const btCollisionShape* cs = capsule.getCollisionShape();
  if (!cs || cs->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  return shapeTouchesVolume(*cs, capsule.getWorldTransform(), volume, touching);
}

bool bodyTouchesTrigger(const btCollisionObject& body, const btCollisionObject& volume, bool& touching) {
  const btCollisionShape* bs = body.getCollisionShape();
  if (!bs || bs->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  // One part only: with several, which part Bullet's shared contact list names first
  // is its own business, and the events name that part.
  const auto& compound = static_cast<const btCompoundShape&>(*bs);
  if (compound.getNumChildShapes() != 1) return false;
  return shapeTouchesVolume(*compound.getChildShape(0), body.getWorldTransform() * compound.getChildTransform(0),
                            volume, touching);
}

}  // namespace engine::physics
