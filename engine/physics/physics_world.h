#pragma once
// The physics world: a scene System (it simulates in the physics stage of the frame)
// and a service behaviours reach with world().service<PhysicsWorld>(). The app, or a
// test, owns it, adds it with world.addSystem(&physics) and world.setService(&physics),
// and keeps it alive longer than the scene World (declare it first).
//
// One physics step: contacts of the controllers' moves are delivered; game-code moves
// of transforms reach the bodies; Bullet steps once by the step length (no substeps of
// its own); dynamic bodies write their poses back; trigger overlaps (confirmed by the
// narrow phase, distance <= 0) are diffed against the last step, and enter and leave
// go out to the behaviours on both objects after the step. A collider that leaves the
// world (hidden, disabled) ends its overlaps with one leave each, delivered after the
// next step; when either object has been destroyed by then, that leave is dropped.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/physics_types.h"
#include "engine/scene/events.h"
#include "engine/scene/system.h"

namespace engine::scene {
class GameObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;
class CharacterController;
class Joint;
struct BulletWorld;

class PhysicsWorld final : public scene::System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- queries -------------------------------------------------------------------
  // Queries see colliders from the moment they are live, and bodies, controllers and
  // anything that moved before where game code last put them; static geometry moved
  // for the first time is seen from the next physics step (a controller's move looks
  // only at what moved before: going over every static piece per move costs too much).
  // Colliders that contain the origin (or the sphere at its start) are not hit. A zero-length direction, a negative radius or non-finite input is logged
  // ("physics.query") and hits nothing.

  /// @return the closest hit within maxDistance (infinity allowed), or empty.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                uint32_t layerMask = kDefaultRaycastMask,
                                QueryTriggers triggers = QueryTriggers::Ignore);
  /// One of several rays along the same line, cast together by raycastAll.
  struct RayQuery {
    float maxDistance = 0;
    uint32_t layerMask = kDefaultRaycastMask;
  };
  static constexpr size_t kMaxRayQueries = 4;
  /// The rays of `queries` (at most kMaxRayQueries) from `origin` along `direction` in
  /// one walk of the broadphase: out[i] is what raycast(origin, direction,
  /// queries[i].maxDistance, queries[i].layerMask) returns. Triggers are not hit.
  void raycastAll(Vec3 origin, Vec3 direction, std::span<const RayQuery> queries,
                  std::span<std::optional<RayHit>> out);
  /// Sweeps a sphere of `radius` from `origin`. @return the first thing it touches, or empty.
  std::optional<RayHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                   uint32_t layerMask = kDefaultRaycastMask,
                                   QueryTriggers triggers = QueryTriggers::Ignore);
  /// Colliders (Collider or CharacterController) touching the sphere, each once, up to
  /// out.size(). @return how many were written.
  int overlapSphere(Vec3 center, float radius, uint32_t layerMask, std::span<scene::Component*> out,
                    QueryTriggers triggers = QueryTriggers::Ignore);

  // --- System ----------------------------------------------------------------------
  void physicsStep(scene::World& world, float stepSeconds) override;
  void animate(scene::World& world, float frameSeconds) override;

  /// Live parts, for tools and tests.
  int colliderCount() const { return int(m_colliders.size()); }
  int bodyCount() const { return int(m_bodies.size()); }
  int jointCount() const { return int(m_joints.size()); }
  /// Joints in the simulation now (both bodies live, one of them simulated).
  int activeJointCount() const;
  /// Trigger pairs overlapping after the last step.
  int triggerOverlapCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend class CharacterMover;
  friend class Joint;

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void addController(CharacterController& cc);
  void removeController(CharacterController& cc);
  /// Re-adds a body whose kind changed (kinematic, detectCollisions).
  void reinsertBody(Rigidbody& b);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  /// Takes the joints of `b` out of Bullet before `b` leaves it; with `destroy`, also
  /// drops their constraints (the body is going away).
  void detachJoints(const Rigidbody& b, bool destroy);
  /// Puts each joint in or out of Bullet by the state of its bodies.
  void updateJoints();
  void projectJoints(float stepSeconds);
  void dropConstraint(Joint& j);
  /// The live Rigidbody on `o` that is in Bullet now, or null.
  static Rigidbody* bodyInWorld(const scene::GameObject* o);

  /// Bullet objects match the components: attachments resolved, shapes rebuilt,
  /// moved transforms pushed into Bullet. Queries look only at what moves (bodies,
  /// controllers, colliders seen moving before); steps and moves look at everything.
  void prepare(bool everything = true);
  void flushStructure();
  void attachCollider(Collider& c, Rigidbody* owner);
  void rebuildBody(Rigidbody& b);
  void releaseCompound(Rigidbody& b);
  /// `everything`: static pieces too, found through the scene's list of watched
  /// changes, or (`wholeScan`, after parts came or went) by a pass over all of them.
  void syncTransforms(bool everything, bool wholeScan);
  void syncCollider(Collider& c);
  /// The scene of the registered parts (all live in one), or null with none.
  const scene::World* sceneWorld() const;
  void writeBackBodies();
  void updateTriggers();
  /// A trigger (`t`) touching `o` in this step (`childIndex`: the compound child of a body, or -1).
  void noteOverlap(const detail::ObjectInfo& t, const detail::ObjectInfo& o, int childIndex);
  void deliverTriggerEvents();
  void deliverControllerHits();
  void queueControllerHit(CharacterController& cc, const scene::ControllerHit& hit);
  void endOverlapsOf(const scene::Component& c);
  template <class T>
  static void swapRemove(std::vector<T*>& list, T& item);

  std::unique_ptr<BulletWorld> m_bt;
  std::vector<Collider*> m_colliders;
  std::vector<Collider*> m_movingColliders;  ///< own-object colliders that game code has moved
  std::vector<Collider*> m_syncScratch;      ///< the colliders of one whole pass, in list order
  std::vector<Rigidbody*> m_bodies;
  std::vector<CharacterController*> m_controllers;
  std::vector<Joint*> m_joints;
  bool m_structureDirty = false;
  bool m_partsChanged = false;  ///< a structure flush since the last transform pass
  uint64_t m_syncedAll = 0;     ///< the scene's pose-change count at the last whole pass
  uint64_t m_syncedMoving = 0;  ///< ... at the last pass of any kind
  bool m_resolveAll = false;

  struct Overlap {
    const Collider* trigger;
    const scene::Component* other;
    scene::ObjectRef triggerObject, otherObject;
    scene::ObjectRef triggerBodyObject, otherBodyObject;  ///< body objects when they differ
    uint32_t seen;
  };
  struct TriggerEvent {
    bool enter;
    scene::ObjectRef triggerObject, otherObject, triggerBodyObject, otherBodyObject;
  };
  struct PendingHit {
    scene::ObjectRef controllerObject, otherObject;
    scene::ControllerHit hit;  ///< `other` is filled in at delivery
  };
  std::vector<Overlap> m_overlaps;
  std::vector<TriggerEvent> m_events;
  std::vector<PendingHit> m_hits;
  std::vector<PendingHit> m_deliveringHits;
  uint32_t m_stamp = 0;
  bool m_delivering = false;
};

}  // namespace engine::physics
