/*
 * Keeps a source's settings and plays through a slot of the AudioSystem that it holds while live.
 * Without a slot the setters only change the stored description, which join() and play() pass on
 * later.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/check.h"
#include "engine/scene/world.h"

namespace engine::audio {

AudioSource::~AudioSource() { leave(); }

// May be called repeatedly: a joined source returns at once. A failure changes nothing in the
// source, so the next play() tries again.
bool AudioSource::join() {
  if (m_system) return true;
  if (!isActiveAndEnabled()) return false;
  AudioSystem* system = world().service<AudioSystem>();
  if (!system) return false;
  const int slot = system->joinSource(*this, m_desc.volume * m_distanceGain);
  if (slot < 0) return false;
  m_system = system;
  m_slot = slot;
  // placeSources() sends only changes, so a pan this source already holds would otherwise not
  // reach the new slot.
  if (m_pan != 0.0f) system->setSourcePan(slot, m_pan);
  return true;
}

void AudioListener::onEnable() {
  m_system = world().service<AudioSystem>();
  if (m_system) m_system->m_listener = this;
}

void AudioListener::onDisable() {
  // If B was enabled after A, disabling A must leave B in use.
  if (m_system && m_system->m_listener == this) m_system->m_listener = nullptr;
  m_system = nullptr;
}

void AudioSource::leave() {
  if (m_system) m_system->leaveSource(m_slot);
  detach();
}

// Makes no call into the system, because the system's destructor uses it too.
void AudioSource::detach() {
  m_system = nullptr;
  m_slot = -1;
  m_voice = {};
  m_paused = false;
}

void AudioSource::onEnable() {
  join();
  if (m_desc.playOnAwake) play();
}

void AudioSource::onDisable() { leave(); }

void AudioSource::setClip(AudioClip clip) {
  if (clip == m_desc.clip) return;
  m_desc.clip = std::move(clip);
  if (m_system) m_system->stopVoice(m_voice);
  m_voice = {};
}

void AudioSource::setVolume(float volume) {
  if (!ENGINE_CHECK(std::isfinite(volume))) return;
  m_desc.volume = std::clamp(volume, 0.0f, 1.0f);
  // The slot has one gain for both factors: volume 0.5 at distance gain 0.2 sends 0.1.
  if (m_system) m_system->setSourceVolume(m_slot, m_desc.volume * m_distanceGain);
}

void AudioSource::setPitch(float pitch) {
  if (!ENGINE_CHECK(std::isfinite(pitch))) return;
  m_desc.pitch = std::clamp(pitch, 0.01f, 8.0f);
}

void AudioSource::setLoop(bool loop) {
  m_desc.loop = loop;
  if (m_system) m_system->setVoiceLoop(m_voice, loop);
}

void AudioSource::play() {
  if (!join()) return;
  // A pause holds the whole slot, so it would hold the new voice too.
  unPause();
  m_system->stopVoice(m_voice);
  m_voice = m_system->startVoice(m_slot, m_desc.clip, 1.0f, m_desc.pitch, m_desc.loop);
  if (m_voice.valid()) noteStarted(m_desc.clip);
}

void AudioSource::noteStarted(const AudioClip& clip) {
  m_lastStarted = clip;
  ++m_starts;
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
  if (!ENGINE_CHECK(std::isfinite(volumeScale))) return;
  if (!join()) return;
  unPause();
  // The one-shot's handle is not kept, so setClip(), setLoop() and time() do not reach it; calls
  // on the whole slot do.
  if (m_system->startVoice(m_slot, clip, std::max(volumeScale, 0.0f), m_desc.pitch, false).valid()) noteStarted(clip);
}

void AudioSource::stop() {
  if (!m_system) return;
  unPause();
  m_system->stopSource(m_slot);
  m_voice = {};
}

void AudioSource::pause() {
  if (!m_system || m_paused) return;
  m_paused = true;
  m_system->setSourcePaused(m_slot, true);
}

void AudioSource::unPause() {
  if (!m_system || !m_paused) return;
  m_paused = false;
  m_system->setSourcePaused(m_slot, false);
}

bool AudioSource::isPlaying() const {
  if (!m_system || m_paused) return false;
  // The clip's own voice is a cheap test; the second call may scan all voices for one-shots.
  return m_system->voicePlaying(m_voice) || m_system->sourcePlaying(m_slot);
}

double AudioSource::time() const { return m_system ? m_system->voiceTime(m_voice) : 0.0; }

}  // namespace engine::audio
