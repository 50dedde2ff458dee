/*
 * Keeps the activity of an object and its subtree in step with the active flags. An object counts
 * as active when its own flag and those of all its ancestors are set, which is computed by walking
 * up the transforms. A change compares that value before and after, then passes down the tree,
 * waking components the first time and updating their liveness.
 */
#include "engine/scene/game_object.h"

#include "engine/core/check.h"
#include "engine/scene/world.h"

namespace engine::scene {

ObjectRef::ObjectRef(GameObject* object)
    : m_world(object ? &object->world() : nullptr), m_id(object ? object->id() : ObjectId{}) {}

GameObject* ObjectRef::get() const { return m_world ? m_world->object(m_id) : nullptr; }

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : m_world(world), m_id(id), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  if (!ENGINE_CHECK(layer >= 0 && layer < 32)) return;
  if (layer != m_layer) m_transform.noteChange();
  m_layer = layer;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &m_transform; t; t = t->parent())
    if (!t->gameObject().m_activeSelf) return false;
  return true;
}

bool GameObject::survivesSceneLoad() const {
  const Transform* t = &m_transform;
  while (t->parent()) t = t->parent();
  return t->gameObject().m_survives;
}

void GameObject::setActive(bool active) {
  if (m_activeSelf == active) return;
  // Must be read before the flag changes: under a hidden parent it is false both before and after,
  // and nothing further happens.
  bool was = activeInHierarchy();
  m_activeSelf = active;
  m_world.noteHierarchyChange();
  hierarchyActivityChanged(was);
}

void GameObject::hierarchyActivityChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  applyActivity(now);
}

void GameObject::applyActivity(bool nowActive) {
  if (m_pendingWake || m_destroyPending) return;  // the wake step (or destruction) handles it
  if (nowActive && !m_awoken) {
    m_awoken = true;
    // Components may add components in awake: index, not iterator.
    for (size_t i = 0; i < m_components.size(); ++i) {
      Component& c = *m_components[i];
      // A component added by another's awake has already been woken by attach, since m_awoken is
      // set above; this test keeps the loop from waking it twice.
      if (!c.m_awoken) {
        c.m_awoken = true;
        c.awake();
      }
    }
  }
  if (!nowActive) {
    for (auto& c : m_components)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) m_world.scheduler().stopAllOf(b);
  }
  for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->updateLive();
  // Children whose own flag is set follow; copy since callbacks may reparent.
  for (size_t i = 0; i < m_transform.children().size(); ++i) {
    GameObject& child = m_transform.child(int(i))->gameObject();
    // A child hidden by its own flag stays hidden, and so does all below it, so the walk stops
    // there.
    if (child.m_activeSelf) child.applyActivity(nowActive);
  }
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t hooks) {
  c->m_owner = this;
  Component& ref = *c;
  m_components.push_back(std::move(c));
  m_world.componentAttached(ref, hooks);
  // On an object that has not woken yet, awake is left to the object's own first activation.
  if (m_awoken && !m_destroyPending && activeInHierarchy()) {
    ref.m_awoken = true;
    ref.awake();
    ref.updateLive();
  }
}

}  // namespace engine::scene
