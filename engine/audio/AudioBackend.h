// Where voices sound. The audio system hands each voice its final gain (source volume, the
// call's scale and the mixer groups already multiplied in).
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual const char* name() const = 0;

  // 0 when nothing can play (no clip, an empty clip).
  virtual VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Playing or paused; false once stopped or played out.
  virtual bool IsActive(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  virtual float Position(VoiceId voice) const = 0;

  // Real seconds since the last call, once per frame. A device keeps its own time; the
  // others move their voices on here.
  virtual void Advance(float seconds) {}
};

// Voices kept in a VoiceMixer; the base of every backend here.
class MixingBackend : public IAudioBackend {
 public:
  VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) override { return mixer_.Play(clip, gain, loop); }
  void SetGain(VoiceId voice, float gain) override { mixer_.SetGain(voice, gain); }
  void SetPaused(VoiceId voice, bool paused) override { mixer_.SetPaused(voice, paused); }
  void Stop(VoiceId voice) override { mixer_.Stop(voice); }
  bool IsActive(VoiceId voice) const override { return mixer_.IsActive(voice); }
  bool IsPaused(VoiceId voice) const override { return mixer_.IsPaused(voice); }
  float Position(VoiceId voice) const override { return mixer_.Position(voice); }
  VoiceMixer& voices() { return mixer_; }

 protected:
  VoiceMixer mixer_;
};

// No device: nothing is heard, but voices start, pause and end exactly when they would.
class SilentAudioBackend : public MixingBackend {
 public:
  const char* name() const override { return "silent"; }
  void Advance(float seconds) override;

 private:
  double carry_ = 0;  // fractions of a frame between calls
};

}  // namespace engine
