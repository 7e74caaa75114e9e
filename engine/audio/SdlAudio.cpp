/*
 * Owns the process-wide SDL_mixer device and moves it between closed, playback and decode-only on
 * the dummy driver. Opening playback first tears down a decode-only mixer, whereas decoding uses
 * whichever mixer is already open. SDL_mixer's music hook pulls sound through the installed fill
 * function, and a mutex keeps that function and its user pointer in step.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace engine::sdlaudio {
namespace {

enum class Mode { Closed, Playback, DecodeOnly };

std::mutex gFillMutex;
FillFunction gFill = nullptr;
void* gFillUser = nullptr;
Mode gMode = Mode::Closed;
bool gAudioInitialised = false;  // SDL's audio subsystem, by us

void HookedFill(void*, Uint8* stream, int length) {
  // Held for the whole fill, so once SetFill returns the previous function is no longer running
  // and its user object can be destroyed.
  std::lock_guard lock(gFillMutex);
  // The length is in bytes: with 4-byte floats in stereo, 8192 bytes are 1024 frames.
  int frames = length / static_cast<int>(sizeof(float) * AudioClip::kChannels);
  if (gFill) {
    gFill(gFillUser, reinterpret_cast<float*>(stream), frames);
  } else {
    std::memset(stream, 0, static_cast<size_t>(length));
  }
}

// SDL converts to whatever the hardware wants; we always see our own format.
bool OpenMixer() {
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_F32SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
  Mix_HookMusic(HookedFill, nullptr);
  return true;
}

void CloseAll() {
  if (gMode != Mode::Closed) {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
  }
  // SDL counts subsystem starts, so the flag makes sure only a start made here is undone.
  if (gAudioInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gAudioInitialised = false;
  gMode = Mode::Closed;
}

bool EnsureDecoder(std::string* error) {
  if (gMode != Mode::Closed) return true;
  // No device: SDL's dummy driver gives SDL_mixer a format to decode to and plays nothing.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // Reset whether or not the start worked; otherwise a later OpenPlayback would get the dummy
  // driver too.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!started) {
    if (error) *error = std::string("no decoder: ") + SDL_GetError();
    return false;
  }
  gAudioInitialised = true;
  if (!OpenMixer()) {
    if (error) *error = std::string("no decoder: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioInitialised = false;
    return false;
  }
  gMode = Mode::DecodeOnly;
  return true;
}

}  // namespace

bool OpenPlayback(std::string* error) {
  if (gMode == Mode::Playback) return true;
  // A decode-only mixer sits on the dummy driver, so it has to go before SDL can choose a real
  // one. If opening then fails, the mode is Closed and DecodeFile can start the dummy driver
  // again.
  CloseAll();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  gAudioInitialised = true;
  if (!OpenMixer()) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioInitialised = false;
    return false;
  }
  gMode = Mode::Playback;
  return true;
}

void ClosePlayback() {
  // A mixer opened just for decoding stays open.
  if (gMode == Mode::Playback) CloseAll();
}

bool playbackOpen() { return gMode == Mode::Playback; }

void SetFill(FillFunction fill, void* user) {
  std::lock_guard lock(gFillMutex);
  gFill = fill;
  gFillUser = user;
}

bool DecodeFile(const std::string& path, std::vector<float>& samples, std::string* error) {
  if (!EnsureDecoder(error)) return false;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return false;
  }
  // Mix_LoadWAV has already converted the file to the open mixer's format, so the bytes can be
  // read as floats; alen counts bytes.
  samples.assign(reinterpret_cast<const float*>(chunk->abuf),
                 reinterpret_cast<const float*>(chunk->abuf) + chunk->alen / sizeof(float));
  // Drops an unpaired last sample, 7 becoming 6, so the data stays whole left and right pairs.
  samples.resize(samples.size() / 2 * 2);
  Mix_FreeChunk(chunk);
  return true;
}

}  // namespace engine::sdlaudio
