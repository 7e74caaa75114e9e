// Sounds by id, made once and shared. An id "ui/click" is found under the content folder as
// sounds/ui/click.json (a synthesiser description, see Synth.h), sounds/ui/click.wav or
// sounds/ui/click.ogg.
//
// In content a sound field holds the id: {"type": "AudioSource", "clip": "ui/click"}.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Codecs.h"

namespace engine {

class AudioClipLibrary {
 public:
  static AudioClipLibrary& Global();

  // The content folder (the build's content folder unless set).
  void SetContentRoot(std::string root) { root_ = std::move(root); }
  const std::string& contentRoot() const { return root_; }

  // The clip, made on first use; nullptr (logged once, reason in `error`) when it cannot be.
  AudioClipPtr Get(const std::string& id, std::string* error = nullptr);
  bool Exists(const std::string& id) const;
  // Sounds made by code.
  void Register(const std::string& id, AudioClipPtr clip);
  // Every sound id under the content folder, for checking references in content.
  std::vector<std::string> Ids() const;
  void Clear() { clips_.clear(); }

 private:
  AudioClipPtr Load(const std::string& id, std::string& error);
  std::string root_;
  struct Entry {
    AudioClipPtr clip;  // null: a known failure
    std::string error;
  };
  std::unordered_map<std::string, Entry> clips_;
};

template <>
struct FieldCodec<AudioClipPtr> {
  static std::string TypeName() { return "sound"; }
  static bool Read(const nlohmann::json& j, AudioClipPtr& out, ReadContext& ctx);
};

}  // namespace engine
