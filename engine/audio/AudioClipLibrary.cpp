/*
 * Finds sounds by id, makes them on first request and keeps the result, failures included. Get
 * looks in the cache and calls Load on a miss; Load prefers a synthesiser description over
 * recorded files. Registered clips sit in the same cache, so they take precedence over files with
 * the same id. The field codec at the end lets content name a sound by id and resolves it through
 * the global library.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "GameSettings.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
const char* const kExtensions[] = {".json", ".wav", ".ogg"};

}  // namespace

AudioClipLibrary& AudioClipLibrary::Global() {
  static AudioClipLibrary library;
  return library;
}

AudioClipPtr AudioClipLibrary::Get(const std::string& id, std::string* error) {
  auto it = clips_.find(id);
  // A failed load is stored too, so a missing sound costs one disk search and one log line however
  // often it is asked for.
  if (it == clips_.end()) {
    Entry e;
    e.clip = Load(id, e.error);
    if (!e.clip) Log::Write(LogLevel::Error, "Sound \"" + id + "\": " + e.error);
    it = clips_.emplace(id, std::move(e)).first;
  }
  if (!it->second.clip && error) *error = it->second.error;
  return it->second.clip;
}

// Looks without loading: a file that is present counts even if it could not be decoded. A cached
// failure does not settle the answer; the disk is checked again.
bool AudioClipLibrary::Exists(const std::string& id) const {
  auto it = clips_.find(id);
  if (it != clips_.end() && it->second.clip) return true;
  std::error_code ec;
  for (const char* ext : kExtensions) {
    if (fs::is_regular_file(fs::path(root_.empty() ? settings::kContentDir : root_) / "sounds" / (id + ext), ec)) {
      return true;
    }
  }
  return false;
}

// Replaces whatever the id held, a remembered failure included. Clips already handed out live on
// with their holders.
void AudioClipLibrary::Register(const std::string& id, AudioClipPtr clip) { clips_[id] = Entry{std::move(clip), {}}; }

std::vector<std::string> AudioClipLibrary::Ids() const {
  std::set<std::string> ids;
  for (auto& [id, e] : clips_) {
    if (e.clip) ids.insert(id);
  }
  fs::path folder = fs::path(root_.empty() ? settings::kContentDir : root_) / "sounds";
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    for (const char* known : kExtensions) {
      // The id is the path below the sounds folder without its extension, so sounds/ui/click.wav
      // gives "ui/click". The set merges a sound found in several formats.
      if (ext == known) ids.insert(it->path().lexically_relative(folder).replace_extension().generic_string());
    }
  }
  return {ids.begin(), ids.end()};
}

AudioClipPtr AudioClipLibrary::Load(const std::string& id, std::string& error) {
  fs::path base = fs::path(root_.empty() ? settings::kContentDir : root_) / "sounds" / id;
  std::error_code ec;
  fs::path description = base;
  // Appending, rather than replacing the extension, keeps dots in an id: "step.1" looks for
  // step.1.json.
  description += ".json";
  if (fs::is_regular_file(description, ec)) {
    std::ifstream in(description, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    synth::SoundDescription d;
    std::string why;
    if (!synth::ParseDescriptionText(text.str(), d, &why)) {
      error = description.generic_string() + ": " + why;
      return nullptr;
    }
    if (d.name.empty()) d.name = id;
    return synth::Render(d);
  }
  // The first file found decides: a .wav that fails to load is reported, and the .ogg is not
  // tried.
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path file = base;
    file += ext;
    if (!fs::is_regular_file(file, ec)) continue;
    std::string why;
    AudioClipPtr clip = AudioClip::LoadFile(file.string(), &why);
    if (!clip) {
      error = file.generic_string() + ": " + why;
      return nullptr;
    }
    // LoadFile names the clip after the bare file name, "click"; rebuilding it gives it the full
    // id, "ui/click". The samples are already stereo at the mixing rate.
    return AudioClip::FromSamples(id, clip->samples());
  }
  error = "no sounds/" + id + ".json, .wav or .ogg in " + (root_.empty() ? settings::kContentDir : root_);
  return nullptr;
}

bool FieldCodec<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& out, ReadContext& ctx) {
  out = nullptr;
  std::string id;
  if (!ReadAssetId(j, id, ctx, "sound")) return false;
  // An empty id is a valid way to say "no sound" and leaves the field null.
  if (id.empty()) return true;
  std::string why;
  out = AudioClipLibrary::Global().Get(id, &why);
  if (!out) {
    ctx.Error("sound '" + id + "' cannot be made: " + why);
    return false;
  }
  return true;
}

}  // namespace engine
