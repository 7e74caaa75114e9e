/*
 * Plays the music track through the audio source on its own object and sets its loudness on the
 * mixer's "musicMaster" parameter. Init takes the stored volume, ChangeVolume applies a new one at
 * once, and only SaveCurrentMusicVolume stores it.
 */
#include "game/core/MusicManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(MusicManager)

namespace {
// At or below this volume the track is paused on saving.
constexpr float kPauseBelow = 0.01f;
}

engine::AudioMixer* MusicManager::Mixer() const {
  auto* audio = scene().GetSystem<engine::AudioSystem>();
  return audio ? &audio->mixer() : nullptr;
}

void MusicManager::Init() {
  AbstractSingleton::Init();
  if (auto* storage = StorageManager::Instance()) volume = storage->gameData.musicVolume;
  audioSource = GetComponent<engine::AudioSource>();
  if (auto* m = Mixer()) m->SetFloat("musicMaster", VolumeToDecibels(volume));
}

void MusicManager::PlayMain() {
  engine::AudioSource* s = audioSource.Get();
  if (!s) {
    Logger::Wrn("MusicManager has no audio source");
    return;
  }
  s->clip = main;
  s->Play();
}

void MusicManager::ChangeVolume(float newVolume) {
  // Compares with the old volume, so it has to run before the assignment. Going from 0 to 0.3
  // resumes a track that SaveCurrentMusicVolume paused.
  if (volume <= kPauseBelow && newVolume > volume) {
    if (auto* s = audioSource.Get()) s->UnPause();
  }
  if (newVolume > 1) newVolume = 0;
  volume = newVolume;
  if (auto* m = Mixer()) m->SetFloat("musicMaster", VolumeToDecibels(volume));
}

void MusicManager::SaveCurrentMusicVolume() {
  if (auto* storage = StorageManager::Instance()) storage->SetMusicVolume(volume);
  if (volume <= kPauseBelow) {
    if (auto* s = audioSource.Get()) s->Pause();
  }
}

}  // namespace game
