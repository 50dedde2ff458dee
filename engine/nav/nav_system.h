#pragma once
// The navigation system and service: builds the level's mesh from the NavGeometry of
// a new scene, drops it when the scene goes, and moves every live NavAgent once per
// frame in the animate stage (after the behaviours' frame steps and timed calls).
// The app adds it with world.addSystem(&nav) and world.setService<NavSystem>(&nav).

#include <span>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/system.h"

namespace engine::scene {
class World;
}

namespace engine::nav {

class NavAgent;

class NavSystem : public scene::System {
 public:
  explicit NavSystem(const NavMeshSettings& settings = {});
  ~NavSystem() override;

  const NavMeshSettings& settings() const { return m_settings; }
  /// Used by the next build.
  void setSettings(const NavMeshSettings& settings) { m_settings = settings; }
  /// Where baked meshes are kept between runs (null: baked every time).
  void setCache(const core::CacheFolder* cache) { m_cache = cache; }

  /// Builds the mesh from `input` and logs the time it took. On failure the mesh is
  /// empty (and the failure logged); agents then stand still.
  bool build(const NavMeshBuildInput& input);
  /// Builds from every enabled NavGeometry on an active object of the world. A world
  /// without any leaves the mesh empty and returns false without an error.
  bool buildFromWorld(scene::World& world);
  /// Appends every enabled NavGeometry on an active object, at its world pose.
  static void gatherGeometry(const scene::World& world, NavMeshBuildInput& out);
  void clear() { m_mesh.clear(); }

  const NavMesh& mesh() const { return m_mesh; }
  bool hasMesh() const { return m_mesh.valid(); }
  /// The last build was read from the cache instead of baked.
  bool lastBuildFromCache() const { return m_mesh.builtFromCache(); }
  /// Wall-clock time of the last build, milliseconds.
  double lastBuildMilliseconds() const { return m_lastBuildMs; }

  /// See NavMesh::samplePosition: (d, min(d, 1), d) search box, nothing beyond d.
  bool samplePosition(Vec3 point, float maxDistance, uint32_t areaMask, NavMeshHit& hit) const {
    return m_mesh.samplePosition(point, maxDistance, areaMask, hit);
  }
  NavPathResult findPath(Vec3 from, Vec3 to, uint32_t areaMask, std::span<Vec3> corners) const {
    return m_mesh.findPath(from, to, areaMask, corners);
  }
  bool hasClearPath(Vec3 from, Vec3 to, uint32_t areaMask) const { return m_mesh.hasClearPath(from, to, areaMask); }

  /// Live agents, in the order they went live (the order they move in).
  std::span<NavAgent* const> agents() const { return m_agents; }

  void sceneBuilt(scene::World& world) override;
  void sceneUnloaded(scene::World& world) override;
  void animate(scene::World& world, float frameSeconds) override;

 private:
  friend class NavAgent;
  void addAgent(NavAgent& agent);
  void removeAgent(NavAgent& agent);

  NavMeshSettings m_settings;
  const core::CacheFolder* m_cache = nullptr;
  NavMesh m_mesh;
  NavMeshBuildInput m_input;  // kept so rebuilding a level of the same size does not allocate
  std::vector<NavAgent*> m_agents;
  double m_lastBuildMs = 0.0;
  uint32_t m_nextSerial = 0;
};

}  // namespace engine::nav
