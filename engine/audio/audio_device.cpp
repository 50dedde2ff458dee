/*
 * Opens SDL's default output and hands each audio callback on to the fill function. The function
 * and its user pointer are stored before the device is opened, so the audio thread finds both set.
 * close() undoes only the steps that were done, which lets it serve failed opens, repeated calls
 * and the destructor.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

// About 12 ms per callback: short enough that a footstep lands on its frame.
constexpr int kDeviceFrames = 512;

}  // namespace

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::callback(void* user, uint8_t* stream, int length) {
  auto* self = static_cast<AudioDevice*>(user);
  // SDL gives the length in bytes, and a stereo float frame takes 8: 4096 bytes are 512 frames.
  self->m_fill(self->m_user, reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

bool AudioDevice::open(Fill fill, void* user) {
  // An earlier callback must have ended before m_fill and m_user change under it.
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    core::logWarning("audio.device", "no audio driver (%s); the game runs silent", SDL_GetError());
    return false;
  }
  m_sdlAudio = true;
  m_fill = fill;
  m_user = user;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card wants behind the callback.
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_device == 0) {
    core::logWarning("audio.device", "cannot open the audio device (%s); the game runs silent", SDL_GetError());
    close();
    return false;
  }
  core::logInfo("audio.device", "audio on '%s', %d Hz, %d frames per callback", SDL_GetCurrentAudioDriver(), have.freq,
                int(have.samples));
  // SDL opens a device paused; the callback starts from here.
  SDL_PauseAudioDevice(m_device, 0);
  return true;
}

void AudioDevice::close() {
  if (m_device != 0) {
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
  }
  if (m_sdlAudio) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_sdlAudio = false;
  }
}

}  // namespace engine::audio
