// The one music track and its volume.
#pragma once

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Codecs.h"
#include "game/core/AbstractSingleton.h"

namespace engine {
class AudioMixer;
}

namespace game {

class MusicManager : public AbstractSingleton<MusicManager> {
 public:
  engine::AudioClipPtr main;
  // Filled by Init from the same object; PlayMain does nothing but warn while it is empty.
  engine::Handle<engine::AudioSource> audioSource;
  // Linear, not in decibels. Init replaces the 1 with the stored volume when there is a
  // StorageManager.
  float volume = 1;

  static void DeclareFields(engine::Fields<MusicManager>& f) { f.Add("main", &MusicManager::main); }

  void Init() override;
  void PlayMain();
  void PlayingMusic() { PlayMain(); }
  void ChangeVolume(float newVolume);
  void SaveCurrentMusicVolume();
  float GetVolume() const { return volume; }

 private:
  // Null when the scene has no AudioSystem.
  engine::AudioMixer* Mixer() const;
};

}  // namespace game
