#pragma once
// The reference house of peer-house.json built on our engine, with the workload the
// file describes: a player walking its waypoint loop through both floors (a controller
// move per physics step, three rays a frame) and an enemy that plans a path to the
// player's feet every frame, walks it, and casts two sight rays at the player.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/scene/world.h"

namespace tiptoe::peer {

struct PeerBox {
  engine::Vec3 center{0}, size{1}, rotationDegrees{0};
  float sphereRadius = 0;  ///< a ball instead of a box
};

struct PeerHouse {
  std::vector<PeerBox> staticBoxes;
  std::vector<PeerBox> props;  ///< loose boxes and balls
  std::vector<float> propMass;
  std::vector<PeerBox> triggers;
  struct Light {
    bool directional = false;
    engine::Vec3 position{0}, rotationDegrees{0};
    float energy = 1, range = 5;
  };
  std::vector<Light> lights;
  engine::Vec3 playerStart{0}, enemyStart{0};
  float playerRadius = 0.3f, playerHeight = 1.8f, playerSpeed = 3, gravity = 9.8f, eyeOffset = 0.7f;
  float reachXZ = 0.25f, enemySpeed = 2.4f, viewConeCos = 0.5f, catchDistance = 0.9f;
  std::vector<engine::Vec3> waypoints;
  engine::nav::NavMeshSettings nav;
};

/// Reads the file; @return false with `error` set when it cannot be read.
bool loadPeerHouse(const std::string& path, PeerHouse& out, std::string& error);

/// What the workload counts, so a run can show it did the work.
struct PeerStats {
  int waypointsReached = 0;
  int pathsPlanned = 0;
  int pathsFound = 0;
  int raysHit = 0;
  int sightings = 0;
  int triggerEnters = 0;
};

/// Builds the house into the scene being built; `stats` must outlive the scene.
void buildPeerHouse(engine::scene::World& world, const PeerHouse& house, PeerStats& stats);

}  // namespace tiptoe::peer
