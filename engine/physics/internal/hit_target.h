#pragma once
// Inside engine/physics only: from a Bullet object (and a compound child index) back
// to our collider, body and game object.

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine::physics {

struct HitTarget {
  scene::Component* collider = nullptr;
  Rigidbody* body = nullptr;
  scene::GameObject* object = nullptr;
};

/// Reads the friends-only parts of the components; see physics_world.cpp.
struct HitTargets {
  static HitTarget resolve(const btCollisionObject* o, int childIndex) {
    using namespace detail;
    const ObjectInfo* info = infoOf(o);
    if (!info || !info->component) return {};
    switch (info->kind) {
      case kKindStatic:
      case kKindTrigger: {
        // The body the world found for it when it last resolved its parts (every query
        // resolves them first): Collider::attachedRigidbody would look up the hierarchy
        // again, with a dynamic cast of every component on the way, for each hit.
        auto* c = static_cast<Collider*>(info->component);
        return {c, eventBody(*c), &c->gameObject()};
      }
      case kKindController: {
        auto* cc = static_cast<CharacterController*>(info->component);
        return {cc, nullptr, &cc->gameObject()};
      }
      default: {
        auto* rb = static_cast<Rigidbody*>(info->component);
        const auto& list = colliders(*rb);
        if (list.empty()) return {nullptr, rb, &rb->gameObject()};
        Collider* c = childIndex >= 0 && childIndex < int(list.size()) ? list[size_t(childIndex)] : list.front();
        return {c, rb, &c->gameObject()};
      }
    }
  }
  static const std::vector<Collider*>& colliders(const Rigidbody& rb);
  static Rigidbody* eventBody(const Collider& c);
};

/// Kinds that queries may hit.
inline bool queryable(uint8_t kind, bool triggers) {
  using namespace detail;
  if (kind == kKindTrigger) return triggers;
  return kind != kKindNone;
}

}  // namespace engine::physics
