// A headless scene with an audio system on a recording backend, and clips of known length.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace enginetest {

// A constant level, so rendered output shows the gain directly.
inline engine::AudioClipPtr ConstantClip(const char* name, float seconds, float level = 0.5f) {
  size_t frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
  return engine::AudioClip::FromSamples(name, std::vector<float>(frames * 2, level));
}

class AudioTestScene {
 public:
  AudioTestScene() {
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    recorder = backend.get();
    audio = scene.AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
  }
  engine::AudioSource* AddSource(const char* name = "speaker") {
    return scene.CreateObject(name)->AddComponent<engine::AudioSource>();
  }
  void Frames(int n) { loop.RunFrames(n, 1.0f / 60.0f); }

  engine::Scene scene;
  engine::GameLoop loop{scene};
  engine::RecordingAudioBackend* recorder = nullptr;
  engine::AudioSystem* audio = nullptr;
};

}  // namespace enginetest
