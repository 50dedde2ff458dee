#pragma once
// The audio system: the listener's output volume, the voices that sources start, and
// the output. With a sound card the mixer runs on SDL's audio thread and the main
// thread only queues commands and reads published voice status; without one (no
// device, or headless runs) the output is silent and the main thread mixes each
// frame's real frame time itself, so "is playing" tells the same truth as with a
// device, deterministically. Add it to the world as a system and as a service
// (attach() does both); it must outlive the world's objects.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/command_queue.h"
#include "engine/audio/mixer.h"
#include "engine/scene/system.h"

namespace engine::scene {
class World;
}

namespace engine::audio {

class AudioSource;
class AudioListener;

/// A voice slot and the generation that started it; stale once the voice ends.
struct VoiceHandle {
  int16_t slot = -1;
  uint32_t generation = 0;
  bool valid() const { return slot >= 0; }
};

class AudioSystem : public scene::System {
 public:
  enum class Mode {
    Device,  ///< the sound card; falls back to Silent when it cannot open
    Silent,  ///< no output; the main thread advances playback by real frame time
  };

  /// `mixWhenSilent` false: in Silent mode nothing is mixed at all, the voices only
  /// keep time (they start, loop and end exactly as they would be heard), so a run with
  /// no sound card costs next to nothing; lastOutput() then stays empty.
  explicit AudioSystem(Mode mode = Mode::Silent, bool mixWhenSilent = true);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Adds this as the world's audio system and its AudioSystem service.
  void attach(scene::World& world);
  /// The mode in use (Silent when Device was asked for and no device opened).
  Mode mode() const { return m_mode; }

  /// The listener's output volume, 0..1, applied to everything (values are clamped).
  void setGlobalVolume(float volume);
  float globalVolume() const { return m_globalVolume; }
  /// Silences the output without touching the global volume (a full-screen ad over
  /// the game); unmuting brings back whatever the volume is by then.
  void setMuted(bool muted);
  bool muted() const { return m_muted; }

  /// Silent mode: mixes `seconds` of output now (endFrame does this with the frame's
  /// unscaled time). Does nothing with a device, whose own clock drives playback.
  void advance(float seconds);
  /// Silent mode: the samples mixed by the last advance (interleaved stereo, at most
  /// one frame's worth), for tests; empty with a device.
  std::span<const float> lastOutput() const { return {m_output.data(), m_lastOutputSize}; }

  /// Voices started and not yet known to be over (main thread's view).
  int voicesInUse() const { return kMaxVoices - int(m_freeVoices.size()); }
  int sourcesInUse() const { return kMaxSources - int(m_freeSources.size()); }

  void endFrame(scene::World& world) override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct VoiceSlot {
    std::shared_ptr<const AudioClip::Data> clip;  // keeps the samples alive for the mixer
    uint32_t generation = 0;
    int16_t source = -1;  // -1 once its source stopped it
    bool inUse = false;
  };
  struct SourceSlot {
    AudioSource* owner = nullptr;
  };

  // --- for AudioSource --------------------------------------------------------
  int joinSource(AudioSource& owner, float volume);
  void leaveSource(int source);
  void setSourceVolume(int source, float volume);
  void setSourcePaused(int source, bool paused);
  void setSourcePan(int source, float pan);
  /// Stops every voice of the source; from now on none of them counts as its own.
  void stopSource(int source);
  /// @return an invalid handle when the clip is empty or every voice is taken.
  VoiceHandle startVoice(int source, const AudioClip& clip, float scale, float pitch, bool loop);
  void stopVoice(VoiceHandle voice);
  void setVoiceLoop(VoiceHandle voice, bool loop);
  bool voicePlaying(VoiceHandle voice) const;
  /// Seconds into the clip, as last mixed.
  double voiceTime(VoiceHandle voice) const;
  /// Any voice of the source still playing.
  bool sourcePlaying(int source) const;

  // --- inside -------------------------------------------------------------------
  /// Distance gain and pan of every placed source from where the listener stands.
  void placeSources();
  bool send(const MixCommand& command);
  void drainQueue();
  void reclaimVoices();
  bool voiceOver(int slot) const;
  /// The voice no longer counts as its source's.
  void detachVoice(VoiceSlot& voice);
  static void fillDevice(void* self, float* out, int frames);

  Mode m_mode;
  bool m_mixWhenSilent = true;
  float m_globalVolume = 1.0f;
  bool m_muted = false;
  AudioListener* m_listener = nullptr;
  std::unique_ptr<Mixer> m_mixer;
  std::unique_ptr<CommandQueue<MixCommand, 4096>> m_queue;
  AudioDevice m_device;
  std::vector<VoiceSlot> m_voices;
  std::vector<int16_t> m_freeVoices;
  std::vector<SourceSlot> m_sources;
  std::vector<int16_t> m_freeSources;
  std::vector<int16_t> m_sourceVoices;  // voices counting as each source's, so idle sources answer at once
  std::vector<float> m_output;          // silent mode's mix buffer
  size_t m_lastOutputSize = 0;
  double m_pendingFrames = 0.0;
  int m_droppedCommands = 0;
  int m_voiceShortage = 0;
};

}  // namespace engine::audio
