#include "engine/nav/nav_system.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_geometry.h"
#include "engine/scene/world.h"

namespace engine::nav {

NavSystem::NavSystem(const NavMeshSettings& settings) : m_settings(settings) { m_agents.reserve(64); }

NavSystem::~NavSystem() {
  // Agents that outlive the system must not call back into it.
  for (NavAgent* a : m_agents) a->m_system = nullptr;
}

bool NavSystem::build(const NavMeshBuildInput& input) {
  const auto started = std::chrono::steady_clock::now();
  const bool ok = m_mesh.build(input, m_settings, m_cache);
  m_lastBuildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (ok)
    core::logInfo("nav.built", "navigation mesh of %d polygons from %d triangles in %.1f ms%s", m_mesh.polygonCount(),
                  input.triangleCount(), m_lastBuildMs, m_mesh.builtFromCache() ? " (from the cache)" : "");
  return ok;
}

void NavSystem::gatherGeometry(const scene::World& world, NavMeshBuildInput& out) {
  for (scene::GameObject* o : world.objects()) {
    if (!o || o->isDestroyed() || !o->activeInHierarchy()) continue;
    // The scene has not woken yet when it is built, so "live" is not known: go by flags.
    for (const auto& c : o->components())
      if (auto* g = dynamic_cast<const NavGeometry*>(c.get()); g && g->enabled()) g->appendTo(out);
  }
}

bool NavSystem::buildFromWorld(scene::World& world) {
  m_input.clear();
  gatherGeometry(world, m_input);
  if (m_input.empty()) {
    m_mesh.clear();
    core::logInfo("nav.no_geometry", "scene '%s' has no navigation geometry", world.activeSceneName().c_str());
    return false;
  }
  return build(m_input);
}

void NavSystem::sceneBuilt(scene::World& world) { buildFromWorld(world); }

void NavSystem::sceneUnloaded(scene::World&) { m_mesh.clear(); }

void NavSystem::animate(scene::World&, float frameSeconds) {
  // Agents do not join or leave while they step (they only move themselves).
  for (size_t i = 0; i < m_agents.size(); ++i) m_agents[i]->step(*this, frameSeconds);
}

void NavSystem::addAgent(NavAgent& agent) {
  if (std::find(m_agents.begin(), m_agents.end(), &agent) != m_agents.end()) return;
  agent.m_serial = m_nextSerial++;
  m_agents.push_back(&agent);
}

void NavSystem::removeAgent(NavAgent& agent) { std::erase(m_agents, &agent); }

}  // namespace engine::nav
