// The scene's sound: one backend (the device, a silent clock, or a test recorder), the
// mixer's groups and every voice that is sounding. Each frame it moves time on for backends
// without a device, forgets voices that ended, and passes volume changes (a source's volume,
// a mixer parameter) to the voices they affect.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
  ~AudioSystem() override;

  // The sound device if one opens; otherwise one warning and a silent backend that keeps
  // time and state all the same.
  static std::unique_ptr<AudioSystem> ForDevice();

  IAudioBackend& backend() { return *backend_; }
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }

  // A sound that belongs to no source, through a mixer group ("" is Master).
  VoiceId PlayClip(const AudioClipPtr& clip, float volume = 1, const std::string& group = "", bool loop = false);
  void StopVoice(VoiceId voice);
  bool IsVoiceActive(VoiceId voice) const { return backend_->IsActive(voice); }
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  void Update(Scene& scene, float dt) override;
  // Passes pending volume changes on now instead of at the next frame.
  void SyncGains();

 private:
  friend class AudioSource;
  struct Voice {
    VoiceId id = 0;
    const void* owner = nullptr;  // the AudioSource, as a key only
    Handle<AudioSource> source;
    bool main = false;            // the source's own clip, as against a one-shot
    float scale = 1;
    std::string group;            // for voices without a source
    float sentGain = 0;
  };
  VoiceId Start(AudioSource* source, const AudioClipPtr& clip, float scale, bool loop, bool main);
  void StopSource(const AudioSource* source, bool mainOnly);
  void PauseSource(const AudioSource* source, bool paused);
  bool IsSourcePlaying(const AudioSource* source) const;
  float SourceTime(const AudioSource* source) const;
  float GainOf(const Voice& v) const;
  void ForgetEnded();

  std::unique_ptr<IAudioBackend> backend_;
  AudioMixer mixer_;
  std::vector<Voice> voices_;
};

}  // namespace engine
