#pragma once
// The mixer: a fixed set of voices (a clip playing at a position) grouped by the
// source that started them, mixed into interleaved stereo float with a master gain
// and a peak limiter. It knows no thread and no device: the audio callback, or the
// main thread when the output is silent, applies commands and mixes; any thread may
// read a voice's published status. Mixing never allocates.

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

inline constexpr int kMaxVoices = 256;
inline constexpr int kMaxSources = 512;
/// The limiter keeps every output sample within this magnitude.
inline constexpr float kLimiterCeiling = 0.98f;

/// Everything the main thread asks of the mixer. Plain data, copied through a queue.
struct MixCommand {
  enum class Kind : uint8_t {
    StartVoice,   ///< voice, generation, source, clip, scale, pitch, loop
    StopVoice,    ///< voice, generation
    SetLoop,      ///< voice, generation, loop
    ResetSource,  ///< source, value (gain); unpauses
    StopSource,   ///< source: every voice it started
    SourceGain,   ///< source, value
    SourcePause,  ///< source, flag (paused)
    SourcePan,    ///< source, value (-1 all left .. 0 centre .. 1 all right)
    MasterGain,   ///< value
  };
  Kind kind = Kind::MasterGain;
  bool flag = false;
  uint16_t voice = 0;
  uint16_t source = 0;
  uint32_t generation = 0;
  float value = 0.0f;
  float pitch = 1.0f;
  /// Kept alive by whoever queued it until the voice reports it is done.
  const AudioClip::Data* clip = nullptr;
};

/// What the mixer last published about a voice slot.
struct VoiceStatus {
  uint32_t generation = 0;  ///< 0: never used
  bool done = false;        ///< that generation finished or was stopped
  uint32_t position = 0;    ///< frames into the clip at the end of the last mix
};

class Mixer {
 public:
  Mixer();

  /// Consumer side.
  void apply(const MixCommand& command);
  /// Fills `out` (interleaved stereo, so an even size) with the next out.size() / 2
  /// frames of every playing voice, advancing them; voices that reach their end (or
  /// were stopped) publish done. Output stays within ±kLimiterCeiling.
  void mix(std::span<float> out);
  /// Moves every playing voice on by `frames` as mix() would, without making a sample:
  /// the same voices loop and end in the same block.
  void advance(size_t frames);

  /// Any thread.
  VoiceStatus status(int voice) const;

  /// Consumer side, for tests and benchmarks.
  int activeVoices() const;
  float limiterGain() const { return m_limiterGain; }

 private:
  struct Voice {
    const AudioClip::Data* clip = nullptr;
    uint64_t position = 0;  // 32.32 fixed point frames
    uint64_t step = 0;      // 32.32 fixed point frames per output frame
    uint32_t generation = 0;
    float scale = 1.0f;
    float gainLeft = 0.0f;  // channel gains applied at the end of the last mix, for ramps
    float gainRight = 0.0f;
    uint16_t source = 0;
    bool active = false;
    bool loop = false;
  };
  struct Source {
    float gain = 1.0f;
    bool paused = false;
    float pan = 0.0f;
  };

  void finish(int index);
  void publish(int index, bool done);
  /// Adds one voice into `out`; @return false when it reached its end.
  bool mixVoice(Voice& v, float targetGain, float pan, std::span<float> out);
  /// Whole frames at normal pitch and steady gains; @return the frames written.
  size_t mixStraight(Voice& v, float left, float right, std::span<float> out);
  void limit(std::span<float> out);

  std::array<Voice, kMaxVoices> m_voices;
  std::array<Source, kMaxSources> m_sources;
  std::array<std::atomic<uint64_t>, kMaxVoices> m_status;
  float m_masterGain = 1.0f;
  float m_limiterGain = 1.0f;
  float m_release = 1.0f;  // limiter gain factor per sample while recovering
};

}  // namespace engine::audio
