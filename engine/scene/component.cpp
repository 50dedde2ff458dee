/*
 * Turns changes of a component's state into onEnable and onDisable calls, made only when the
 * combined live state flips.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::scene {

Transform& Component::transform() const { return m_owner->transform(); }
World& Component::world() const { return m_owner->world(); }

void Component::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  updateLive();
}

void Component::updateLive() {
  bool live = m_enabled && !m_destroyed && m_awoken && m_owner->activeInHierarchy();
  if (live == m_live) return;
  // Stored before the hooks run, so isActiveAndEnabled() already gives the new state inside them.
  m_live = live;
  m_owner->world().noteHierarchyChange();
  if (live) onEnable();
  else onDisable();
  m_owner->world().liveChanged(*this);
}

}  // namespace engine::scene
