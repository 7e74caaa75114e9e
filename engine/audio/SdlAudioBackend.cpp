#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/SdlAudio.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  if (!sdlaudio::OpenPlayback(error)) return nullptr;
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  sdlaudio::SetFill(&SdlAudioBackend::Fill, backend.get());
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // After this returns the audio thread no longer reaches our mixer.
  sdlaudio::SetFill(nullptr, nullptr);
  sdlaudio::ClosePlayback();
}

void SdlAudioBackend::Fill(void* user, float* out, int frames) {
  static_cast<SdlAudioBackend*>(user)->mixer_.Mix(out, frames);
}

}  // namespace engine
