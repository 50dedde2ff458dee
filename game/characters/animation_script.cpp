#include "game/characters/animation_script.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace game {

void AnimationScript::update() {
  if (!animateEnabled) return;
  const float dt = world().clock().deltaTime();
  engine::scene::Transform& t = transform();

  if (spinEnabled) t.rotate(spinAngles * spinSpeed * dt);

  if (bobEnabled) {
    bobTimer += dt;
    // A fixed step per frame: how far it goes depends on the frame rate.
    t.translate(engine::kVecForward * bobStep);
    if (bobTimer >= bobPeriod) {
      bobTimer = 0;
      // The step turns round only every second phase: after the first (forward)
      // phase the prop swings evenly about where it started.
      if (bobForward) {
        bobForward = false;
        bobStep = -bobStep;
      } else {
        bobForward = true;
      }
    }
  }

  if (pulseEnabled) {
    pulseTimer += dt;
    const engine::Vec3 target = pulseTowardB ? pulseScaleB : pulseScaleA;
    const float k = std::clamp(pulseRate * dt, 0.0f, 1.0f);
    const engine::Vec3 s = t.localScale();
    t.setLocalScale(s + (target - s) * k);
    if (pulseTimer >= pulsePeriod) {
      pulseTimer = 0;
      pulseTowardB = !pulseTowardB;
    }
  }
}

}  // namespace game
