// The readers of outside input, one entry each, calling the real code the game calls. The
// libFuzzer executables and the tests' replay of kept cases both go through these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

// The saved record as stored: Base64 of the cipher text (first byte 0), or the plain JSON the
// cipher would carry (first byte 1), through the storage manager's real load.
int SavedRecord(const uint8_t* data, size_t size);
// One content file beside the real project settings, loaded, each template built into a scene
// with physics and run for a few frames.
int ContentFile(const uint8_t* data, size_t size);
// The input-action asset text.
int InputActionAsset(const uint8_t* data, size_t size);
// A sound description through the synthesiser.
int SynthDescription(const uint8_t* data, size_t size);
// The preference file as it lies on disk.
int PreferenceFile(const uint8_t* data, size_t size);
// A PNG sprite image.
int SpriteImage(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the folder of its seeds and kept cases
  Entry entry;
};
const std::vector<Target>& Targets();

}  // namespace fuzz
