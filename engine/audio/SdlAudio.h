// The one SDL_mixer device of the process: opened for playback by SdlAudioBackend, or on
// SDL's silent driver when a file must be decoded and there is no device.
#pragma once

#include <string>
#include <vector>

namespace engine::sdlaudio {

// Opens the sound device at the engine's mixing format; false with SDL's reason if none.
bool OpenPlayback(std::string* error);
void ClosePlayback();
bool playbackOpen();

// The function that fills each device buffer with interleaved float stereo; called on the
// audio thread. nullptr plays silence.
using FillFunction = void (*)(void* user, float* out, int frames);
void SetFill(FillFunction fill, void* user);

// Decodes any format SDL_mixer reads into float stereo at the mixing rate.
bool DecodeFile(const std::string& path, std::vector<float>& samples, std::string* error);

}  // namespace engine::sdlaudio
