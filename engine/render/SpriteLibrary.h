// Sprites by id, made once and shared. An id names a "Sprite" record of the content database
// (a shape description or an image), or else a PNG file at sprites/<id>.png below the content
// folder. A sprite that a "SpriteSheet" record of the database takes is made with all the others
// of that sheet, and they share its texture (see SpriteSheet.h).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/render/Sprite.h"

namespace engine {

class ContentDatabase;

class SpriteLibrary {
 public:
  static SpriteLibrary& Global();

  void SetContentRoot(std::string root) { root_ = std::move(root); }
  const std::string& contentRoot() const { return root_; }

  // The sprite, made on first use from `database` (by default the current one); nullptr
  // (logged once) when it cannot be made.
  std::shared_ptr<Sprite> Get(const std::string& id, const ContentDatabase* database = nullptr);
  // Sprites made by code.
  void Register(const std::string& id, std::shared_ptr<Sprite> sprite);
  void Clear() {
    sprites_.clear();
    sheetsMade_.clear();
  }

 private:
  std::shared_ptr<Sprite> Load(const std::string& id, const ContentDatabase* database);
  // Makes the sprites of the first sheet not yet made that takes `id`; false when none does.
  bool MakeSheetOf(const std::string& id, const ContentDatabase& database);
  std::string root_;
  std::set<std::string, std::less<>> sheetsMade_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;  // null entries: known failures
};

}  // namespace engine
