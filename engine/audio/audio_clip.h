#pragma once
// A sound the game can play: mono or stereo samples at the mixer's rate, shared and
// immutable. Samples are kept as 16-bit PCM (half the memory of floats; the music
// alone is several MB) and read as floats in [-1, 1) by the mixer. Copying a clip
// copies a handle; the samples stay put until the last copy (and the last voice
// playing them) lets go.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

/// Every clip is held, and the output runs, at this rate.
inline constexpr int kSampleRate = 44100;

/// A stored 16-bit sample as the float the mixer plays: s / 32768, exact.
inline constexpr float kPcmScale = 1.0f / 32768.0f;
inline float pcmToFloat(int16_t s) { return float(s) * kPcmScale; }
/// The nearest 16-bit sample to `x` (rounded, clamped to [-32768, 32767]; not a number
/// gives 0). Within half a step (kPcmScale / 2) of x for x in [-1, 32767/32768].
int16_t floatToPcm(float x);

class AudioClip {
 public:
  struct Data {
    std::string name;
    int channels = 1;                  ///< 1 (mono) or 2 (stereo, interleaved left, right)
    int64_t frames = 0;                ///< samples per channel
    std::unique_ptr<int16_t[]> samples;  ///< frames * channels values, pcmToFloat gives the sample
  };

  /// The empty clip: plays nothing, lasts 0 seconds.
  AudioClip() = default;

  /// Builds a clip from interleaved samples (1 or 2 channels) at `sampleRate`; other
  /// rates are resampled to kSampleRate. Floats are clamped to [-1, 1] and stored as
  /// floatToPcm gives them. Bad arguments are a caller's bug and give the empty clip.
  static AudioClip fromSamples(std::span<const float> interleaved, int channels = 1, int sampleRate = kSampleRate,
                               std::string name = {});
  static AudioClip fromSamples(std::span<const int16_t> interleaved, int channels = 1, int sampleRate = kSampleRate,
                               std::string name = {});

  /// Takes `frames * channels` interleaved 16-bit samples at kSampleRate as they are,
  /// without a copy. Bad arguments are a caller's bug and give the empty clip.
  static AudioClip fromPcm(std::unique_ptr<int16_t[]> interleaved, int64_t frames, int channels = 1,
                           std::string name = {});

  /// Another handle to the samples of a clip still held somewhere (its data(), kept
  /// as a weak pointer and locked): the same clip, not a copy. Null gives the empty clip.
  static AudioClip fromData(std::shared_ptr<const Data> data) { return AudioClip(std::move(data)); }

  /// Loads a WAV file (any format SDL reads: PCM 8/16/24/32-bit, float, ADPCM), mixed
  /// down to stereo when it has more channels and resampled to kSampleRate.
  /// @return the empty clip, with an "audio.clip" log line, when the file is missing
  ///         or damaged.
  static AudioClip loadWav(const std::string& path);
  /// The same from a WAV image in memory; `name` appears in log lines.
  static AudioClip loadWavMemory(std::span<const uint8_t> bytes, std::string name);

  bool empty() const { return !m_data || m_data->frames == 0; }
  explicit operator bool() const { return !empty(); }
  int channels() const { return m_data ? m_data->channels : 1; }
  int64_t frames() const { return m_data ? m_data->frames : 0; }
  /// Seconds at normal pitch.
  double length() const { return double(frames()) / kSampleRate; }
  const std::string& name() const;
  /// The stored interleaved 16-bit samples, frames() * channels() of them.
  std::span<const int16_t> pcm() const;
  /// Sample `index` of pcm() as the mixer plays it; 0 outside the clip.
  float sample(int64_t index) const;
  /// Every sample as the mixer plays it, in a new buffer (for tests and tools).
  std::vector<float> decoded() const;

  /// Same samples (two clips built separately from equal data are different clips).
  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.m_data == b.m_data; }

  /// The shared block, for the mixer.
  const std::shared_ptr<const Data>& data() const { return m_data; }

 private:
  explicit AudioClip(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}
  std::shared_ptr<const Data> m_data;
};

/// Linear-interpolation resampling of interleaved samples; the output holds
/// round(frames * toRate / fromRate) frames. Exposed for tests.
void resampleLinear(std::span<const float> in, int channels, int fromRate, int toRate, std::span<float> out);
int64_t resampledFrames(int64_t frames, int fromRate, int toRate);

}  // namespace engine::audio
