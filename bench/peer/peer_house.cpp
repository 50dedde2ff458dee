/*
 * Turns a JSON description of a house into a plain data struct, then turns that struct into scene
 * objects with colliders, navigation geometry, lights and two moving characters. Loading must
 * succeed before building, because the walking code indexes the waypoint list without checking
 * that it has entries. The player moves in the fixed step and casts its rays in the frame update,
 * while the enemy plans, moves and looks within one frame update. Both characters read their
 * tuning from the shared house struct and add to one shared set of counters, which the caller can
 * compare before and after a run.
 */
#include "bench/peer/peer_house.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"

namespace tiptoe::peer {
namespace {

using namespace engine;
using json = nlohmann::json;

// The file's layers as ours: world, player, props, enemy, trigger.
constexpr int kWorldLayer = 0, kPlayerLayer = 11, kPropLayer = 12, kEnemyLayer = 13;
// Volumes sit on a layer that none of the ray masks used below (5, 1 and 3) include, so they never
// count as ray hits.
constexpr int kTriggerLayer = physics::kIgnoreRaycastLayer;

// Translates bit by bit, because the layer numbers differ: file mask 5 (world and props) becomes
// bits 0 and 12, which is 4097. Bits above 16 are dropped.
uint32_t layerMask(int fileMask) {
  uint32_t m = 0;
  if (fileMask & 1) m |= 1u << kWorldLayer;
  if (fileMask & 2) m |= 1u << kPlayerLayer;
  if (fileMask & 4) m |= 1u << kPropLayer;
  if (fileMask & 8) m |= 1u << kEnemyLayer;
  if (fileMask & 16) m |= 1u << kTriggerLayer;
  return m;
}

// Throws when the array has fewer than three entries or one is not a number; loadPeerHouse catches
// that and reports it. Further entries are ignored.
Vec3 vec(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

/// Counts volume entries.
class Volume : public scene::Behaviour {
 public:
  explicit Volume(PeerStats& s) : m_stats(s) {}
  void onTriggerEnter(scene::GameObject&) override { ++m_stats.triggerEnters; }

 private:
  PeerStats& m_stats;
};

/// Walks the waypoint loop: one controller move per physics step along the level
/// direction to the next waypoint, with gravity; three rays a frame.
class Walker : public scene::Behaviour {
 public:
  Walker(const PeerHouse& h, PeerStats& s) : m_house(h), m_stats(s) {}
  // buildPeerHouse adds the controller before this component, so the lookup finds it.
  void awake() override { m_cc = gameObject().getComponent<physics::CharacterController>(); }
  void fixedUpdate() override {
    const float dt = world().clock().fixedDeltaTime();
    Vec3 pos = transform().position();
    Vec3 target = m_house.waypoints[m_next];
    Vec3 flat(target.x - pos.x, 0, target.z - pos.z);
    // Distance is measured in the XZ plane only, so a waypoint's height does not matter for
    // reaching it. At most one waypoint is passed per step, and the modulo closes the loop: after
    // the last index comes 0.
    if (glm::length(flat) < m_house.reachXZ) {
      m_next = (m_next + 1) % m_house.waypoints.size();
      ++m_stats.waypointsReached;
      // Retarget at once, so that this step already heads for the new waypoint.
      target = m_house.waypoints[m_next];
      flat = Vec3(target.x - pos.x, 0, target.z - pos.z);
    }
    // Directly over the target the direction has no length and normalizing it would give NaN, so
    // the last facing is kept.
    m_facing = glm::length(flat) > 1e-4f ? glm::normalize(flat) : m_facing;
    // On the ground a constant 1 m/s downward keeps the capsule pressed to the floor. In the air
    // the speed builds up: with gravity 9.8 and dt 0.02, -1 becomes -1.196 after one step.
    m_fall = m_cc->isGrounded() ? -1.0f : m_fall - m_house.gravity * dt;
    m_cc->move(m_facing * m_house.playerSpeed * dt + Vec3(0, m_fall * dt, 0));
  }
  // Loose things in the way are pushed along the walk, as a body of infinite inertia
  // pushes them in the engines the file was made for.
  void onControllerColliderHit(const scene::ControllerHit& hit) override {
    auto* body = dynamic_cast<physics::Rigidbody*>(hit.body);
    // Skips hits on anything that is not a Rigidbody, and hits made while moving downward, such as
    // landing on a prop.
    if (!body || hit.moveDirection.y < -0.3f) return;
    const Vec3 push(hit.moveDirection.x, 0, hit.moveDirection.z);
    // The velocity is set, not added, so repeated hits do not build up speed. The push has no y
    // part, so the body's vertical speed becomes zero too.
    body->setVelocity(push * m_house.playerSpeed);
  }
  void update() override {
    auto& physics = *world().service<physics::PhysicsWorld>();
    const Vec3 pos = transform().position();
    const Vec3 eye = pos + Vec3(0, m_house.eyeOffset, 0);
    const Vec3 side(m_facing.z, 0, -m_facing.x);  // facing turned +90 degrees about +Y
    // has_value() adds 0 or 1, so raysHit grows by at most three per update.
    m_stats.raysHit += physics.raycast(eye, m_facing, 2.5f, layerMask(5)).has_value();
    m_stats.raysHit += physics.raycast(pos, {0, -1, 0}, 2.8f, layerMask(1)).has_value();
    m_stats.raysHit += physics.raycast(eye, side, 2.6f, layerMask(1)).has_value();
  }

 private:
  const PeerHouse& m_house;
  PeerStats& m_stats;
  physics::CharacterController* m_cc = nullptr;
  size_t m_next = 0;
  // Starts as a unit vector so that the rays have a direction even before the first physics step.
  Vec3 m_facing{1, 0, 0};
  float m_fall = 0;
};

/// Plans a path from its feet to the player's every frame, walks its first leg, and
/// looks at the player with two rays.
class Chaser : public scene::Behaviour {
 public:
  Chaser(const PeerHouse& h, PeerStats& s, scene::ObjectRef player) : m_house(h), m_stats(s), m_player(player) {}
  void awake() override { m_cc = gameObject().getComponent<physics::CharacterController>(); }
  void update() override {
    scene::GameObject* player = m_player.get();
    // Without a player the whole update is skipped, gravity included.
    if (!player) return;
    auto& nav = *world().service<nav::NavSystem>();
    auto& physics = *world().service<physics::PhysicsWorld>();
    const Vec3 pos = transform().position();
    const Vec3 target = player->transform().position();
    // Positions are capsule centres; 0.9 is half the default height of 1.8 and brings the path's
    // ends down to floor level.
    const Vec3 feet = pos - Vec3(0, 0.9f, 0);
    const nav::NavPathResult path = nav.findPath(feet, target - Vec3(0, 0.9f, 0), nav::kAllAreas, m_corners);
    ++m_stats.pathsPlanned;
    const float dt = world().clock().deltaTime();
    Vec3 step(0);
    // Any status but Invalid counts as found. Corner 0 is the start, so a leg to walk needs at
    // least two corners.
    if (path.status != nav::NavPathStatus::Invalid && path.cornerCount >= 2) {
      ++m_stats.pathsFound;
      Vec3 leg = m_corners[1] - feet;
      leg.y = 0;
      if (glm::length(leg) > 1e-3f) {
        m_facing = glm::normalize(leg);
        // The step is capped at the leg's length so that the enemy does not overshoot the corner.
        // At speed 2.4 and a 1/60 s frame it is at most 0.04.
        step = m_facing * std::min(m_house.enemySpeed * dt, glm::length(leg));
      }
    }
    m_fall = m_cc->isGrounded() ? -1.0f : m_fall - m_house.gravity * dt;
    m_cc->move(step + Vec3(0, m_fall * dt, 0));

    // pos was copied before the move, so the rays start where the enemy stood at the beginning of
    // the frame but use the new facing.
    const Vec3 eye = pos + Vec3(0, m_house.eyeOffset, 0);
    for (float up : {0.7f, 0.2f}) {
      const Vec3 to = target + Vec3(0, up, 0) - eye;
      const float d = glm::length(to);
      if (d < 1e-4f) continue;
      const Vec3 dir = to / d;
      // Mask 3 is world and player: walls block the view, loose props do not. The ray is exactly
      // as long as the distance to the aimed point.
      auto hit = physics.raycast(eye, dir, d, layerMask(3));
      // Both vectors have unit length, so the dot product is the cosine of the angle between them:
      // a viewConeCos of 0.5 accepts up to 60 degrees either side. A frame can add two sightings,
      // one per ray.
      const bool seesPlayer = hit && &hit->collider->gameObject() == player && glm::dot(dir, m_facing) >= m_house.viewConeCos;
      m_stats.sightings += seesPlayer;
    }
  }

 private:
  const PeerHouse& m_house;
  PeerStats& m_stats;
  scene::ObjectRef m_player;
  physics::CharacterController* m_cc = nullptr;
  // Corner buffer reused by each query, so the path needs no new storage per frame.
  std::array<Vec3, 64> m_corners{};
  Vec3 m_facing{1, 0, 0};
  float m_fall = 0;
};

}  // namespace

// Appends to the lists in h without clearing them, so pass a fresh PeerHouse. After a failure h
// may be partly filled.
bool loadPeerHouse(const std::string& path, PeerHouse& h, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  // Malformed JSON, a missing key read with at() and a wrong type all throw, and end up as one
  // error message with the path in front.
  try {
    const json j = json::parse(in);
    for (const json& b : j.at("static_boxes"))
      h.staticBoxes.push_back({vec(b.at("center")), vec(b.at("size")), vec(b.at("rotation_deg"))});
    for (const json& b : j.at("rigid_props")) {
      if (b.contains("sphere_radius"))
        h.props.push_back({vec(b.at("position")), Vec3(0), Vec3(0), b.at("sphere_radius").get<float>()});
      else
        h.props.push_back({vec(b.at("position")), vec(b.at("box_size")), Vec3(0)});
      // Exactly one mass per prop, whichever shape it has, keeps propMass index for index with
      // props; buildPeerHouse relies on that.
      h.propMass.push_back(b.at("mass").get<float>());
    }
    for (const json& t : j.at("triggers")) h.triggers.push_back({vec(t.at("center")), vec(t.at("size")), Vec3(0)});
    for (const json& l : j.at("lights")) {
      PeerHouse::Light light;
      light.directional = l.at("type").get<std::string>() == "directional";
      if (l.contains("position")) light.position = vec(l.at("position"));
      if (l.contains("rotation_deg")) light.rotationDegrees = vec(l.at("rotation_deg"));
      light.energy = l.value("energy", 1.0f);
      light.range = l.value("range", 5.0f);
      h.lights.push_back(light);
    }
    const json& p = j.at("player");
    h.playerStart = vec(p.at("start"));
    h.playerRadius = p.at("capsule_radius").get<float>();
    // The file gives only the cylinder between the caps, while ours is the full height: 1.2 with
    // radius 0.3 gives 1.8.
    h.playerHeight = p.at("capsule_cylinder_height").get<float>() + 2 * h.playerRadius;
    h.playerSpeed = p.at("speed").get<float>();
    h.gravity = p.at("gravity").get<float>();
    h.eyeOffset = p.at("eye_offset_y").get<float>();
    h.reachXZ = p.at("waypoint_reach_xz").get<float>();
    for (const json& w : p.at("waypoints")) h.waypoints.push_back(vec(w));
    const json& e = j.at("enemy");
    h.enemyStart = vec(e.at("start"));
    h.enemySpeed = e.at("speed").get<float>();
    h.viewConeCos = e.at("view_cone_cos").get<float>();
    h.catchDistance = e.at("catch_distance").get<float>();
    // The bake parameters, in our units: region sizes are cells across (squared for
    // an area), the edge length is in metres.
    const json& bake = j.at("navmesh").at("bake_params");
    const float cell = bake.at("cell/size").get<float>();
    h.nav.cellSize = cell;
    h.nav.cellHeight = bake.at("cell/height").get<float>();
    h.nav.agentHeight = bake.at("agent/height").get<float>();
    h.nav.agentRadius = bake.at("agent/radius").get<float>();
    h.nav.agentMaxClimb = bake.at("agent/max_climb").get<float>();
    h.nav.agentMaxSlope = bake.at("agent/max_slope").get<float>();
    const float minSize = bake.at("region/min_size").get<float>(), mergeSize = bake.at("region/merge_size").get<float>();
    // For example, a size of 8 cells at cell size 0.1 is 0.8 m across, so 0.64 square metres.
    h.nav.minRegionArea = minSize * minSize * cell * cell;
    h.nav.mergeRegionArea = mergeSize * mergeSize * cell * cell;
    h.nav.maxEdgeLength = bake.at("edge/max_length").get<float>();
    h.nav.maxSimplificationError = bake.at("edge/max_error").get<float>();
  } catch (const std::exception& ex) {
    error = path + ": " + ex.what();
    return false;
  }
  // Walker indexes the list and takes a remainder by its size, so an empty one must be refused
  // here.
  if (h.waypoints.empty()) {
    error = path + ": no waypoints";
    return false;
  }
  return true;
}

// The walker and the chaser keep a reference to h, so the house, like stats, must outlive the
// objects built here.
void buildPeerHouse(scene::World& world, const PeerHouse& h, PeerStats& stats) {
  for (const PeerBox& b : h.staticBoxes) {
    scene::GameObject& o = world.createObject("Box");
    o.setLayer(kWorldLayer);
    o.transform().setPositionAndRotation(b.center, quatFromEulerDegrees(b.rotationDegrees));
    o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = b.size});
    // The same size goes to the collider and the navigation geometry, so paths are planned around
    // the shapes the capsules collide with. Props get no such geometry, so the planner does not
    // know about them.
    o.addComponent<nav::NavGeometry>(nav::NavGeometryDesc{.size = b.size});
  }
  for (size_t i = 0; i < h.props.size(); ++i) {
    scene::GameObject& o = world.createObject("Prop");
    o.setLayer(kPropLayer);
    o.transform().setPosition(h.props[i].center);
    o.addComponent<physics::Rigidbody>(physics::RigidbodyDesc{.mass = h.propMass[i]});
    // A radius above zero marks a ball; the loader leaves it at 0 for boxes.
    if (h.props[i].sphereRadius > 0)
      o.addComponent<physics::SphereCollider>(physics::SphereColliderDesc{.radius = h.props[i].sphereRadius});
    else
      o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = h.props[i].size});
  }
  for (const PeerBox& t : h.triggers) {
    scene::GameObject& o = world.createObject("Volume");
    o.setLayer(kTriggerLayer);
    o.transform().setPosition(t.center);
    o.addComponent<physics::BoxCollider>(physics::BoxColliderDesc{.size = t.size, .isTrigger = true});
    o.addComponent<Volume>(stats);
  }
  for (const PeerHouse::Light& l : h.lights) {
    scene::GameObject& o = world.createObject("Light");
    o.transform().setPositionAndRotation(l.position, quatFromEulerDegrees(l.rotationDegrees));
    o.addComponent<render::Light>(render::LightDesc{
        .type = l.directional ? render::LightType::Directional : render::LightType::Point, .intensity = l.energy, .range = l.range});
  }
  // Player and enemy share this capsule, so the feet and eye offsets fit both alike.
  const physics::CharacterControllerDesc capsule{
      .radius = h.playerRadius, .height = h.playerHeight, .stepOffset = 0.3f, .slopeLimit = 46.0f};
  scene::GameObject& player = world.createObject("Player");
  player.setLayer(kPlayerLayer);
  player.transform().setPosition(h.playerStart);
  player.addComponent<physics::CharacterController>(capsule);
  player.addComponent<Walker>(h, stats);
  scene::GameObject& enemy = world.createObject("Enemy");
  enemy.setLayer(kEnemyLayer);
  enemy.transform().setPosition(h.enemyStart);
  enemy.addComponent<physics::CharacterController>(capsule);
  // The player must exist by now, since the chaser takes a reference to it.
  enemy.addComponent<Chaser>(h, stats, player.ref());
}

}  // namespace tiptoe::peer
