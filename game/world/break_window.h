#pragma once
// A window that breaks when a loose object is dropped or thrown into it. The window
// object carries a trigger volume around the glass and two children, in this order:
// the intact pane, then the broken glass. Breaking swaps the one for the other, plays
// the breaking sound at the effects volume and clears the broken glass away 8 s later.
// A window breaks once.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class BreakWindow : public engine::scene::Behaviour {
 public:
  /// Seconds from the break to the removal of the broken glass.
  static constexpr float kBrokenGlassLifetime = 8.0f;

  engine::scene::ObjectRef intactPane;    ///< the first child, taken at set-up
  engine::scene::ObjectRef brokenPieces;  ///< the second child, taken at set-up
  /// Added to the window object when it breaks.
  engine::scene::ComponentRef<engine::audio::AudioSource> breakSource;
  engine::audio::AudioClip breakClip;  ///< editor
  bool isBroken = false;

  /// Objects tagged "Pick" whose body falls freely break the window; anything else,
  /// and everything after the break, is ignored.
  void onTriggerEnter(engine::scene::GameObject& other) override;

 protected:
  void awake() override;
};

}  // namespace game
