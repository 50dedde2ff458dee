#pragma once
// An object of a scene: name, tag, layer, active flag, transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/transform.h"

namespace engine::scene {

class Behaviour;
class World;

/// The per-step hooks of a behaviour that the world calls on every live one.
enum BehaviourHook : uint8_t {
  kHookFixedUpdate = 1,
  kHookUpdate = 2,
  kHookLateUpdate = 4,
  kHookGui = 8,
  kAllHooks = 15,
};

namespace detail {
// A hook that T (or a class between it and Behaviour) overrides names a member of
// that class; one it leaves alone is still Behaviour's own, empty one. Anything
// that cannot be told apart counts as overridden.
template <class T, class Member>
constexpr bool leftAlone(Member) {
  return std::is_same_v<Member, void (Behaviour::*)()>;
}
template <class T>
constexpr uint8_t hooksOf() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    uint8_t hooks = 0;
    if constexpr (requires { &T::fixedUpdate; }) hooks |= leftAlone<T>(&T::fixedUpdate) ? 0 : kHookFixedUpdate;
    else hooks |= kHookFixedUpdate;
    if constexpr (requires { &T::update; }) hooks |= leftAlone<T>(&T::update) ? 0 : kHookUpdate;
    else hooks |= kHookUpdate;
    if constexpr (requires { &T::lateUpdate; }) hooks |= leftAlone<T>(&T::lateUpdate) ? 0 : kHookLateUpdate;
    else hooks |= kHookLateUpdate;
    if constexpr (requires { &T::onGUI; }) hooks |= leftAlone<T>(&T::onGUI) ? 0 : kHookGui;
    else hooks |= kHookGui;
    return hooks;
  }
}
}  // namespace detail

class GameObject {
 public:
  GameObject(World& world, ObjectId id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return m_world; }
  ObjectId id() const { return m_id; }
  ObjectRef ref() { return ObjectRef(&m_world, m_id); }

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag) { m_tag = std::move(tag); }
  bool compareTag(std::string_view tag) const { return m_tag == tag; }
  /// Layer 0-31; out-of-range values are a caller's bug and leave the layer as it was.
  int layer() const { return m_layer; }
  void setLayer(int layer);

  /// The object's own flag; hiding a parent hides its children whatever theirs says.
  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const;
  /// Showing runs awake (first time) and onEnable of its live components; hiding runs
  /// onDisable, ends the timed sequences of its behaviours and leaves trigger volumes.
  void setActive(bool active);

  /// Kept through scene loads (only meaningful for root objects; children follow).
  void setSurvivesSceneLoad(bool survives) { m_survives = survives; }
  bool survivesSceneLoad() const;

  bool isDestroyed() const { return m_destroyPending; }

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  /// Adds a component built from `args`. On an object that already woke, the new
  /// component wakes (and enables) at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), detail::hooksOf<T>());
    return ref;
  }

  /// The first component of type T (or derived), or null.
  template <class T>
  T* getComponent() const {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// Searches this object, then its children depth first; hidden children only when
  /// includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : m_transform.children()) {
      GameObject& o = c->gameObject();
      if (!includeInactive && !o.activeSelf()) continue;
      if (auto* t = o.getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : m_transform.children()) {
      GameObject& o = c->gameObject();
      if (!includeInactive && !o.activeSelf()) continue;
      o.getComponentsInChildren<T>(out, includeInactive);
    }
  }
  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &m_transform; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class World;
  friend class Transform;
  /// `hooks`: the BehaviourHook bits a behaviour overrides (all when unsure).
  void attach(std::unique_ptr<Component> c, uint8_t hooks = kAllHooks);
  /// Re-evaluates liveness of this subtree after a change that may have flipped
  /// activeInHierarchy; `wasActive` is the value before the change.
  void hierarchyActivityChanged(bool wasActive);
  void applyActivity(bool nowActive);

  World& m_world;
  ObjectId m_id;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_survives = false;
  bool m_awoken = false;       // components woke (object was active in a built scene)
  bool m_pendingWake = true;   // built but not yet handed to the world's wake step
  bool m_destroyPending = false;
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
};

/// Shows or hides the referenced object; nothing when it is gone.
inline void setShown(const ObjectRef& ref, bool shown) {
  if (GameObject* o = ref.get()) o->setActive(shown);
}

template <class T>
ComponentRef<T>::ComponentRef(T* component)
    : m_object(component ? ObjectRef(&component->gameObject()) : ObjectRef()), m_component(component) {}

}  // namespace engine::scene
