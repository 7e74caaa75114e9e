// The sound device, through SDL_mixer. Voices are mixed by the engine on SDL's audio thread.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public MixingBackend {
 public:
  // nullptr with SDL's reason when there is no device to open.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  ~SdlAudioBackend() override;
  const char* name() const override { return "device"; }

 private:
  SdlAudioBackend() = default;
  static void Fill(void* user, float* out, int frames);
};

}  // namespace engine
