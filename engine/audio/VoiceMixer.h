// The voices that are sounding and their mix into one stereo stream. The game thread starts,
// changes and stops voices; a device thread (or the silent clock) pulls frames. Gain changes,
// pauses and stops glide over a few milliseconds so nothing clicks.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;  // 0 is none

class VoiceMixer {
 public:
  VoiceId Play(AudioClipPtr clip, float gain, bool loop);
  void SetGain(VoiceId id, float gain);
  void SetPaused(VoiceId id, bool paused);
  void Stop(VoiceId id);
  void StopAll();
  // Playing or paused; false once stopped or, for a clip that does not loop, played out.
  bool IsActive(VoiceId id) const;
  bool IsPaused(VoiceId id) const;
  // Seconds into the clip.
  float Position(VoiceId id) const;
  int activeCount() const;

  // Fills `frames` interleaved stereo frames (overwriting `out`).
  void Mix(float* out, int frames);
  // Moves time on without making sound, as a device would have.
  void Skip(int64_t frames);

  static constexpr int kRampFrames = 256;  // about 6 ms

 private:
  struct Voice {
    VoiceId id;
    AudioClipPtr clip;
    size_t position = 0;  // frames
    float gain = 1;       // wanted
    float current = 0;    // as last mixed
    bool loop = false;
    bool paused = false;
    bool stopped = false;  // fading out, then removed
    bool started = false;  // the first mix starts at full gain: a clip's own attack is intended
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  bool Ended(const Voice& v) const { return v.stopped || (!v.loop && v.position >= v.clip->frames()); }

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool idsWrapped_ = false;  // then voices are no longer in id order
};

}  // namespace engine
