#pragma once
// The sound card through SDL: 44100 Hz, stereo, float, pulled by SDL's audio thread.
// Internal to engine/audio.

#include <cstdint>

namespace engine::audio {

class AudioDevice {
 public:
  /// Called on the audio thread; fills `frames` interleaved stereo frames.
  using Fill = void (*)(void* user, float* out, int frames);

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Initialises SDL's audio and starts the device. @return false (with an
  /// "audio.device" line) when there is no device to open.
  bool open(Fill fill, void* user);
  /// Stops the callback; when this returns it no longer runs.
  void close();
  bool isOpen() const { return m_device != 0; }

 private:
  uint32_t m_device = 0;
  bool m_sdlAudio = false;
  Fill m_fill = nullptr;
  void* m_user = nullptr;
  static void callback(void* self, uint8_t* stream, int length);
};

}  // namespace engine::audio
