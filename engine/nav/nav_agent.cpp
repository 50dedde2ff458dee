/*
 * Walks an object over a navigation mesh: it finds the polygon under the agent, plans a path to a
 * goal, steers along the path's corners while keeping clear of other agents, and writes the result
 * to the transform. Commands check their input and mostly leave planning to step(), which places
 * or follows the object, plans, steers, moves, turns and writes back, in that order. m_position is
 * the feet point on the mesh, with the object above it by the base offset. Polygon references
 * belong to one mesh version, and currentMesh() drops them when that version changes.
 */
#include "engine/nav/nav_agent.h"

#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::nav {

using detail::DetourMesh;
using detail::isFinite;
using detail::ptr;
using detail::vec;

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// An agent looks for its own polygon close below and above its feet, so one standing
// under a landing stays on the floor it is on.
constexpr Vec3 kPlaceHalfExtents{1.0f, 0.75f, 1.0f};
// A destination may be held at chest height or a step off the mesh.
constexpr Vec3 kDestinationHalfExtents{1.0f, 2.0f, 1.0f};
// Game code that moves the object farther than this places the agent anew instead of
// walking it there along the mesh.
constexpr float kFollowDistance = 1.0f;
// Added to the two radii, so agents part a little before they touch: radii of 0.3 each give a
// range of 0.65.
constexpr float kSeparationMargin = 0.05f;
// An agent that stands still (speed 0) can still be pushed aside this fast.
constexpr float kMinSeparationSpeed = 1.0f;
// An agent ahead is stepped around this many seconds before the two would meet.
constexpr float kAvoidanceSeconds = 0.6f;
// How far ahead the corridor looks for shortcuts, in agent radii.
constexpr float kOptimizeRadii = 30.0f;

Vec3 horizontal(Vec3 v) { return {v.x, 0.0f, v.z}; }
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// The loops suit small angles such as the difference of two atan2 results, which needs one turn at
// most: 6.0 becomes about -0.28.
float wrapPi(float a) {
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}
}  // namespace

// The Detour state of one agent: the polygons from where it stands to its target, and the filter
// handed to the mesh queries. The filter has to be rebuilt whenever the area mask changes.
struct NavAgent::Corridor {
  dtPathCorridor path;
  dtQueryFilter filter;
};

NavAgent::NavAgent(const NavAgentDesc& desc) : m_desc(desc), m_corridor(std::make_unique<Corridor>()) {
  // The corridor allocates its polygon buffer here, so this must come before any reset() or
  // setCorridor().
  m_corridor->path.init(detail::kMaxPathPolys);
  m_corridor->filter = detail::makeFilter(desc.areaMask);
  // m_desc starts as a raw copy of desc. The setters and the lines after them replace its numbers
  // with checked ones: negative sizes and speeds become 0, and values that are not finite take a
  // fallback.
  setSpeed(desc.speed);
  setAcceleration(desc.acceleration);
  setAngularSpeed(desc.angularSpeed);
  setStoppingDistance(desc.stoppingDistance);
  setAvoidancePriority(desc.avoidancePriority);
  m_desc.radius = std::max(0.0f, finiteOr(desc.radius, 0.3f));
  m_desc.height = std::max(0.0f, finiteOr(desc.height, 1.8f));
  m_desc.baseOffset = finiteOr(desc.baseOffset, 0.0f);
}

NavAgent::~NavAgent() {
  // onDisable() clears m_system, so this acts only on an agent that is still registered.
  if (m_system) m_system->removeAgent(*this);
}

// --- settings -----------------------------------------------------------------------

void NavAgent::setSpeed(float v) { m_desc.speed = std::max(0.0f, finiteOr(v, 0.0f)); }
void NavAgent::setAcceleration(float v) { m_desc.acceleration = std::max(0.0f, finiteOr(v, 0.0f)); }
void NavAgent::setAngularSpeed(float v) { m_desc.angularSpeed = std::max(0.0f, finiteOr(v, 0.0f)); }
void NavAgent::setStoppingDistance(float v) { m_desc.stoppingDistance = std::max(0.0f, finiteOr(v, 0.0f)); }
void NavAgent::setAvoidancePriority(int p) { m_desc.avoidancePriority = std::clamp(p, 0, 99); }

void NavAgent::setUpdatePosition(bool on) {
  const bool wasOff = !m_desc.updatePosition;
  m_desc.updatePosition = on;
  // While updates were off the object may have been moved on its own. Without this write the next
  // step would take that as a move by game code and pull the agent to the object.
  if (on && wasOff && m_onMesh) writeObject();
}

void NavAgent::setAreaMask(uint32_t mask) {
  m_desc.areaMask = mask;
  m_corridor->filter = detail::makeFilter(mask);
  // The old path may cross areas the new mask excludes, so it is planned again.
  if (m_hasDestination) m_needsPlan = m_pathPending = true;
}

void NavAgent::setVelocity(Vec3 v) {
  if (!isFinite(v)) {
    core::logError("nav.nan", "%s: velocity is not finite", gameObject().name().c_str());
    return;
  }
  // The value shows in m_velocity at once, and the override carries it through the next step that
  // moves. The vertical part is dropped because the mesh decides the height.
  m_velocity = m_velocityOverride = horizontal(v);
  m_velocityOverridden = true;
}

float NavAgent::remainingDistance() const {
  if (!m_hasDestination) return 0.0f;
  // Infinity keeps a test such as "remaining distance below the stopping distance" from passing
  // before the path is known.
  if (m_pathPending || !m_onMesh) return kInfinity;
  return m_remaining;
}

// --- lifecycle ----------------------------------------------------------------------

void NavAgent::onEnable() {
  m_system = world().service<NavSystem>();
  if (!m_system) return;  // reported when the agent is asked to go somewhere
  m_system->addAgent(*this);
  if (DetourMesh* dm = currentMesh()) placeOnMesh(*dm, transform().position() - Vec3(0, m_desc.baseOffset, 0));
  // Records the starting pose as already seen, so followObject() does not take it for a move by
  // game code.
  m_writtenPose = transform().poseVersion();
}

void NavAgent::onDisable() {
  if (m_system) m_system->removeAgent(*this);
  m_system = nullptr;
  m_onMesh = m_hasDestination = m_hasPath = m_needsPlan = m_pathPending = m_velocityOverridden = false;
  m_pathStatus = NavPathStatus::Invalid;
  m_velocity = m_desiredVelocity = Vec3(0);
}

DetourMesh* NavAgent::currentMesh() {
  // Before onEnable (a behaviour's awake giving the first destination) the agent is
  // not registered yet, but the mesh is already there.
  const NavSystem* system = m_system ? m_system : world().service<NavSystem>();
  if (!system) return nullptr;
  const NavMesh& mesh = system->mesh();
  if (mesh.version() != m_meshVersion) {
    // Polygon references belong to the mesh they came from.
    m_meshVersion = mesh.version();
    // Clearing m_onMesh makes the next step look for a polygon on the new mesh, and a goal the
    // agent already has is planned again.
    m_onMesh = m_hasPath = false;
    m_corridor->path.reset(0, ptr(m_position));
    if (m_hasDestination) m_needsPlan = m_pathPending = true;
  }
  // Once a mesh is there, losing it later may be logged again.
  if (mesh.detour()) m_loggedNoMesh = false;
  return mesh.detour();
}

void NavAgent::logNoMesh(const char* what) {
  if (!m_loggedNoMesh)
    core::logError("nav.no_mesh", "%s: %s without a navigation mesh", gameObject().name().c_str(), what);
  m_loggedNoMesh = true;
}

// --- commands -----------------------------------------------------------------------

bool NavAgent::setDestination(Vec3 target) {
  if (!isFinite(target)) {
    core::logError("nav.nan", "%s: destination is not finite", gameObject().name().c_str());
    return false;
  }
  DetourMesh* dm = currentMesh();
  if (!dm) {
    logNoMesh("destination set");
    return false;
  }
  Vec3 nearest;
  const dtPolyRef ref = detail::findNearest(*dm, target, kDestinationHalfExtents, m_corridor->filter, nearest);
  if (!ref) {
    // The enemy sets its destination every frame: one line per streak of misses.
    if (!m_loggedOffMesh)
      core::logError("nav.destination_off_mesh", "%s: no navigation mesh near (%.2f, %.2f, %.2f)",
                     gameObject().name().c_str(), double(target.x), double(target.y), double(target.z));
    m_loggedOffMesh = true;
    return false;
  }
  m_loggedOffMesh = false;

  // A target that stays on its polygon only slides the end of the corridor.
  const bool samePolygon = m_hasDestination && m_hasPath && !m_needsPlan && ref == m_targetRef;
  m_hasDestination = true;
  m_target = nearest;
  m_targetRef = ref;
  if (samePolygon) {
    // A partial path does not end on the target polygon, so its end stays where it is and the new
    // goal is only stored for the next plan.
    if (m_pathStatus == NavPathStatus::Complete) {
      m_corridor->path.moveTargetPosition(ptr(nearest), dm->query, &m_corridor->filter);
      m_target = vec(m_corridor->path.getTarget());
    }
    return true;
  }
  m_needsPlan = m_pathPending = true;
  return true;
}

// Drops the goal but not the velocity, so a moving agent slows down over the next steps at its
// acceleration.
void NavAgent::resetPath() {
  m_hasDestination = m_hasPath = m_needsPlan = m_pathPending = false;
  m_pathStatus = NavPathStatus::Invalid;
  // The corridor shrinks to the polygon underfoot, which keeps the agent placed on the mesh.
  if (m_onMesh) m_corridor->path.reset(m_corridor->path.getFirstPoly(), ptr(m_position));
}

bool NavAgent::warp(Vec3 position) {
  if (!isFinite(position)) {
    core::logError("nav.nan", "%s: warp position is not finite", gameObject().name().c_str());
    return false;
  }
  DetourMesh* dm = currentMesh();
  if (!dm) {
    logNoMesh("warp");
    return false;
  }
  // On failure placeOnMesh() has already cleared m_onMesh. The object has not moved, so the next
  // step tries to place the agent where the object stands.
  if (!placeOnMesh(*dm, position - Vec3(0, m_desc.baseOffset, 0))) {
    core::logError("nav.warp_off_mesh", "%s: no navigation mesh near (%.2f, %.2f, %.2f)",
                   gameObject().name().c_str(), double(position.x), double(position.y), double(position.z));
    return false;
  }
  // Speed from before the jump must not carry on at the new place.
  m_velocity = m_desiredVelocity = Vec3(0);
  m_velocityOverridden = false;
  if (m_desc.updatePosition) writeObject();
  return true;
}

void NavAgent::setNextPosition(Vec3 position) {
  if (!isFinite(position)) {
    core::logError("nav.nan", "%s: next position is not finite", gameObject().name().c_str());
    return;
  }
  DetourMesh* dm = currentMesh();
  if (!dm || !m_onMesh) return;
  // The corridor slides toward the point and stops at the mesh border, so the position is read
  // back from it, not taken from the argument.
  if (m_corridor->path.movePosition(ptr(position - Vec3(0, m_desc.baseOffset, 0)), dm->query, &m_corridor->filter))
    m_position = vec(m_corridor->path.getPos());
}

// --- the navigation step --------------------------------------------------------------

void NavAgent::step(NavSystem& system, float dt) {
  DetourMesh* dm = currentMesh();
  if (!dm) {
    m_velocity = m_desiredVelocity = Vec3(0);
    return;
  }

  // Where the body is: placed on the mesh, following game code that moved it.
  if (m_onMesh && m_desc.updatePosition) followObject(*dm);
  // This comes after followObject(), which can take the agent off the mesh when the object was
  // moved to a place without one.
  if (!m_onMesh) {
    const Vec3 feet = transform().position() - Vec3(0, m_desc.baseOffset, 0);
    if (!placeOnMesh(*dm, feet)) {
      if (!m_loggedUnplaced)
        core::logError("nav.agent_off_mesh", "%s stands at (%.2f, %.2f, %.2f), away from the navigation mesh",
                       gameObject().name().c_str(), double(feet.x), double(feet.y), double(feet.z));
      m_loggedUnplaced = true;
      m_velocity = m_desiredVelocity = Vec3(0);
      return;
    }
    m_loggedUnplaced = false;
  }

  // Plan, steer, move.
  if (m_needsPlan) plan(*dm);
  m_desiredVelocity = steer(*dm, system);
  // With dt at 0 the agent still plans and steers, but it does not move and a velocity override
  // waits for the next step.
  if (dt > 0.0f) {
    // An override skips the acceleration limit and is used up by this one step.
    if (m_velocityOverridden) m_velocity = m_velocityOverride;
    else m_velocity = moveTowards(m_velocity, m_desiredVelocity, m_desc.acceleration * dt);
    m_velocityOverridden = false;
    move(*dm, dt);
    turn(dt);
  }
  if (m_desc.updatePosition) writeObject();
  // steer() measured from the position before the move. Measuring again makes remainingDistance()
  // match where the agent now stands.
  measureRemaining(*dm);
}

bool NavAgent::placeOnMesh(DetourMesh& dm, Vec3 feet) {
  Vec3 nearest;
  const dtPolyRef ref = detail::findNearest(dm, feet, kPlaceHalfExtents, m_corridor->filter, nearest);
  if (!ref) {
    // The corridor and m_position keep their old values here, so m_onMesh must be checked before
    // they are trusted.
    m_onMesh = false;
    return false;
  }
  m_corridor->path.reset(ref, ptr(nearest));
  m_position = nearest;
  m_onMesh = true;
  // The reset left a corridor of one polygon, so any path is gone and a pending goal needs a new
  // plan.
  m_hasPath = false;
  if (m_hasDestination) m_needsPlan = m_pathPending = true;
  return true;
}

void NavAgent::followObject(DetourMesh& dm) {
  // The pose is still the one this agent wrote or saw last, so nobody else has moved the object.
  if (transform().poseVersion() == m_writtenPose) return;
  const Vec3 feet = transform().position() - Vec3(0, m_desc.baseOffset, 0);
  const Vec3 d = feet - m_position;
  // The limit is a squared length: feet within 0.0001 of the agent count as unmoved.
  if (glm::dot(d, d) < 1e-8f) return;
  // A shift of 0.8 sideways and 0.2 up is walked along the mesh, while 1.5 sideways places the
  // agent anew.
  if (glm::length(horizontal(d)) <= kFollowDistance && std::abs(d.y) <= kPlaceHalfExtents.y) {
    if (m_corridor->path.movePosition(ptr(feet), dm.query, &m_corridor->filter))
      m_position = vec(m_corridor->path.getPos());
  } else {
    placeOnMesh(dm, feet);
  }
}

void NavAgent::plan(DetourMesh& dm) {
  // The flags are cleared before the search, so a failed plan is not repeated every step. The goal
  // stays set with status Invalid and an infinite remaining distance until something asks for a
  // new plan.
  m_needsPlan = m_pathPending = false;
  m_hasPath = false;
  m_pathStatus = NavPathStatus::Invalid;
  dtPathCorridor& corridor = m_corridor->path;
  const dtQueryFilter& filter = m_corridor->filter;

  // The mesh may be new since the destination was accepted: look for it again.
  Vec3 goal;
  const dtPolyRef goalRef = detail::findNearest(dm, m_target, kDestinationHalfExtents, filter, goal);
  int count = 0;
  const dtStatus status =
      goalRef ? dm.query->findPath(corridor.getFirstPoly(), goalRef, ptr(m_position), ptr(goal), &filter,
                                   dm.pathScratch, &count, detail::kMaxPathPolys)
              : DT_FAILURE;
  if (dtStatusFailed(status) || count == 0) {
    // Back to the polygon underfoot, so no part of an earlier path is followed.
    corridor.reset(corridor.getFirstPoly(), ptr(m_position));
    return;
  }
  m_target = goal;
  m_targetRef = goalRef;
  // A path that stops short ends at the reachable point nearest the goal.
  Vec3 end = goal;
  const dtPolyRef last = dm.pathScratch[count - 1];
  // When the goal cannot be reached, findPath returns the way to the polygon it found closest to
  // it, so the last polygon differs from the goal's.
  if (last != goalRef) dm.query->closestPointOnPoly(last, ptr(goal), ptr(end), nullptr);
  corridor.setCorridor(ptr(end), dm.pathScratch, count);
  m_hasPath = true;
  // Detour can also flag a result as partial, so both tests must hold for Complete.
  m_pathStatus = last == goalRef && !dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavPathStatus::Complete
                                                                               : NavPathStatus::Partial;
}

// Adds up the legs from the agent through the corners ahead: a corner 3 away and another 4 beyond
// it give 7. findCorners returns at most kMaxCorners, so on a path with more turns the sum ends at
// the last one returned. The corners stay in the scratch buffers of the mesh, where steer() reads
// them.
int NavAgent::measureRemaining(DetourMesh& dm) {
  if (!m_hasPath) {
    m_remaining = m_hasDestination ? kInfinity : 0.0f;
    return 0;
  }
  const int n = m_corridor->path.findCorners(dm.cornerScratch, dm.cornerFlags, dm.cornerPolys, detail::kMaxCorners,
                                             dm.query, &m_corridor->filter);
  float length = 0.0f;
  Vec3 previous = m_position;
  for (int i = 0; i < n; ++i) {
    const Vec3 c = vec(dm.cornerScratch + 3 * i);
    length += glm::length(c - previous);
    previous = c;
  }
  m_remaining = length;
  return n;
}

Vec3 NavAgent::steer(DetourMesh& dm, NavSystem& system) {
  Vec3 desired(0);
  // This call fills cornerScratch and m_remaining, so it has to come before they are read below.
  const int corners = measureRemaining(dm);
  if (m_hasPath && !m_stopped && corners > 0 && m_remaining > m_desc.stoppingDistance) {
    const Vec3 next = vec(dm.cornerScratch);
    const Vec3 lookAhead = vec(dm.cornerScratch + 3 * std::min(1, corners - 1));
    const Vec3 to = horizontal(next - m_position);
    const float len = glm::length(to);
    // An agent right at the corner has no direction to normalize and gets no path speed in this
    // step.
    if (len > 1e-5f) {
      float speed = m_desc.speed;
      if (m_desc.autoBraking) {
        // The fastest speed from which the agent can still stop at the stopping distance.
        const float brake = m_remaining - m_desc.stoppingDistance;
        // From v * v = 2 * a * d: with an acceleration of 8 and 1 unit left to brake in, the speed
        // is at most 4.
        speed = std::min(speed, std::sqrt(2.0f * m_desc.acceleration * brake));
      }
      desired = to / len * speed;
    }
    // This may shorten the corridor after its corners were read, so the gain shows when they are
    // next measured. The floor of 0.1 lets an agent of radius 0 still look 3 units ahead.
    m_corridor->path.optimizePathVisibility(ptr(lookAhead), kOptimizeRadii * std::max(m_desc.radius, 0.1f), dm.query,
                                            &m_corridor->filter);
  }

  return avoid(system, desired);
}

Vec3 NavAgent::avoid(NavSystem& system, Vec3 desired) const {
  // Keep clear of agents that matter more (a lower priority number); equals share.
  // An agent overlapping this one pushes it away; one ahead on its line makes it
  // step aside early enough to pass.
  const float pathSpeed = glm::length(desired);
  const Vec3 heading = pathSpeed > 1e-4f ? desired / pathSpeed : Vec3(0);
  Vec3 push(0);
  for (NavAgent* other : system.agents()) {
    if (other == this || !other->m_onMesh) continue;
    const int mine = m_desc.avoidancePriority, theirs = other->m_desc.avoidancePriority;
    // Priority 50 yields fully to 20, 20 ignores 50, and two agents at 50 each take half.
    const float weight = theirs < mine ? 1.0f : (theirs == mine ? 0.5f : 0.0f);
    if (weight == 0.0f) continue;
    const Vec3 d3 = other->m_position - m_position;
    // Bodies that do not overlap in height, such as agents on different floors, do not disturb
    // each other. With heights of 1.8 each the limit is 1.8.
    if (std::abs(d3.y) > 0.5f * (m_desc.height + other->m_desc.height)) continue;
    const Vec3 d = horizontal(d3);
    const float range = m_desc.radius + other->m_desc.radius + kSeparationMargin;
    const float dist = glm::length(d);
    if (dist < range) {
      // Two agents on the same spot split along x, in the order they joined.
      const Vec3 away = dist > 1e-4f ? -d / dist : Vec3(m_serial < other->m_serial ? 1.0f : -1.0f, 0, 0);
      // The push grows evenly from 0 at the edge of the range: at half the range it is 0.5 times
      // the weight.
      push += away * ((range - dist) / range) * weight;
    }
    // Both speeds count, as the two may be closing head-on: a range of 0.65 with both at speed 3
    // looks 0.65 + 6 * 0.6 = 4.25 ahead.
    const float lookAhead = range + (m_desc.speed + glm::length(other->m_velocity)) * kAvoidanceSeconds;
    const float ahead = glm::dot(d, heading);
    if (pathSpeed > 1e-4f && ahead > 0.0f && dist < lookAhead) {
      const Vec3 offset = d - heading * ahead;  // where the other stands across this one's line
      const float across = glm::length(offset);
      if (across < range) {
        const Vec3 right(-heading.z, 0.0f, heading.x);
        const Vec3 side = across > 1e-3f ? -offset / across : (m_serial < other->m_serial ? right : -right);
        // The sidestep is strongest when the other agent is near and close to the line, and fades
        // to 0 at the look-ahead distance or when it stands a full range to the side.
        push += side * ((range - across) / range) * (1.0f - dist / lookAhead) * weight;
      }
    }
  }
  if (glm::dot(push, push) > 0.0f) {
    const float pushSpeed = std::max(m_desc.speed, kMinSeparationSpeed);
    desired += push * pushSpeed;
    const float len = glm::length(desired);
    // The push bends the course without adding speed: 3 from the path and 1.5 from the push in the
    // same direction are scaled back to 3.
    if (len > pushSpeed) desired *= pushSpeed / len;
  }
  return desired;
}

void NavAgent::move(DetourMesh& dm, float dt) {
  const Vec3 next = m_position + m_velocity * dt;
  // The corridor keeps the agent on the mesh, so at a border it can travel less than its velocity
  // says.
  if (m_corridor->path.movePosition(ptr(next), dm.query, &m_corridor->filter))
    m_position = vec(m_corridor->path.getPos());
}

void NavAgent::turn(float dt) {
  if (!m_desc.updateRotation) return;
  // Facing follows the desired velocity, not the actual one, so an override does not turn the
  // agent.
  const Vec3 dir = horizontal(m_desiredVelocity);
  // Below a speed of 0.01 the direction means little, and the agent keeps its facing.
  if (glm::dot(dir, dir) < 1e-4f) return;
  const Vec3 f = transform().rotation() * kVecForward;
  // Both signs are flipped so that facing along -z reads as a yaw of 0.
  const float current = std::atan2(-f.x, -f.z);
  const float wanted = std::atan2(-dir.x, -dir.z);
  const float maxStep = m_desc.angularSpeed * kDegToRad * dt;
  // Wrapping picks the short way round: from 3.0 to -3.0 the difference of -6.0 becomes about
  // 0.28. At 120 degrees a second and a dt of 0.02 the turn is at most 2.4 degrees.
  const float yaw = current + std::clamp(wrapPi(wanted - current), -maxStep, maxStep);
  // The rotation is rebuilt from yaw alone, so any pitch or roll the object had is lost.
  transform().setRotation(glm::angleAxis(yaw, kVecUp));
}

void NavAgent::writeObject() {
  const Vec3 p = m_position + Vec3(0, m_desc.baseOffset, 0);
  if (transform().position() != p) transform().setPosition(p);
  // Read last, so it also covers the rotation set by turn() in this step, and followObject()
  // reacts only to later changes.
  m_writtenPose = transform().poseVersion();
}

}  // namespace engine::nav
