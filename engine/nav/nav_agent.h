#pragma once
// A character that walks the navigation mesh: give it a destination and NavSystem
// moves it once per frame (stage 5, after the behaviours' frame steps and timed calls,
// before the late steps), keeping it on the surface of its own floor.
//
// Each frame the agent: notices whether game code moved its object, plans a path when
// its destination changed polygon, steers at the first corner of the straightened
// path with its acceleration (braking so it stops at the stopping distance), keeps
// clear of agents that are more important than it, moves along the mesh surface, and
// writes its object's position and heading. With updatePosition off (a character
// moved by animation root motion), it only simulates nextPosition; the behaviour
// moves the object and calls setNextPosition to bring the two back together.
// Disabling the agent (or hiding its object) takes it out of the system and forgets
// its destination.

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/math.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/component.h"

namespace engine::nav {

class NavSystem;

struct NavAgentDesc {
  /// Top speed, metres per second.
  float speed = 3.5f;
  /// Metres per second squared, both speeding up and braking.
  float acceleration = 8.0f;
  /// Turning speed of the heading, degrees per second.
  float angularSpeed = 120.0f;
  /// The agent stops when the path left is this short, metres.
  float stoppingDistance = 0.0f;
  /// Used to keep agents apart, metres.
  float radius = 0.3f;
  float height = 1.8f;
  /// Height of the object's origin above the mesh surface, metres.
  float baseOffset = 0.0f;
  /// 0 is the most important, 99 the least; an agent gives way to agents with a
  /// lower number, and two agents with the same number share the way.
  int avoidancePriority = 50;
  bool updatePosition = true;
  bool updateRotation = true;
  /// Slow down so the agent stops at the stopping distance instead of overshooting.
  bool autoBraking = true;
  uint32_t areaMask = kAllAreas;
};

class NavAgent : public scene::Component {
 public:
  explicit NavAgent(const NavAgentDesc& desc = {});
  ~NavAgent() override;

  /// Walks to the mesh point nearest `target` (within 1 m across, 2 m up or down).
  /// The path is planned in this frame's navigation step (pathPending until then).
  /// @return false, keeping the previous destination, when there is no mesh, no mesh
  /// point near `target`, or `target` is not finite (each logs a "nav.*" line).
  bool setDestination(Vec3 target);
  /// The destination on the mesh (the last one accepted).
  Vec3 destination() const { return m_target; }
  /// Forgets the destination and the path; the agent brakes to a stop.
  void resetPath();
  /// Moves the agent (and, with updatePosition, its object) to the mesh point nearest
  /// `position`, stops it, and plans again to the destination it had.
  /// @return false (and logs) when no mesh point is near.
  bool warp(Vec3 position);

  float speed() const { return m_desc.speed; }
  void setSpeed(float metresPerSecond);
  float acceleration() const { return m_desc.acceleration; }
  void setAcceleration(float metresPerSecondSquared);
  float angularSpeed() const { return m_desc.angularSpeed; }
  void setAngularSpeed(float degreesPerSecond);
  float stoppingDistance() const { return m_desc.stoppingDistance; }
  void setStoppingDistance(float metres);
  float radius() const { return m_desc.radius; }
  float height() const { return m_desc.height; }
  float baseOffset() const { return m_desc.baseOffset; }
  int avoidancePriority() const { return m_desc.avoidancePriority; }
  /// Clamped to 0-99.
  void setAvoidancePriority(int priority);
  bool updatePosition() const { return m_desc.updatePosition; }
  /// Switching it back on moves the object to the simulated position.
  void setUpdatePosition(bool on);
  bool updateRotation() const { return m_desc.updateRotation; }
  void setUpdateRotation(bool on) { m_desc.updateRotation = on; }
  bool autoBraking() const { return m_desc.autoBraking; }
  void setAutoBraking(bool on) { m_desc.autoBraking = on; }
  uint32_t areaMask() const { return m_desc.areaMask; }
  /// Plans again with the new mask.
  void setAreaMask(uint32_t mask);
  /// A stopped agent keeps its path and brakes to a stop.
  bool isStopped() const { return m_stopped; }
  void setStopped(bool stopped) { m_stopped = stopped; }

  /// Current velocity, metres per second (horizontal).
  Vec3 velocity() const { return m_velocity; }
  /// Overrides the velocity for the next navigation step (the agent moves by it, along
  /// the mesh, instead of steering); steering goes on from it afterwards.
  void setVelocity(Vec3 velocity);
  /// The velocity the agent steers for: along the path at up to its speed, plus the
  /// push away from more important agents (horizontal).
  Vec3 desiredVelocity() const { return m_desiredVelocity; }
  /// Length of the straightened path left, metres: 0 without a destination; infinity
  /// while the path is pending, when no path reaches towards the destination, or while
  /// the agent is off the mesh.
  float remainingDistance() const;
  /// A destination was set and its path is not planned yet.
  bool pathPending() const { return m_pathPending; }
  bool hasPath() const { return m_hasPath; }
  NavPathStatus pathStatus() const { return m_pathStatus; }
  bool isOnNavMesh() const { return m_onMesh; }
  /// The simulated position on the mesh surface (plus baseOffset).
  Vec3 nextPosition() const { return m_position + Vec3(0, m_desc.baseOffset, 0); }
  /// Moves the simulated position towards `position` along the mesh (a wall stops it).
  void setNextPosition(Vec3 position);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavSystem;
  struct Corridor;

  /// One navigation step; NavSystem calls it for every live agent.
  void step(NavSystem& system, float dt);
  /// The mesh this agent steers on, or null; forgets polygon references when it changed.
  detail::DetourMesh* currentMesh();
  bool placeOnMesh(detail::DetourMesh& dm, Vec3 feet);
  void followObject(detail::DetourMesh& dm);
  void plan(detail::DetourMesh& dm);
  Vec3 steer(detail::DetourMesh& dm, NavSystem& system);
  /// Adds the push away from more important agents to the path's velocity.
  Vec3 avoid(NavSystem& system, Vec3 desired) const;
  void move(detail::DetourMesh& dm, float dt);
  void turn(float dt);
  void writeObject();
  /// Straightens the corridor into the mesh's corner scratch and measures it.
  /// @return the number of corners.
  int measureRemaining(detail::DetourMesh& dm);
  void logNoMesh(const char* what);

  NavAgentDesc m_desc;
  std::unique_ptr<Corridor> m_corridor;
  NavSystem* m_system = nullptr;
  uint32_t m_meshVersion = 0;

  Vec3 m_position{0};  // feet, on the mesh surface
  Vec3 m_target{0};
  uint32_t m_targetRef = 0;  // Detour polygon of m_target
  uint32_t m_serial = 0;     // order of joining the system, breaks ties
  Vec3 m_velocity{0};
  Vec3 m_desiredVelocity{0};
  Vec3 m_velocityOverride{0};
  float m_remaining = 0.0f;
  uint64_t m_writtenPose = 0;

  NavPathStatus m_pathStatus = NavPathStatus::Invalid;
  bool m_onMesh = false;
  bool m_hasDestination = false;
  bool m_needsPlan = false;
  bool m_pathPending = false;
  bool m_hasPath = false;
  bool m_stopped = false;
  bool m_velocityOverridden = false;
  bool m_loggedNoMesh = false;
  bool m_loggedOffMesh = false;
  bool m_loggedUnplaced = false;
};

}  // namespace engine::nav
