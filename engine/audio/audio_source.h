#pragma once
// A place sounds come from: one clip played from its start (music, a jump, an
// enemy's voice) plus any number of overlapping one-shots (footsteps). Hiding or
// destroying the object stops everything it plays.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace engine::audio {

struct AudioSourceDesc {
  AudioClip clip;
  float volume = 1.0f;  ///< 0..1
  float pitch = 1.0f;   ///< playback speed, 0.01..8; applies to sounds started after it is set
  bool loop = false;
  /// Plays the clip each time the source becomes live (scene start, shown again).
  bool playOnAwake = false;
};

class AudioSource : public scene::Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioSourceDesc desc) : m_desc(std::move(desc)) {}
  ~AudioSource() override;

  const AudioClip& clip() const { return m_desc.clip; }
  /// Giving a different clip stops the clip that plays (one-shots play on); the
  /// same clip again changes nothing.
  void setClip(AudioClip clip);
  float volume() const { return m_desc.volume; }
  /// Clamped to 0..1; applies at once to everything the source plays.
  void setVolume(float volume);
  float pitch() const { return m_desc.pitch; }
  void setPitch(float pitch);
  bool loop() const { return m_desc.loop; }
  /// Applies at once to the clip that plays.
  void setLoop(bool loop);
  bool playOnAwake() const { return m_desc.playOnAwake; }
  void setPlayOnAwake(bool play) { m_desc.playOnAwake = play; }

  /// Plays the clip from its start, replacing the clip that plays (one-shots play
  /// on). Does nothing on a hidden or disabled source or without a clip.
  void play();
  /// Plays `clip` once at volume × volumeScale, overlapping whatever else plays.
  void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  /// Stops the clip and every one-shot.
  void stop();
  /// Holds everything the source plays where it is; play() and stop() end a pause.
  void pause();
  void unPause();
  bool isPaused() const { return m_paused; }

  /// The clip or any one-shot is playing (false while paused).
  bool isPlaying() const;
  /// Seconds into the clip that plays, 0 when none does.
  double time() const;
  /// The clip that play() or playOneShot() last started (the empty clip before the
  /// first), and how many sounds the source has started: what a sound was, after
  /// whatever else the source plays. Calls that started nothing (a hidden source, an
  /// empty clip) count for neither.
  const AudioClip& lastStarted() const { return m_lastStarted; }
  uint64_t startCount() const { return m_starts; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  bool join();
  void leave();
  /// The system is going away first.
  void detach();
  void noteStarted(const AudioClip& clip);

  AudioSourceDesc m_desc;
  AudioSystem* m_system = nullptr;
  int m_slot = -1;
  VoiceHandle m_voice;
  bool m_paused = false;
  AudioClip m_lastStarted;
  uint64_t m_starts = 0;
};

}  // namespace engine::audio
