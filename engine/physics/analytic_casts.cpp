#include "engine/physics/internal/analytic_casts.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

constexpr float kNoHit = -1.0f;

/// Ray (unit direction) against a sphere; the entry distance, or kNoHit. `inside` tells
/// when the origin lies within.
float raySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, bool& inside) {
  btVector3 oc = o - c;
  float b = oc.dot(d);
  float cc = oc.length2() - r * r;
  inside = cc <= 0;
  if (inside) return kNoHit;
  float h = b * b - cc;
  if (h < 0 || b > 0) return kNoHit;
  return -b - std::sqrt(h);
}

/// Ray against the capsule round segment a..b.
float rayCapsule(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b, float r,
                 bool& inside) {
  btVector3 ba = b - a, oa = o - a;
  float baba = ba.length2();
  // Inside test: distance from the origin to the segment.
  float s = baba > 0 ? std::clamp(oa.dot(ba) / baba, 0.0f, 1.0f) : 0.0f;
  inside = (oa - ba * s).length2() <= r * r;
  if (inside) return kNoHit;
  if (baba <= 0) return raySphere(o, d, a, r, inside);
  float bard = ba.dot(d), baoa = ba.dot(oa), rdoa = d.dot(oa), oaoa = oa.length2();
  float qa = baba - bard * bard;
  if (qa > 1e-9f * baba) {
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oaoa - baoa * baoa - r * r * baba;
    float h = qb * qb - qa * qc;
    if (h < 0) return kNoHit;
    float t = (-qb - std::sqrt(h)) / qa;
    float y = baoa + t * bard;
    if (y > 0 && y < baba && t >= 0) return t;
  }
  // The caps.
  bool dummy = false;
  float ta = raySphere(o, d, a, r, dummy), tb = raySphere(o, d, b, r, dummy);
  if (ta < 0) return tb;
  if (tb < 0) return ta;
  return std::min(ta, tb);
}

btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  btVector3 ba = b - a;
  float baba = ba.length2();
  float s = baba > 0 ? std::clamp((p - a).dot(ba) / baba, 0.0f, 1.0f) : 0.0f;
  return a + ba * s;
}

btVector3 closestOnBox(const btVector3& p, const btVector3& e) {
  return btVector3(std::clamp(p.x(), -e.x(), e.x()), std::clamp(p.y(), -e.y(), e.y()),
                   std::clamp(p.z(), -e.z(), e.z()));
}

/// Ray against a box of half extents e grown by r (rounded edges), in the box's frame.
/// Returns the distance and the point on the box the sphere centre then faces.
float rayRoundedBox(const btVector3& o, const btVector3& d, const btVector3& e, float r, bool& inside,
                    btVector3& boxPoint) {
  inside = (o - closestOnBox(o, e)).length2() <= r * r;
  if (inside) return kNoHit;
  // Slabs of the box grown by r.
  float tmin = 0, tmax = 1e30f;
  for (int i = 0; i < 3; ++i) {
    float lo = -e[i] - r, hi = e[i] + r;
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo || o[i] > hi) return kNoHit;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (lo - o[i]) * inv, t2 = (hi - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return kNoHit;
  }
  btVector3 p = o + d * tmin;
  int outside = 0;
  for (int i = 0; i < 3; ++i) outside += std::fabs(p[i]) > e[i];
  if (outside <= 1 || r == 0) {
    boxPoint = closestOnBox(p, e);
    return tmin;
  }
  // An edge or corner region: the rounded part is capsules round the box's edges.
  float best = kNoHit;
  btVector3 corner(p.x() > 0 ? e.x() : -e.x(), p.y() > 0 ? e.y() : -e.y(), p.z() > 0 ? e.z() : -e.z());
  for (int axis = 0; axis < 3; ++axis) {
    btVector3 a = corner, b = corner;
    a[axis] = -e[axis];
    b[axis] = e[axis];
    bool in = false;
    float t = rayCapsule(o, d, a, b, r, in);
    if (t >= 0 && (best < 0 || t < best)) {
      best = t;
      boxPoint = closestOnSegment(o + d * t, a, b);
    }
  }
  return best;
}

CastResult castPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                         const btVector3& dir, float radius, float maxT, CastHit& out) {
  // Into the shape's frame (our shapes carry no scaling of their own).
  const btMatrix3x3 basisT = pose.getBasis().transpose();
  const btVector3 o = basisT * (origin - pose.getOrigin());
  const btVector3 d = basisT * dir;
  bool inside = false;
  float t = kNoHit;
  btVector3 n(0, 0, 0);        // local normal at the contact
  btVector3 surface(0, 0, 0);  // local point of contact on the shape
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 e = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      t = rayRoundedBox(o, d, e, radius, inside, surface);
      if (t < 0) break;
      n = o + d * t - surface;
      if (n.length2() < 1e-12f) {
        // A ray meeting a face: the normal is the axis it crossed.
        const btVector3 c = o + d * t;
        const btVector3 rel(std::fabs(c.x()) / e.x(), std::fabs(c.y()) / e.y(), std::fabs(c.z()) / e.z());
        const int axis = rel.maxAxis();
        n = btVector3(0, 0, 0);
        n[axis] = c[axis] > 0 ? 1 : -1;
      }
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      t = raySphere(o, d, btVector3(0, 0, 0), r + radius, inside);
      if (t < 0) break;
      n = (o + d * t).normalized();
      surface = n * r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      if (c.getUpAxis() != 1) return CastResult::Unsupported;
      const float r = c.getRadius(), h = c.getHalfHeight();
      const btVector3 a(0, -h, 0), b(0, h, 0);
      t = rayCapsule(o, d, a, b, r + radius, inside);
      if (t < 0) break;
      const btVector3 axis = closestOnSegment(o + d * t, a, b);
      n = (o + d * t - axis).normalized();
      surface = axis + n * r;
      break;
    }
    default:
      return CastResult::Unsupported;
  }
  if (inside) return CastResult::StartsInside;
  if (t < 0 || t > maxT) return CastResult::Miss;
  n.normalize();
  out.t = t;
  out.normal = pose.getBasis() * n;
  out.point = pose * surface;
  out.childIndex = -1;
  return CastResult::Hit;
}

}  // namespace

CastResult castShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                     const btVector3& dir, float radius, float maxT, CastHit& out) {
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    return castPrimitive(shape, pose, origin, dir, radius, maxT, out);
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  CastResult result = CastResult::Miss;
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    CastHit h;
    CastResult r =
        castPrimitive(*compound.getChildShape(i), pose * compound.getChildTransform(i), origin, dir, radius, maxT, h);
    if (r == CastResult::Unsupported) return r;
    if (r != CastResult::Hit) continue;
    maxT = h.t;
    out = h;
    out.childIndex = i;
    result = CastResult::Hit;
  }
  return result;
}

}  // namespace engine::physics
