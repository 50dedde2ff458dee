#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine::anim {

AnimationSystem::~AnimationSystem() {
  // Animators may outlive the system (a test's world destroyed after it).
  for (Animator* a : m_animators)
    if (a) {
      a->m_system = nullptr;
      a->m_systemIndex = -1;
    }
}

void AnimationSystem::attach(scene::World& world) {
  world.addSystem(this);
  world.setService<AnimationSystem>(this);
}

int AnimationSystem::animatorCount() const {
  return int(std::count_if(m_animators.begin(), m_animators.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::add(Animator& animator) {
  if (m_animators.capacity() == m_animators.size()) m_animators.reserve(std::max<size_t>(64, m_animators.size() * 2));
  animator.m_system = this;
  animator.m_systemIndex = int(m_animators.size());
  m_animators.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  int i = animator.m_systemIndex;
  animator.m_system = nullptr;
  animator.m_systemIndex = -1;
  if (i < 0 || i >= int(m_animators.size()) || m_animators[size_t(i)] != &animator) return;
  // Keep the order (it is the update order) and the indices stable during a frame.
  m_animators[size_t(i)] = nullptr;
  m_holes = true;
  if (!m_inFrame) compact();
}

void AnimationSystem::compact() {
  size_t out = 0;
  for (Animator* a : m_animators) {
    if (!a) continue;
    a->m_systemIndex = int(out);
    m_animators[out++] = a;
  }
  m_animators.resize(out);
  m_holes = false;
}

void AnimationSystem::animate(scene::World& world, float frameSeconds) {
  m_inFrame = true;
  // By index: a root-motion callback may enable or disable animators.
  for (size_t i = 0; i < m_animators.size(); ++i) {
    Animator* a = m_animators[i];
    if (!a || &a->world() != &world) continue;
    if (a->evaluate(frameSeconds)) deliverRootMotion(*a);
  }
  m_inFrame = false;
  if (m_holes) compact();
}

void AnimationSystem::findBehaviours(Animator& animator) {
  // Components are only ever added, so the list keeps its order and grows at the end.
  const auto& components = animator.gameObject().components();
  animator.m_behaviours.clear();
  for (const auto& c : components)
    if (auto* b = dynamic_cast<scene::Behaviour*>(c.get())) animator.m_behaviours.push_back(b);
  animator.m_componentsSeen = components.size();
}

void AnimationSystem::deliverRootMotion(Animator& animator) {
  const auto& components = animator.gameObject().components();
  if (components.size() != animator.m_componentsSeen) findBehaviours(animator);
  bool taken = false;
  for (size_t i = 0; i < animator.m_behaviours.size(); ++i) {
    scene::Behaviour* b = animator.m_behaviours[i];
    if (!b->isActiveAndEnabled() || !b->wantsRootMotion()) continue;
    taken = true;
    b->onAnimatorMove();
    // The callback may add components: the behaviours among them are asked too.
    if (components.size() != animator.m_componentsSeen) findBehaviours(animator);
  }
  if (taken || !animator.applyRootMotion()) return;
  if (animator.deltaPosition() == Vec3(0) && animator.deltaRotation() == Quat(1, 0, 0, 0)) return;
  animator.transform().setPositionAndRotation(animator.rootPosition(), animator.rootRotation());
}

}  // namespace engine::anim
