/*
 * Keeps each object's local pose and derives its world matrix and world rotation on demand,
 * walking up the parents and caching the results. A write to a local pose must be followed by
 * markDirty, or by noteChange on the deferred path, so that the caches are refilled, the pose
 * version rises and the world hears of it. The getters recompute only when a dirty flag is set, so
 * a field written without marking leaves stale world poses in the subtree.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::scene {

// m_listed holds a watched object to one entry: three moves before the world clears its list add
// three to the pose count but only one reference to the list.
void Transform::noteChange() {
  World& world = m_owner.world();
  world.notePoseChange();
  if (m_watched && !m_listed) {
    m_listed = true;
    world.noteWatchedChange(m_owner);
  }
}

// Walks the whole subtree even where a transform is already dirty, because each change must raise
// every descendant's version, and a deferred write can leave a dirty parent above clean children.
void Transform::markDirty() {
  // Children's world poses follow the parent's, so they change too.
  m_dirty = m_rotationDirty = true;
  ++m_version;
  noteChange();
  for (Transform* c : m_children) c->markDirty();
}

void Transform::setLocalPoseDeferred(Vec3 p, Quat q, Vec3 s) {
  m_localPosition = p;
  m_localRotation = glm::normalize(q);
  m_localScale = s;
  m_dirty = m_rotationDirty = true;
  ++m_version;
  noteChange();
}

void Transform::markChildrenChanged() {
  for (Transform* c : m_children) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
  m_localPosition = p;
  markDirty();
}
void Transform::setLocalRotation(Quat q) {
  m_localRotation = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(Vec3 s) {
  m_localScale = s;
  markDirty();
}
Vec3 Transform::localEulerAngles() const { return eulerDegreesFromQuat(m_localRotation); }
void Transform::setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEulerDegrees(degrees)); }

const Mat4& Transform::localToWorld() const {
  if (m_dirty) {
    // Scale applies first, then rotation, then translation. A dirty parent refreshes itself
    // through the recursive call before its matrix is used.
    Mat4 local = glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1), m_localScale);
    m_world = m_parent ? m_parent->localToWorld() * local : local;
    m_dirty = false;
  }
  return m_world;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
  if (m_rotationDirty) {
    m_worldRotation = m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
    m_rotationDirty = false;
  }
  return m_worldRotation;
}

Vec3 Transform::lossyScale() const {
  return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(m_parent ? m_parent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
void Transform::setEulerAngles(Vec3 degrees) { setRotation(quatFromEulerDegrees(degrees)); }

// Writes both fields before a single markDirty, so the subtree is walked once and the pose version
// rises by one, where setPosition and then setRotation would raise it by two.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  if (m_parent) {
    m_localPosition = m_parent->inverseTransformPoint(p);
    m_localRotation = glm::normalize(glm::inverse(m_parent->rotation()) * q);
  } else {
    m_localPosition = p;
    m_localRotation = glm::normalize(q);
  }
  markDirty();
}

Vec3 Transform::forward() const { return rotation() * kVecForward; }
Vec3 Transform::right() const { return rotation() * kVecRight; }
Vec3 Transform::up() const { return rotation() * kVecUp; }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 Transform::transformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
Vec3 Transform::inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

// The local form turns delta by the object's own rotation but does not scale it: with no rotation
// and a local scale of 2, a delta of (1, 0, 0) moves the local position by 1, not 2.
void Transform::translate(Vec3 delta, bool worldSpace) {
  if (worldSpace) setPosition(position() + delta);
  else setLocalPosition(m_localPosition + m_localRotation * delta);
}

// Multiplying r on the left turns about world axes, on the right about the object's own.
void Transform::rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat r = quatFromEulerDegrees(eulerDegrees);
  if (worldSpace) setRotation(r * rotation());
  else setLocalRotation(m_localRotation * r);
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 d = worldTarget - position();
  // A target within about 1e-6 units gives no direction to normalise, so the rotation stays as it
  // was.
  if (glm::dot(d, d) < 1e-12f) return;
  d = glm::normalize(d);
  // quatLookAt needs an up vector that is not parallel to the view direction. With the default up
  // and a target straight overhead the dot product is 1, above 0.9999, so the Z axis stands in.
  Vec3 up = std::abs(glm::dot(d, glm::normalize(worldUp))) > 0.9999f ? Vec3(0, 0, 1) : worldUp;
  setRotation(glm::quatLookAt(d, up));
}

void Transform::removeChild(Transform* c) {
  m_children.erase(std::remove(m_children.begin(), m_children.end(), c), m_children.end());
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  if (parent == m_parent) return;
  if (parent && (parent == this || parent->isChildOf(*this))) return;  // no cycles
  // World pose and active state are read before the links change, since afterwards they would
  // follow the new parent.
  Vec3 p = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  bool wasActive = m_owner.activeInHierarchy();
  if (m_parent) m_parent->removeChild(this);
  m_owner.world().noteHierarchyChange();
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  if (keepWorldPose) {
    if (parent) {
      m_localPosition = parent->inverseTransformPoint(p);
      m_localRotation = glm::normalize(glm::inverse(parent->rotation()) * q);
      Vec3 ps = parent->lossyScale();
      // Divides out the new parent's scale on each axis: world scale 2 under a parent of scale 4
      // becomes local 0.5. Where the parent's scale is 0 the world value is kept, which avoids a
      // division by zero.
      m_localScale = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    } else {
      m_localPosition = p;
      m_localRotation = q;
      m_localScale = s;
    }
  }
  markDirty();
  m_owner.hierarchyActivityChanged(wasActive);
}

// Matches one path segment per level among the direct children. When the rest of the path fails it
// goes on to the next child of the same name, so with two children named "Arm", "Arm/Hand" is
// found under the second if the first has no "Hand".
Transform* Transform::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : m_children) {
    if (c->m_owner.name() == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

// A transform is not its own child, which is why setParent tests for itself separately.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = m_parent; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!m_parent) return 0;
  auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
  return int(it - m_parent->m_children.begin());
}

}  // namespace engine::scene
