/*
 * Passes each call on to SilentAudioBackend and then adds it to a journal, so voices behave as in
 * the silent backend while the requests can be read back in order.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

VoiceId RecordingAudioBackend::Play(const AudioClipPtr& clip, float gain, bool loop) {
  VoiceId id = SilentAudioBackend::Play(clip, gain, loop);
  // Logged even when the clip is null, with an empty name, or when the id is 0.
  journal_.push_back({Call::Play, id, clip ? clip->name() : std::string(), gain, loop});
  return id;
}

void RecordingAudioBackend::SetGain(VoiceId voice, float gain) {
  SilentAudioBackend::SetGain(voice, gain);
  journal_.push_back({Call::SetGain, voice, {}, gain, false});
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
  SilentAudioBackend::SetPaused(voice, paused);
  journal_.push_back({paused ? Call::Pause : Call::Resume, voice, {}, 0, false});
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  SilentAudioBackend::Stop(voice);
  journal_.push_back({Call::Stop, voice, {}, 0, false});
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::Calls(Call kind) const {
  std::vector<Entry> out;
  for (auto& e : journal_) {
    if (e.call == kind) out.push_back(e);
  }
  return out;
}

float RecordingAudioBackend::LastGain(VoiceId voice) const {
  // Searches from the newest entry: Play at 0.5 followed by SetGain at 0.2 gives 0.2. After
  // ClearJournal, earlier gains are forgotten and the result is -1.
  for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
    if (it->voice == voice && (it->call == Call::Play || it->call == Call::SetGain)) return it->gain;
  }
  return -1;
}

std::vector<float> RecordingAudioBackend::Render(int frames) {
  // Two floats per frame, so 256 frames make 512 samples.
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  mixer_.Mix(out.data(), frames);
  return out;
}

}  // namespace engine
