/*
 * Plays one-shot effects on the source of their category. The public methods only choose a source
 * and, where needed, a timer: throttled calls pass through PlayThrottled to PlayRandomOn, and
 * everything ends in PlayOn, which applies the volume. Init reads the stored volume, ChangeVolume
 * alters it for the running game, and SaveCurrentSfxVolume stores it.
 */
#include "game/core/SoundManager.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(SoundManager)

float VolumeToDecibels(float volume) {
  // Written as a negated test so that NaN ends up here as well as zero and negative values.
  if (!(volume > 0)) return -std::numeric_limits<float>::infinity();
  return 20.0f * std::log(volume);
}

void SoundManager::DeclareFields(engine::Fields<SoundManager>& f) {
  f.Add("weaponsAudioSource", &SoundManager::weaponsAudioSource)
      .Add("explosivesAudioSource", &SoundManager::explosivesAudioSource)
      .Add("impactsAudioSource", &SoundManager::impactsAudioSource)
      .Add("ragdollsAudioSource", &SoundManager::ragdollsAudioSource)
      .Add("uiAudioSource", &SoundManager::uiAudioSource)
      .Add("audioClipsSO", &SoundManager::audioClipsSO);
}

void SoundManager::Init() {
  AbstractSingleton::Init();
  if (auto* storage = StorageManager::Instance()) volume = storage->gameData.sfxVolume;
}

engine::AudioMixer* SoundManager::Mixer() const {
  auto* audio = scene().GetSystem<engine::AudioSystem>();
  return audio ? &audio->mixer() : nullptr;
}

void SoundManager::PlayOn(const engine::Handle<engine::AudioSource>& source, const engine::AudioClipPtr& clip,
                          float mult) {
  engine::AudioSource* s = source.Get();
  // Tested before the clip, so a missing source is reported even when there is nothing to play.
  // The flag is shared by all categories: after the first warning the others stay quiet.
  if (!s) {
    // A scene without its sources stays silent; say so once.
    if (!warnedMissingSource_) Logger::Wrn("SoundManager has no audio source for a sound category");
    warnedMissingSource_ = true;
    return;
  }
  if (!clip) return;
  // The multiplier scales the effects volume: at volume 0.8, a multiplier of 0.5 plays the clip at
  // 0.4.
  s->PlayOneShot(clip, volume * mult);
}

void SoundManager::PlayRandomOn(const engine::Handle<engine::AudioSource>& source, const Clips& clips, float mult) {
  // Has to come before the draw, since an empty list has no valid index.
  if (clips.empty()) {
    Logger::Wrn("Audio clips are empty");
    return;
  }
  int i = engine::Random::Global().Range(0, static_cast<int>(clips.size()));
  PlayOn(source, clips[static_cast<size_t>(i)], mult);
}

void SoundManager::PlayThrottled(const engine::Handle<engine::AudioSource>& source, const Clips& clips, float mult,
                                 float delay, float& lastTime) {
  // Checked here as well as in PlayRandomOn, so an empty list doesn't touch lastTime and hold back
  // the next real sound.
  if (clips.empty()) {
    Logger::Wrn("Audio clips are empty");
    return;
  }
  float now = time().time;
  // A delay of 0 or less turns throttling off. With delay 0.2 and a last sound at 5.0, a call at
  // 5.1 is dropped and one at 5.3 plays. Dropped calls leave lastTime alone, so a steady stream of
  // calls is thinned out rather than silenced.
  if (delay > 0 && now - lastTime < delay) return;
  lastTime = now;
  PlayRandomOn(source, clips, mult);
}

void SoundManager::PlayWeaponOneShot(const engine::AudioClipPtr& clip, float m) { PlayOn(weaponsAudioSource, clip, m); }
void SoundManager::PlayImpactOneShot(const engine::AudioClipPtr& clip, float m) { PlayOn(impactsAudioSource, clip, m); }
void SoundManager::PlayRagdollOneShot(const engine::AudioClipPtr& clip, float m) { PlayOn(ragdollsAudioSource, clip, m); }
void SoundManager::PlayExplosivesOneShot(const engine::AudioClipPtr& clip, float m) {
  PlayOn(explosivesAudioSource, clip, m);
}
void SoundManager::PlayUiOneShot(const engine::AudioClipPtr& clip, float m) { PlayOn(uiAudioSource, clip, m); }

void SoundManager::PlayRandomWeaponOneShot(const Clips& clips, float m) { PlayRandomOn(weaponsAudioSource, clips, m); }
void SoundManager::PlayExplosivesRandomOneShot(const Clips& clips, float m) {
  PlayRandomOn(explosivesAudioSource, clips, m);
}
void SoundManager::PlayUiRandomOneShot(const Clips& clips, float m) { PlayRandomOn(uiAudioSource, clips, m); }

// Impacts and ragdolls each pass their own timer, so a burst of one doesn't hold back the other.
void SoundManager::PlayImpactRandomOneShot(const Clips& clips, float m, float delay) {
  PlayThrottled(impactsAudioSource, clips, m, delay, lastImpactTime);
}
void SoundManager::PlayRagdollRandomOneShot(const Clips& clips, float m, float delay) {
  PlayThrottled(ragdollsAudioSource, clips, m, delay, lastRagdollSoundTime);
}

void SoundManager::PlayClickSound() {
  // Without the clip record an empty clip is passed on, and PlayOn ignores it.
  PlayUiOneShot(audioClipsSO ? audioClipsSO->clickSound : engine::AudioClipPtr{}, 1);
}

void SoundManager::ChangeVolume(float newVolume) {
  if (newVolume > 1) newVolume = 0;
  volume = newVolume;
  if (auto* m = Mixer()) m->SetFloat("sfxMaster", VolumeToDecibels(volume));
}

void SoundManager::SaveCurrentSfxVolume() {
  if (auto* storage = StorageManager::Instance()) storage->SetSfxVolume(volume);
  // Sounds at the volume just stored, because PlayOn reads the same field.
  PlayClickSound();
}

}  // namespace game
