#pragma once
// Components are the parts of an object. A component is "live" while it is enabled
// and its object is active in the hierarchy; the world calls onEnable and onDisable
// on each change of that. Engine parts (colliders, bodies, cameras) use these hooks to
// join and leave their systems; game code derives from Behaviour instead.

#include <string_view>

namespace engine::scene {

class GameObject;
class Transform;
class World;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *m_owner; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return m_live; }

 protected:
  Component() = default;
  /// Once, when the object is first active in the hierarchy (even if disabled).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  /// Once, when the object is destroyed (after onDisable when it was live).
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  void updateLive();

  GameObject* m_owner = nullptr;
  bool m_enabled = true;
  bool m_live = false;
  bool m_awoken = false;
  bool m_destroyed = false;
};

}  // namespace engine::scene
