// Sprites by id, made once and shared. An id "props/crate" is found under the content folder
// as sprites/props/crate.json (a shape description, or {"image": "crate.png", "pivot": [..],
// "pixelsPerUnit": ..} naming a PNG beside it) or sprites/props/crate.png.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  static SpriteLibrary& Global();

  void SetContentRoot(std::string root) { root_ = std::move(root); }
  const std::string& contentRoot() const { return root_; }

  // The sprite, loading it on first use; nullptr (logged once) when it cannot be made.
  std::shared_ptr<Sprite> Get(const std::string& id);
  bool Exists(const std::string& id) const;
  // Sprites made by code.
  void Register(const std::string& id, std::shared_ptr<Sprite> sprite);
  void Clear() { sprites_.clear(); }

 private:
  std::shared_ptr<Sprite> Load(const std::string& id);
  std::string root_ = "content";
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;  // null entries: known failures
};

}  // namespace engine
