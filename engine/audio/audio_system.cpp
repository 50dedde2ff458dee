/*
 * Books voices and sources in fixed slots on the game's side and steers the mixer through a queue
 * of commands. In Device mode the audio callback drains the queue and mixes; in Silent mode
 * advance() does so on the caller's thread. The mixer answers through a status per voice, from
 * which reclaimVoices() learns which slots are free again. Every use of a voice slot gets a new
 * generation, so handles left from an earlier use are ignored.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine::audio {

namespace {

// Longer than the longest frame the clock lets through (0.1 s), so one frame mixes
// in one go and lastOutput() shows all of it.
constexpr size_t kSilentFrames = 8192;

using Kind = MixCommand::Kind;

}  // namespace

AudioSystem::AudioSystem(Mode mode, bool mixWhenSilent)
    : m_mode(mode), m_mixWhenSilent(mixWhenSilent), m_mixer(std::make_unique<Mixer>()), m_queue(std::make_unique<CommandQueue<MixCommand, 4096>>()) {
  m_voices.resize(kMaxVoices);
  m_freeVoices.reserve(kMaxVoices);
  // Filled in reverse, because slots are taken from the back: slot 0 goes out first.
  for (int i = kMaxVoices - 1; i >= 0; --i) m_freeVoices.push_back(int16_t(i));
  m_sources.resize(kMaxSources);
  m_sourceVoices.assign(kMaxSources, 0);
  m_freeSources.reserve(kMaxSources);
  for (int i = kMaxSources - 1; i >= 0; --i) m_freeSources.push_back(int16_t(i));
  // The callback may run as soon as the device opens, so the mixer, the queue and the slots are
  // set up before. A failed open changes the mode to Silent, and the next line then sizes the
  // output buffer for it.
  if (m_mode == Mode::Device && !m_device.open(&AudioSystem::fillDevice, this)) m_mode = Mode::Silent;
  if (m_mode == Mode::Silent && m_mixWhenSilent) m_output.resize(kSilentFrames * 2);
}

AudioSystem::~AudioSystem() {
  // The callback must be gone before the voices' clips are let go.
  m_device.close();
  // Sources may outlive the system. Without this their destructors would call leaveSource() on an
  // object that is gone.
  for (SourceSlot& s : m_sources)
    if (s.owner) s.owner->detach();
}

void AudioSystem::attach(scene::World& world) {
  world.addSystem(this);
  // Sources and listeners find the system through this entry when they are enabled.
  world.setService<AudioSystem>(this);
}

void AudioSystem::fillDevice(void* user, float* out, int frames) {
  auto* self = static_cast<AudioSystem*>(user);
  // Draining first lets commands sent since the last callback take effect in this buffer, not the
  // next.
  self->drainQueue();
  self->m_mixer->mix({out, size_t(frames) * 2});
}

// --- commands -------------------------------------------------------------------

bool AudioSystem::send(const MixCommand& command) {
  if (m_queue->push(command)) return true;
  if (m_mode == Mode::Silent) {
    // We are the consumer too: applying now keeps the order and loses nothing.
    drainQueue();
    // The queue has just been emptied, so there is room for the command.
    return m_queue->push(command);
  }
  // Logs the first drop and then every thousandth, so a stalled audio thread does not flood the
  // log.
  if (m_droppedCommands++ % 1000 == 0)
    core::logWarning("audio.queue", "the audio thread is not keeping up; %d sound commands dropped", m_droppedCommands);
  return false;
}

void AudioSystem::drainQueue() {
  Mixer& mixer = *m_mixer;
  m_queue->drain([&mixer](const MixCommand& c) { mixer.apply(c); });
}

void AudioSystem::setGlobalVolume(float volume) {
  if (!ENGINE_CHECK(std::isfinite(volume))) return;
  m_globalVolume = std::clamp(volume, 0.0f, 1.0f);
  // While muted the new volume is only remembered and 0 is sent; unmuting sends the latest value.
  send({.kind = Kind::MasterGain, .value = m_muted ? 0.0f : m_globalVolume});
}

void AudioSystem::setMuted(bool muted) {
  if (muted == m_muted) return;
  m_muted = muted;
  send({.kind = Kind::MasterGain, .value = m_muted ? 0.0f : m_globalVolume});
}

// --- time -----------------------------------------------------------------------

void AudioSystem::advance(float seconds) {
  m_lastOutputSize = 0;
  // Written as a negated comparison so that a time that is not a number is turned away as well.
  // With a device, the callback alone moves the mixer on.
  if (m_mode != Mode::Silent || !(seconds > 0.0f)) return;
  drainQueue();
  m_pendingFrames += double(seconds) * kSampleRate;
  // Rounded to the nearest sample with the remainder carried, so a float frame time
  // a hair under 0.02 s still mixes 882 samples, and 60 frames of 1/60 s mix one second.
  auto frames = size_t(std::max<int64_t>(0, std::llround(m_pendingFrames)));
  // The remainder may be negative: 100.6 pending frames mix 101 and carry -0.4 into the next call.
  m_pendingFrames -= double(frames);
  // m_output has no storage in this case, so the mixer moves on without writing samples.
  if (!m_mixWhenSilent) {
    m_mixer->advance(frames);
    return;
  }
  while (frames > 0) {
    // A long step is mixed in pieces that overwrite each other: 10000 frames become 8192 and then
    // 1808, and m_lastOutputSize ends at 3616 floats, the last piece only.
    const size_t chunk = std::min(frames, kSilentFrames);
    m_mixer->mix({m_output.data(), chunk * 2});
    m_lastOutputSize = chunk * 2;
    frames -= chunk;
  }
}

void AudioSystem::endFrame(scene::World& world) {
  // Placing comes first so that a silent mix already uses this frame's gains and pans. Reclaiming
  // comes last so that voices which ended in that mix free their slots now.
  placeSources();
  advance(world.clock().unscaledDeltaTime());
  reclaimVoices();
}

// --- voices ---------------------------------------------------------------------

bool AudioSystem::voiceOver(int slot) const {
  // Until the mixer takes up a new voice, the status is still that of the slot's previous one,
  // which may well be done. Only a matching generation makes the flag count.
  const VoiceStatus s = m_mixer->status(slot);
  return s.generation == m_voices[size_t(slot)].generation && s.done;
}

void AudioSystem::reclaimVoices() {
  for (int i = 0; i < kMaxVoices; ++i) {
    VoiceSlot& v = m_voices[size_t(i)];
    if (!v.inUse || !voiceOver(i)) continue;
    detachVoice(v);
    v.inUse = false;
    // The start command carried a bare pointer to the clip's data. This handle keeps the samples
    // alive, so it is let go only once the mixer reports the voice done.
    v.clip.reset();
    m_freeVoices.push_back(int16_t(i));
  }
}

VoiceHandle AudioSystem::startVoice(int source, const AudioClip& clip, float scale, float pitch, bool loop) {
  if (clip.empty() || source < 0) return {};
  // Slots otherwise come back at the end of the frame; voices that have ended since then are
  // collected before giving up.
  if (m_freeVoices.empty()) reclaimVoices();
  if (m_freeVoices.empty()) {
    if (m_voiceShortage++ % 1000 == 0)
      core::logWarning("audio.voices", "all %d voices are playing; '%s' is not played", kMaxVoices,
                       clip.name().c_str());
    return {};
  }
  const int16_t slot = m_freeVoices.back();
  m_freeVoices.pop_back();
  VoiceSlot& v = m_voices[size_t(slot)];
  // Generation 0 is the mixer's "never used"; skip it when the counter wraps.
  if (++v.generation == 0) v.generation = 1;
  v.inUse = true;
  v.source = int16_t(source);
  ++m_sourceVoices[size_t(source)];
  v.clip = clip.data();
  const bool sent = send({.kind = Kind::StartVoice,
                          .flag = loop,
                          .voice = uint16_t(slot),
                          .source = uint16_t(source),
                          .generation = v.generation,
                          .value = scale,
                          .pitch = pitch,
                          .clip = v.clip.get()});
  if (!sent) {
    // The mixer never heard of it: the slot is free again at once.
    detachVoice(v);
    v.inUse = false;
    v.clip.reset();
    m_freeVoices.push_back(slot);
    return {};
  }
  return {slot, v.generation};
}

void AudioSystem::stopVoice(VoiceHandle voice) {
  if (!voice.valid()) return;
  VoiceSlot& v = m_voices[size_t(voice.slot)];
  if (!v.inUse || v.generation != voice.generation) return;
  // For the game the voice ends here and voicePlaying() turns false, but the slot stays in use,
  // and keeps its clip, until the mixer reports it done.
  detachVoice(v);
  send({.kind = Kind::StopVoice, .voice = uint16_t(voice.slot), .generation = voice.generation});
}

void AudioSystem::setVoiceLoop(VoiceHandle voice, bool loop) {
  if (!voicePlaying(voice)) return;
  send({.kind = Kind::SetLoop, .flag = loop, .voice = uint16_t(voice.slot), .generation = voice.generation});
}

bool AudioSystem::voicePlaying(VoiceHandle voice) const {
  if (!voice.valid()) return false;
  const VoiceSlot& v = m_voices[size_t(voice.slot)];
  return v.inUse && v.source >= 0 && v.generation == voice.generation && !voiceOver(voice.slot);
}

double AudioSystem::voiceTime(VoiceHandle voice) const {
  if (!voicePlaying(voice)) return 0.0;
  const VoiceStatus s = m_mixer->status(voice.slot);
  // Not mixed yet: the status still belongs to the slot's previous voice.
  if (s.generation != voice.generation) return 0.0;
  return double(s.position) / kSampleRate;
}

// The source's count and the voice's link to it change together. A second call does nothing, so a
// voice that is stopped and later reclaimed lowers the count once.
void AudioSystem::detachVoice(VoiceSlot& v) {
  if (v.source < 0) return;
  --m_sourceVoices[size_t(v.source)];
  v.source = -1;
}

bool AudioSystem::sourcePlaying(int source) const {
  // The count spares idle sources the scan. It cannot answer alone, since a voice that has ended
  // stays counted until it is reclaimed.
  if (source < 0 || m_sourceVoices[size_t(source)] == 0) return false;
  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceSlot& v = m_voices[size_t(i)];
    if (v.inUse && v.source == source && !voiceOver(i)) return true;
  }
  return false;
}

// --- sources --------------------------------------------------------------------

int AudioSystem::joinSource(AudioSource& owner, float volume) {
  if (m_freeSources.empty()) {
    core::logWarning("audio.sources", "more than %d audio sources; '%s' stays silent", kMaxSources,
                     owner.gameObject().name().c_str());
    return -1;
  }
  const int16_t slot = m_freeSources.back();
  m_freeSources.pop_back();
  m_sources[size_t(slot)].owner = &owner;
  send({.kind = Kind::ResetSource, .source = uint16_t(slot), .value = volume});
  return slot;
}

void AudioSystem::leaveSource(int source) {
  // The owner test keeps a slot from entering the free list twice, which would give it to two
  // sources.
  if (source < 0 || source >= kMaxSources || !m_sources[size_t(source)].owner) return;
  stopSource(source);
  m_sources[size_t(source)].owner = nullptr;
  // Reusing the slot at once is safe: the mixer applies the stop before anything
  // the next owner sends.
  m_freeSources.push_back(int16_t(source));
}

void AudioSystem::stopSource(int source) {
  if (source < 0) return;
  // Voices are unlinked here at once, so sourcePlaying() is false before the mixer has seen the
  // command.
  if (m_sourceVoices[size_t(source)] > 0)
    for (VoiceSlot& v : m_voices)
      if (v.inUse && v.source == source) detachVoice(v);
  send({.kind = Kind::StopSource, .source = uint16_t(source)});
}

void AudioSystem::setSourceVolume(int source, float volume) {
  if (source >= 0) send({.kind = Kind::SourceGain, .source = uint16_t(source), .value = volume});
}

void AudioSystem::setSourcePan(int source, float pan) {
  if (source >= 0) send({.kind = Kind::SourcePan, .source = uint16_t(source), .value = pan});
}

void AudioSystem::placeSources() {
  if (!m_listener) return;
  const scene::Transform& ear = m_listener->transform();
  const Vec3 at = ear.position();
  const Vec3 right = ear.rotation() * kVecRight;
  for (size_t slot = 0; slot < m_sources.size(); ++slot) {
    AudioSource* source = m_sources[slot].owner;
    if (!source || source->m_desc.spatialBlend <= 0.0f) continue;
    const AudioSourceDesc& d = source->m_desc;
    const float blend = std::min(d.spatialBlend, 1.0f);
    const Vec3 to = source->transform().position() - at;
    const float distance = glm::length(to);
    // The floor keeps the divisor below above zero when minDistance is 0.
    const float near = std::max(d.minDistance, 0.01f);
    // The upper bound is raised to near if needed, as std::clamp requires ordered bounds. With
    // distances 1 and 30, a source 4 m away gets 0.25, and one at 60 m gets 1/30.
    const float rolloff = near / std::clamp(distance, near, std::max(d.maxDistance, near));
    // Blends between full volume and the rolloff: 0.25 at blend 0.5 gives 1 - 0.75 * 0.5 = 0.625.
    const float gain = 1.0f + (rolloff - 1.0f) * blend;
    // Never all in one ear: a sound beside the listener still reaches the other side.
    const float pan = distance > 1e-4f ? glm::dot(to / distance, right) * 0.8f * blend : 0.0f;
    // Skipping tiny changes keeps still sources from filling the queue each frame. The comparison
    // is with the values last stored, not last computed, so a slow drift adds up until it passes
    // 0.001 and is sent.
    if (std::fabs(gain - source->m_distanceGain) < 1e-3f && std::fabs(pan - source->m_pan) < 1e-3f) continue;
    source->m_distanceGain = gain;
    source->m_pan = pan;
    setSourceVolume(int(slot), d.volume * gain);
    setSourcePan(int(slot), pan);
  }
}

void AudioSystem::setSourcePaused(int source, bool paused) {
  // The voice slots are left as they are, so sourcePlaying() can stay true during a pause;
  // AudioSource::isPlaying() tests its own flag first.
  if (source >= 0) send({.kind = Kind::SourcePause, .flag = paused, .source = uint16_t(source)});
}

}  // namespace engine::audio
