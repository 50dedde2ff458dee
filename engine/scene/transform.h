#pragma once
// Where an object stands: parent, ordered children, local pose, world pose derived
// from the parents (cached, recomputed after any change up the chain).

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::scene {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : m_owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return m_owner; }

  Vec3 localPosition() const { return m_localPosition; }
  Quat localRotation() const { return m_localRotation; }
  Vec3 localScale() const { return m_localScale; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  /// Local Euler angles in degrees (Y, then X, then Z).
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  Quat rotation() const;
  /// World scale, ignoring any shear from rotated, non-uniformly scaled parents.
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 degrees);
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const;  ///< world -Z of this object
  Vec3 right() const;    ///< world +X
  Vec3 up() const;       ///< world +Y

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 transformDirection(Vec3 local) const;  ///< rotation only
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 inverseTransformDirection(Vec3 world) const;

  void translate(Vec3 delta, bool worldSpace = false);
  /// Rotates by Euler degrees, about local axes unless worldSpace.
  void rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void lookAt(Vec3 worldTarget, Vec3 worldUp = kVecUp);

  Transform* parent() const { return m_parent; }
  /// Null makes a root. keepWorldPose keeps position, rotation and (lossy) scale.
  void setParent(Transform* parent, bool keepWorldPose = true);
  int childCount() const { return int(m_children.size()); }
  Transform* child(int i) const { return m_children[size_t(i)]; }
  const std::vector<Transform*>& children() const { return m_children; }
  /// Finds a direct or deeper child by object name ("Arm/Hand" walks a path).
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  int siblingIndex() const;

  /// Counts every change of the world pose (own or a parent's); physics uses it to
  /// notice objects that game code moved.
  uint64_t poseVersion() const { return m_version; }
  /// Watched, the first change of the world pose or of the object's layer puts the
  /// object on its world's list of watched changes (World::watchedChanges), once until
  /// that list is cleared: physics watches the pieces it holds still, so that finding
  /// the few that moved needs no pass over all of them.
  void setChangeWatched(bool watched) { m_watched = watched; }
  bool changeWatched() const { return m_watched; }

  /// For writers of many transforms of one hierarchy at once (an animator's pose):
  /// sets the local pose and marks this transform changed, but not its children.
  /// The writer must call markChildrenChanged on the topmost transform it wrote
  /// before anything reads a child. Marking each bone's whole subtree as it is
  /// written would touch a limb's lower bones once per bone above them.
  void setLocalPoseDeferred(Vec3 position, Quat rotation, Vec3 scale);
  /// Marks every descendant changed (world pose and pose version).
  void markChildrenChanged();

 private:
  friend class World;
  friend class GameObject;
  void markDirty();
  /// A new pose version (or layer): counted by the world, listed when watched.
  void noteChange();
  void removeChild(Transform* c);

  GameObject& m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vec3 m_localPosition{0};
  Quat m_localRotation{1, 0, 0, 0};
  Vec3 m_localScale{1};
  mutable Mat4 m_world{1};
  // World rotation, kept apart from m_world: it is the normalised product of the
  // parents' rotations, not the rotation part of the matrix.
  mutable Quat m_worldRotation{1, 0, 0, 0};
  mutable bool m_dirty = true;
  mutable bool m_rotationDirty = true;
  mutable uint64_t m_version = 1;
  bool m_watched = false;
  bool m_listed = false;  ///< on the world's list of watched changes
};

}  // namespace engine::scene
