#pragma once
// Steps that sound like the floor under them: on the player object, beside the
// controller. A few times a second it looks straight down from the player; when the
// floor under the feet changes its surface (wood, tiles, carpet; see FloorSurface),
// the controller's footstep clips become that surface's set.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "game/world/floor_surface.h"

namespace game {

class FirstPersonController;

class FootstepSurface : public engine::scene::Behaviour {
 public:
  using Clips = std::vector<engine::audio::AudioClip>;
  /// Seconds between looks at the floor.
  static constexpr float kLookInterval = 0.1f;

  Clips woodSteps;    ///< editor: also what floors without a surface sound like
  Clips tileSteps;    ///< editor
  Clips carpetSteps;  ///< editor

  FloorSurface::Kind current() const { return m_Current; }

 protected:
  void start() override;
  void update() override;

 private:
  const Clips& clipsOf(FloorSurface::Kind kind) const;
  engine::scene::ComponentRef<FirstPersonController> m_Player;
  FloorSurface::Kind m_Current = FloorSurface::Kind::Wood;
  float m_SinceLook = 0;
};

}  // namespace game
