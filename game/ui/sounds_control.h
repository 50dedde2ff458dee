#pragma once
// The level's music player, below the player object: one source, the level music and
// the chase music. The player picks one of the two every frame.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace game {

class SoundsControl : public engine::scene::Behaviour {
 public:
  /// The source on this object, taken at creation; the player sets its volume.
  engine::scene::ComponentRef<engine::audio::AudioSource> audioSource;
  engine::audio::AudioClip musicClip;
  engine::audio::AudioClip catchClip;

  void PlayMusicSound();
  void PlayCatchSound();

 protected:
  void awake() override;

 private:
  void play(const engine::audio::AudioClip& clip);
};

}  // namespace game
