#pragma once
// A place sounds come from: one clip played from its start (music, a jump, an
// enemy's voice) plus any number of overlapping one-shots (footsteps). Hiding or
// destroying the object stops everything it plays.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace engine::audio {

/// Where sounds are heard from (the camera carries one). Sources with a spatial blend
/// are quieter farther from it and lean to the side they are on. The last listener
/// enabled is the one in use; with none, every source plays as if beside it.
class AudioListener : public scene::Component {
 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* m_system = nullptr;
};

}  // namespace engine::audio

namespace engine::audio {

struct AudioSourceDesc {
  AudioClip clip;
  float volume = 1.0f;  ///< 0..1
  float pitch = 1.0f;   ///< playback speed, 0.01..8; applies to sounds started after it is set
  bool loop = false;
  /// Plays the clip each time the source becomes live (scene start, shown again).
  bool playOnAwake = false;
  /// 0: heard the same wherever it is (music, the player's own sounds); 1: placed in
  /// the world, quieter farther from the AudioListener and leaning to its side.
  float spatialBlend = 0.0f;
  /// Metres: full volume up to minDistance, then falling as minDistance / distance,
  /// held from maxDistance on.
  float minDistance = 1.0f;
  float maxDistance = 30.0f;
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
  float spatialBlend() const { return m_desc.spatialBlend; }
  /// How loud it is heard from where the listener stands, 0..1 (1 without a listener
  /// or for a source that is not placed), and how far to one side (-1 left .. 1 right),
  /// as of the end of the last frame.
  float distanceGain() const { return m_distanceGain; }
  float pan() const { return m_pan; }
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
  float m_distanceGain = 1.0f;
  float m_pan = 0.0f;
  AudioSystem* m_system = nullptr;
  int m_slot = -1;
  VoiceHandle m_voice;
  bool m_paused = false;
  AudioClip m_lastStarted;
  uint64_t m_starts = 0;
};

}  // namespace engine::audio
