// Every sound effect of the game, through one source per category at the effects volume.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "engine/content/RecordRef.h"
#include "game/core/AbstractSingleton.h"
#include "game/core/ContentRecords.h"

namespace engine {
class AudioMixer;
}

namespace game {

// 20 × ln(volume): 0 dB at 1, minus infinity at 0 or below.
float VolumeToDecibels(float volume);

// The OneShot methods take one given clip and the Random ones draw from a list. Each call's
// volumeMultiplier is applied on top of `volume`.
class SoundManager : public AbstractSingleton<SoundManager> {
 public:
  using Clips = std::vector<engine::AudioClipPtr>;

  // One per category. An empty handle silences only its own category.
  engine::Handle<engine::AudioSource> weaponsAudioSource, explosivesAudioSource, impactsAudioSource,
      ragdollsAudioSource, uiAudioSource;
  // Supplies the click sound; may be empty.
  engine::RecordRef<AudioClipsSO> audioClipsSO;
  // Linear effects volume, read anew for each sound, so a change affects the next one played. It
  // stays at 1 if Init finds no StorageManager.
  float volume = 1;
  // Scene time in seconds when an impact last passed the throttle; single impacts played through
  // PlayImpactOneShot don't update it.
  float lastImpactTime = 0;
  // The same for ragdoll sounds, kept apart so the two categories are throttled independently.
  float lastRagdollSoundTime = 0;

  static void DeclareFields(engine::Fields<SoundManager>& f);

  void Init() override;

  void PlayWeaponOneShot(const engine::AudioClipPtr& clip, float volumeMultiplier);
  void PlayImpactOneShot(const engine::AudioClipPtr& clip, float volumeMultiplier);
  void PlayRagdollOneShot(const engine::AudioClipPtr& clip, float volumeMultiplier);
  void PlayExplosivesOneShot(const engine::AudioClipPtr& clip, float volumeMultiplier);
  void PlayUiOneShot(const engine::AudioClipPtr& clip, float volumeMultiplier);

  void PlayRandomWeaponOneShot(const Clips& clips, float volumeMultiplier);
  void PlayExplosivesRandomOneShot(const Clips& clips, float volumeMultiplier);
  void PlayUiRandomOneShot(const Clips& clips, float volumeMultiplier);
  // `delay` is the least time in seconds between two sounds of this category; calls that come
  // sooner are dropped, not queued.
  void PlayImpactRandomOneShot(const Clips& clips, float volumeMultiplier, float delay);
  void PlayRagdollRandomOneShot(const Clips& clips, float volumeMultiplier, float delay);

  void PlayClickSound();
  void TestSound() { PlayClickSound(); }
  void ChangeVolume(float newVolume);
  void SaveCurrentSfxVolume();
  float GetVolume() const { return volume; }

 private:
  void PlayOn(const engine::Handle<engine::AudioSource>& source, const engine::AudioClipPtr& clip, float mult);
  void PlayRandomOn(const engine::Handle<engine::AudioSource>& source, const Clips& clips, float mult);
  // `lastTime` is the caller's timer, updated in place when a call gets through.
  void PlayThrottled(const engine::Handle<engine::AudioSource>& source, const Clips& clips, float mult,
                     float delay, float& lastTime);
  // Null when the scene has no AudioSystem.
  engine::AudioMixer* Mixer() const;
  // Set by the first sound that finds no source, and never reset.
  bool warnedMissingSource_ = false;
};

}  // namespace game
