#pragma once
// Checked references: an index and a generation that read as empty once the object
// is destroyed. Behaviours keep these, never raw pointers to other objects.

#include <cstdint>

namespace engine::scene {

class World;
class GameObject;

struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(World* world, ObjectId id) : m_world(world), m_id(id) {}
  /// Refers to `object`, or is empty for a null pointer.
  ObjectRef(GameObject* object);  // NOLINT: implicit on purpose, a reference from an object
  ObjectRef(GameObject& object) : ObjectRef(&object) {}

  /// @return the object, or null once it was destroyed (or for an empty reference).
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return m_id; }
  void reset() { *this = ObjectRef(); }
  bool operator==(const ObjectRef& o) const { return m_world == o.m_world && m_id == o.m_id; }

 private:
  World* m_world = nullptr;
  ObjectId m_id;
};

/// A checked reference to a component: empty once its object is destroyed.
/// Components live exactly as long as their object.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component);  // NOLINT: implicit, like ObjectRef
  T* get() const { return m_object.get() ? m_component : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = ComponentRef(); }

 private:
  ObjectRef m_object;
  T* m_component = nullptr;
};

}  // namespace engine::scene
