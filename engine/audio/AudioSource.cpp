/*
 * Turns play, stop and pause requests into voice operations on the scene's AudioSystem, which
 * keeps the voices and matches them to this object by address. The source itself holds its
 * settings and the paused flag, which AudioSystem::Start reads so that sounds begun during a pause
 * wait too. Queries and OnDestroy look the system up quietly, while the playback calls go through
 * System(), which warns when there is none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

REGISTER_COMPONENT(AudioSource)

void AudioSource::DeclareFields(Fields<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip)
      .Add("volume", &AudioSource::volume)
      .Add("loop", &AudioSource::loop)
      .Add("mute", &AudioSource::mute)
      .Add("playOnAwake", &AudioSource::playOnAwake)
      .Add("output", &AudioSource::output);
}

AudioSystem* AudioSource::System() const {
  AudioSystem* system = scene().GetSystem<AudioSystem>();
  if (!system) {
    // Shared by all sources, so a scene full of them logs the message once.
    static bool warned = false;
    if (!warned) Log::Write(LogLevel::Warning, "Sound asked for in a scene without an audio system");
    warned = true;
  }
  return system;
}

void AudioSource::Play() {
  AudioSystem* system = System();
  if (!system) return;
  // Removes the clip's voice but leaves one-shots. The flag is cleared before Start, which would
  // otherwise pause the new voice, and PauseSource then wakes one-shots held by an earlier Pause.
  system->StopSource(this, true);
  paused_ = false;
  system->PauseSource(this, false);
  // Scale 1, because GainOf multiplies the source's volume in.
  if (clip) system->Start(this, clip, 1, loop, true);
}

void AudioSource::Stop() {
  paused_ = false;
  if (AudioSystem* system = System()) system->StopSource(this, false);
}

void AudioSource::Pause() {
  paused_ = true;
  if (AudioSystem* system = System()) system->PauseSource(this, true);
}

void AudioSource::UnPause() {
  paused_ = false;
  if (AudioSystem* system = System()) system->PauseSource(this, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& other, float volumeScale) {
  if (!other) {
    Log::Write(LogLevel::Warning, "PlayOneShot on \"" + gameObject().name() + "\" without a clip");
    return;
  }
  if (AudioSystem* system = System()) system->Start(this, other, volumeScale, false, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = scene().GetSystem<AudioSystem>();
  return system && system->IsSourcePlaying(this);
}

float AudioSource::time() const {
  AudioSystem* system = scene().GetSystem<AudioSystem>();
  return system ? system->SourceTime(this) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// A disabled source falls silent, as its object would.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (AudioSystem* system = scene().GetSystem<AudioSystem>()) system->StopSource(this, false);
}

}  // namespace engine
