#pragma once
// Animates a prop without an animator: spins it, moves it back and forth along its
// own forward axis by a fixed step per frame, and swings its scale between two sizes.
// Each motion has its own switch; animateEnabled turns all three off.

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace game {

class AnimationScript : public engine::scene::Behaviour {
 public:
  bool animateEnabled = false;  ///< editor
  bool spinEnabled = false;     ///< editor
  bool bobEnabled = false;      ///< editor
  bool pulseEnabled = false;    ///< editor
  engine::Vec3 spinAngles{0};   ///< editor: degrees per second about the own x, y, z
  float spinSpeed = 0;          ///< editor
  float bobStep = 0;            ///< editor: metres per frame, not per second
  bool bobForward = true;
  float bobPeriod = 0;          ///< editor: seconds
  float bobTimer = 0;
  engine::Vec3 pulseScaleA{0};  ///< editor
  engine::Vec3 pulseScaleB{0};  ///< editor
  bool pulseTowardB = true;
  float pulseRate = 0;          ///< editor: fraction of the way closed per second
  float pulsePeriod = 0;        ///< editor: seconds
  float pulseTimer = 0;

 protected:
  void update() override;
};

}  // namespace game
