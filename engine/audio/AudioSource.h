// Plays sounds from an object: its own clip (once or looping, restartable, pausable) and any
// number of overlapping one-shots, all at the source's volume through its mixer group.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;  // 0 to 1; changes reach playing sounds within the frame
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  std::string output;  // mixer group; "" plays through Master

  static void DeclareFields(Fields<AudioSource>& f);

  // Starts `clip` from the beginning (restarting it if it was playing); one-shots go on.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds everything this source plays, one-shots included, until UnPause.
  void Pause();
  void UnPause();
  // `other` once at volume × `volumeScale`, over whatever else plays.
  void PlayOneShot(const AudioClipPtr& other, float volumeScale = 1);

  // Something of this source is sounding (not paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip.
  float time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  AudioSystem* System() const;
  bool paused_ = false;
};

}  // namespace engine
