#pragma once
// A tiny world with the physics system, builders for boxes and players, and
// behaviours that walk a controller and record what physics tells them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"

namespace tiptoe::test {

using namespace engine;
using namespace engine::physics;
using engine::scene::GameObject;
using engine::scene::World;

using Log = std::vector<std::string>;

/// Keeps the entries of `log` that start with `prefix`.
inline Log only(const Log& log, const std::string& prefix) {
  Log out;
  for (const auto& s : log)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

/// The player's capsule in these tests: the values that suit the house.
inline CharacterControllerDesc playerDesc(float stepOffset = 0.3f) {
  return {.radius = 0.3f, .height = 1.8f, .stepOffset = stepOffset, .slopeLimit = 45.0f, .skinWidth = 0.02f};
}

/// Writes trigger notifications as "<label>.enter.<other name>" / ".exit.".
class TriggerLog : public scene::Behaviour {
 public:
  TriggerLog(Log& log, std::string label) : m_log(log), m_label(std::move(label)) {}
  void onTriggerEnter(GameObject& other) override { m_log.push_back(m_label + ".enter." + other.name()); }
  void onTriggerExit(GameObject& other) override { m_log.push_back(m_label + ".exit." + other.name()); }

 private:
  Log& m_log;
  std::string m_label;
};

/// Walks the controller on its object each physics step the way the player does:
/// horizontal velocity, a push down onto the ground while grounded, gravity otherwise.
class Walker : public scene::Behaviour {
 public:
  struct Hit {
    scene::ObjectRef other;
    scene::Component* body;
    Vec3 normal;
    Vec3 point;
    CollisionFlags flagsOfMove;
  };
  Vec3 velocity{0};
  float jumpSpeed = 0;      ///< one-shot: taken on the next grounded step
  bool pushBodies = false;  ///< push what it walks into, as the player does
  CollisionFlags flags = CollisionFlags::None;
  CollisionFlags allFlags = CollisionFlags::None;  ///< every flag seen since the last clear
  std::vector<Hit> hits;

  void fixedUpdate() override {
    auto* cc = gameObject().getComponent<CharacterController>();
    const float dt = world().deltaTime();
    if (cc->isGrounded()) {
      m_vy = -10.0f;
      if (jumpSpeed > 0) m_vy = std::exchange(jumpSpeed, 0.0f);
    } else {
      m_vy += 2 * kGravity * dt;
    }
    flags = cc->move(Vec3(velocity.x, m_vy, velocity.z) * dt);
    allFlags |= flags;
  }
  void onControllerColliderHit(const scene::ControllerHit& h) override {
    hits.push_back({h.other->ref(), h.body, h.normal, h.point, flags});
    if (!pushBodies || flags == CollisionFlags::Below || !h.body) return;
    auto* rb = static_cast<Rigidbody*>(h.body);
    if (rb->isKinematic()) return;
    auto* cc = gameObject().getComponent<CharacterController>();
    rb->addForceAtPosition(cc->velocity() * 0.1f, h.point, ForceMode::Impulse);
  }
  bool hitObject(const GameObject& o) const {
    for (const Hit& h : hits)
      if (h.other.get() == &o) return true;
    return false;
  }

 private:
  float m_vy = 0;
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    world.addSystem(&physics);
    world.setService<PhysicsWorld>(&physics);
  }
  void load(std::function<void(World&)> build) {
    world.addScene("S", std::move(build));
    world.loadSceneNow("S");
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(0.02f);
  }
  void seconds(float s) { steps(int(s / 0.02f + 0.5f)); }

  static GameObject& staticBox(World& w, Vec3 center, Vec3 size, const char* name = "Box") {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>(BoxColliderDesc{.size = size});
    return o;
  }
  static GameObject& floor(World& w, float size = 20) {
    return staticBox(w, {0, -0.1f, 0}, {size, 0.2f, size}, "Floor");
  }
  static GameObject& trigger(World& w, Vec3 center, Vec3 size, const char* name = "Volume") {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(center);
    o.addComponent<BoxCollider>(BoxColliderDesc{.size = size, .isTrigger = true});
    return o;
  }
  static GameObject& looseBox(World& w, Vec3 center, Vec3 size, const char* name = "Crate", RigidbodyDesc body = {}) {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(center);
    o.addComponent<Rigidbody>(body);
    o.addComponent<BoxCollider>(BoxColliderDesc{.size = size});
    return o;
  }
  /// A player whose feet stand `feet` high at (x, z).
  static GameObject& player(World& w, Vec3 feet, CharacterControllerDesc desc = playerDesc()) {
    GameObject& o = w.createObject("Player");
    o.setTag("Player");
    o.transform().setPosition(feet + Vec3(0, desc.height / 2 + desc.skinWidth, 0));
    o.addComponent<CharacterController>(desc);
    return o;
  }
  static float feetOf(const GameObject& p) {
    return p.transform().position().y - p.getComponent<CharacterController>()->height() / 2;
  }

  // Declared in this order: the world goes first, then the physics it used, then logs.
  Log log;
  PhysicsWorld physics;
  World world;
};

}  // namespace tiptoe::test
