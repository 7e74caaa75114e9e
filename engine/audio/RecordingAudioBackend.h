// For tests: a silent backend that keeps a journal of what it was asked to do, and can
// render its voices to check what would be heard.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public SilentAudioBackend {
 public:
  enum class Call { Play, SetGain, Pause, Resume, Stop };
  struct Entry {
    Call call;
    VoiceId voice;
    std::string clip;  // the clip's name (Play only)
    float gain = 0;    // Play and SetGain
    bool loop = false;
  };

  const char* name() const override { return "recording"; }
  VoiceId Play(const AudioClipPtr& clip, float gain, bool loop) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;

  const std::vector<Entry>& journal() const { return journal_; }
  std::vector<Entry> Calls(Call kind) const;
  void ClearJournal() { journal_.clear(); }
  // The gain the voice was last given; -1 if it was never played.
  float LastGain(VoiceId voice) const;

  // Mixes `frames` frames now, moving the voices on as a device would.
  std::vector<float> Render(int frames);

 private:
  std::vector<Entry> journal_;
};

}  // namespace engine
