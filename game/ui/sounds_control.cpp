#include "game/ui/sounds_control.h"

#include "engine/scene/game_object.h"

namespace game {

void SoundsControl::awake() { audioSource = gameObject().getComponent<engine::audio::AudioSource>(); }

void SoundsControl::PlayMusicSound() { play(musicClip); }
void SoundsControl::PlayCatchSound() { play(catchClip); }

void SoundsControl::play(const engine::audio::AudioClip& clip) {
  engine::audio::AudioSource* source = audioSource.get();
  if (!source) return;
  // A different clip stops the one playing, so the switch starts from the beginning;
  // the same clip keeps playing undisturbed, and one that ended starts over.
  source->setClip(clip);
  if (!source->isPlaying()) source->play();
}

}  // namespace game
