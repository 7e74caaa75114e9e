// A sound held in memory, ready to mix: 32-bit float stereo at the engine's mixing rate.
// Clips are shared (AudioClipPtr) and never change once made, so the mixing thread can read
// them without locks.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  // From interleaved samples at any rate, mono or stereo (resampled as needed).
  static AudioClipPtr FromSamples(std::string name, std::vector<float> samples, int channels = 2,
                                  int sampleRate = kSampleRate);
  // WAV, OGG (and anything else SDL_mixer decodes); nullptr with a reason in `error`.
  static AudioClipPtr LoadFile(const std::string& path, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  // Interleaved left/right.
  const std::vector<float>& samples() const { return samples_; }
  size_t frames() const { return samples_.size() / kChannels; }
  float length() const { return static_cast<float>(frames()) / kSampleRate; }
  // The largest absolute sample.
  float Peak() const;

  // 16-bit PCM WAV, for listening to generated sounds outside the game.
  bool SaveWav(const std::string& path) const;

  AudioClip(std::string name, std::vector<float> stereoSamples)
      : name_(std::move(name)), samples_(std::move(stereoSamples)) {}

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace engine
