/*
 * Keeps the list of sounding voices and translates between sources or group names and the
 * backend's voice ids. Each Update advances the backend, drops ended and orphaned voices, then
 * sends changed gains, so no gain is worked out for a voice that has just ended. A source's voices
 * are found by its address, while the handle tells whether that source still exists.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : backend_(std::move(backend)) {
  // A null backend is replaced here, so the other methods can use backend_ without checking it.
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() {
  for (auto& v : voices_) backend_->Stop(v.id);
}

std::unique_ptr<AudioSystem> AudioSystem::ForDevice() {
  std::string why;
  if (auto device = SdlAudioBackend::Open(&why)) return std::make_unique<AudioSystem>(std::move(device));
  Log::Write(LogLevel::Warning, "No audio device (" + why + "); continuing without sound");
  return std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>());
}

// Volume 0.5, a one-shot scale of 0.5 and a group gain of 1 give 0.25; mute gives 0. A negative
// volume counts as 0, and so does a source that no longer exists.
float AudioSystem::GainOf(const Voice& v) const {
  if (!v.owner) return v.scale * mixer_.GroupGain(v.group);
  const AudioSource* s = v.source.Get();
  if (!s) return 0;
  return std::max(0.0f, s->volume) * v.scale * (s->mute ? 0.0f : 1.0f) * mixer_.GroupGain(s->output);
}

VoiceId AudioSystem::PlayClip(const AudioClipPtr& clip, float volume, const std::string& group, bool loop) {
  Voice v;
  v.scale = std::max(0.0f, volume);
  v.group = group;
  v.sentGain = GainOf(v);
  VoiceId id = v.id = backend_->Play(clip, v.sentGain, loop);
  // Id 0 means no voice was started, so nothing is kept for it.
  if (id) voices_.push_back(std::move(v));
  return id;
}

void AudioSystem::StopVoice(VoiceId voice) {
  backend_->Stop(voice);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

VoiceId AudioSystem::Start(AudioSource* source, const AudioClipPtr& clip, float scale, bool loop, bool main) {
  Voice v;
  v.owner = source;
  v.source = source;
  v.main = main;
  v.scale = std::max(0.0f, scale);
  v.sentGain = GainOf(v);
  v.id = backend_->Play(clip, v.sentGain, loop);
  if (!v.id) return 0;
  // A source that is paused keeps new sounds waiting too, as its listener would expect.
  if (source->paused_) backend_->SetPaused(v.id, true);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioSystem::StopSource(const AudioSource* source, bool mainOnly) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner != source || (mainOnly && !v.main)) return false;
    backend_->Stop(v.id);
    return true;
  });
}

void AudioSystem::PauseSource(const AudioSource* source, bool paused) {
  for (auto& v : voices_) {
    // Voices already in the wanted state are skipped, so the backend gets no repeated calls.
    if (v.owner == source && backend_->IsPaused(v.id) != paused) backend_->SetPaused(v.id, paused);
  }
}

bool AudioSystem::IsSourcePlaying(const AudioSource* source) const {
  for (auto& v : voices_) {
    if (v.owner == source && backend_->IsActive(v.id) && !backend_->IsPaused(v.id)) return true;
  }
  return false;
}

float AudioSystem::SourceTime(const AudioSource* source) const {
  for (auto& v : voices_) {
    // One-shots are passed over: the time is that of the source's own clip, or 0 when it has no
    // active voice.
    if (v.owner == source && v.main && backend_->IsActive(v.id)) return backend_->Position(v.id);
  }
  return 0;
}

void AudioSystem::ForgetEnded() {
  std::erase_if(voices_, [&](const Voice& v) {
    // An owner whose handle is empty is a destroyed source. Its voice is stopped here, since a
    // looping one might otherwise play on.
    if (v.owner && !v.source) {
      backend_->Stop(v.id);  // its source is gone
      return true;
    }
    return !backend_->IsActive(v.id);
  });
}

void AudioSystem::SyncGains() {
  for (auto& v : voices_) {
    float gain = GainOf(v);
    // Compared with the gain last sent, not last computed, so a slow fade still gets through once
    // its small steps add up.
    if (std::fabs(gain - v.sentGain) > 1e-6f) {
      v.sentGain = gain;
      backend_->SetGain(v.id, gain);
    }
  }
}

void AudioSystem::Update(Scene& scene, float dt) {
  // Sound goes on in real time while the game is paused or slowed.
  backend_->Advance(scene.time.unscaledDeltaTime);
  ForgetEnded();
  SyncGains();
}

}  // namespace engine
