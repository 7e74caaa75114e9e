/*
 * Turns sound files and raw sample lists into stereo float clips at one mixing rate, and writes
 * clips back out as 16-bit WAV. WAV files go through SDL's parser and an audio stream that
 * converts format, channels and rate in one pass, while other files go to the SDL audio decoder.
 * Raw samples are made stereo first and resampled second, since the resampler reads pairs.
 * Failures return null, with a reason for files when the caller passed a place for it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/SdlAudio.h"

namespace engine {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Needs at least one channel, because the count is a divisor; FromSamples checks that before
// calling.
std::vector<float> ToStereo(std::vector<float> samples, int channels) {
  if (channels == 2) return samples;
  size_t frames = samples.size() / static_cast<size_t>(channels);
  std::vector<float> out(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    float v;
    if (channels == 1) {
      v = samples[f];
      out[2 * f] = out[2 * f + 1] = v;
    } else {
      // More than two channels: keep the front pair.
      out[2 * f] = samples[f * channels];
      out[2 * f + 1] = samples[f * channels + 1];
    }
  }
  return out;
}

// Linear interpolation is plenty for the rare clip that arrives at another rate.
std::vector<float> Resample(const std::vector<float>& stereo, int fromRate) {
  if (fromRate == AudioClip::kSampleRate || stereo.empty()) return stereo;
  size_t inFrames = stereo.size() / 2;
  double step = static_cast<double>(fromRate) / AudioClip::kSampleRate;
  // Counts the output positions that fall on or before the last input frame. Three frames at half
  // the mixing rate give step 0.5 and (3 - 1) / 0.5 + 1 = 5 frames, read at 0, 0.5, 1, 1.5 and 2.
  // The early return for empty input keeps inFrames - 1 from wrapping around.
  size_t outFrames = static_cast<size_t>(std::floor((inFrames - 1) / step)) + 1;
  std::vector<float> out(outFrames * 2);
  for (size_t f = 0; f < outFrames; ++f) {
    double pos = f * step;
    size_t i = static_cast<size_t>(pos);
    double t = pos - i;
    // At the last input frame there is no right-hand neighbour, so the frame is blended with
    // itself.
    size_t j = std::min(i + 1, inFrames - 1);
    for (int c = 0; c < 2; ++c) {
      out[2 * f + c] = static_cast<float>(stereo[2 * i + c] * (1 - t) + stereo[2 * j + c] * t);
    }
  }
  return out;
}

// WAV needs no open device: SDL parses it and an audio stream converts it.
AudioClipPtr LoadWav(const std::string& path, std::string* error) {
  SDL_AudioSpec wavFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  SDL_AudioStream* stream =
      SDL_NewAudioStream(wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 2, AudioClip::kSampleRate);
  std::vector<float> samples;
  // The flush makes the stream give up the tail it would otherwise hold back while waiting for
  // more input.
  bool ok = stream && SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    int got = SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    ok = got >= 0;
    // The stream may hand over less than it announced, so the list is cut to what really arrived.
    samples.resize(ok ? static_cast<size_t>(got) / sizeof(float) : 0);
  }
  // Read SDL's message before the cleanup below, as later SDL calls may replace it.
  if (!ok) SetError(error, SDL_GetError());
  if (stream) SDL_FreeAudioStream(stream);
  SDL_FreeWAV(buffer);
  if (!ok) return nullptr;
  // Drops a stray half frame so that left and right stay paired.
  samples.resize(samples.size() / 2 * 2);
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(samples));
}

}  // namespace

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  if (channels < 1 || sampleRate <= 0) return nullptr;
  // Cuts an incomplete last frame: 7 samples in 2 channels become 6.
  samples.resize(samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels));
  return std::make_shared<AudioClip>(std::move(name), Resample(ToStereo(std::move(samples), channels), sampleRate));
}

AudioClipPtr AudioClip::LoadFile(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, "no such file");
    return nullptr;
  }
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".wav") return LoadWav(path, error);

  std::string why;
  std::vector<float> samples;
  if (!sdlaudio::DecodeFile(path, samples, &why)) {
    SetError(error, why);
    return nullptr;
  }
  // Nothing is converted here, so the decoder must deliver stereo at the mixing rate.
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(samples));
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

bool AudioClip::SaveWav(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data header make 36.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(kChannels);
  u32(kSampleRate);
  u32(kSampleRate * kChannels * 2);
  u16(kChannels * 2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (float s : samples_) {
    // Without the clamp, samples beyond full scale would wrap to the opposite sign in 16 bits. 1.0
    // becomes 32767 and -1.0 becomes -32767.
    float c = std::clamp(s, -1.0f, 1.0f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  return static_cast<bool>(out);
}

}  // namespace engine
