// A WAV file: any bytes give a clip or an empty one with a log line, never a fault.

#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"
#include "fuzz/fuzz_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tiptoe::fuzz::quietLogAndFatalChecks();
  engine::audio::AudioClip clip = engine::audio::AudioClip::loadWavMemory(std::span<const uint8_t>(data, size), "fuzz");
  (void)clip.empty();
  return 0;
}
