/*
 * Resolves sprite ids through a map that remembers failures as well as successes. A miss first
 * tries to make a whole sheet that covers the id, then falls back to loading that sprite alone
 * from its record or a PNG file. Sheet sprites enter the map before packing, which changes them in
 * place.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>

#include "GameSettings.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary& SpriteLibrary::Global() {
  static SpriteLibrary lib;
  return lib;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& id, const ContentDatabase* database) {
  auto it = sprites_.find(id);
  // A null entry is returned as it stands, so a failed id is neither retried nor logged again
  // until Clear or Register.
  if (it != sprites_.end()) return it->second;
  if (!database) database = ContentDatabase::Current();
  // A sheet can cover an id that has no record, such as a plain PNG, so the map is searched again
  // and Load still gets its turn.
  if (database && MakeSheetOf(id, *database)) {
    it = sprites_.find(id);
    if (it != sprites_.end()) return it->second;
  }
  auto s = Load(id, database);
  sprites_[id] = s;
  return s;
}

bool SpriteLibrary::MakeSheetOf(const std::string& id, const ContentDatabase& database) {
  const SpriteSheet* sheet = nullptr;
  database.ForEach<SpriteSheet>([&](std::string_view sheetId, const SpriteSheet& s) {
    if (!sheet && s.Covers(id) && !sheetsMade_.contains(sheetId)) {
      sheet = &s;
      // Marked before anything is made, so each sheet is attempted once until Clear.
      sheetsMade_.emplace(sheetId);
    }
  });
  if (!sheet) return false;
  std::string root = root_.empty() ? settings::kContentDir : root_;
  std::vector<std::shared_ptr<Sprite>> made;
  database.ForEach<SpriteAsset>([&](std::string_view spriteId, const SpriteAsset& asset) {
    // Sprites already in the map keep the texture they have; replacing them would split them from
    // holders of the old pointer.
    if (!sheet->Covers(spriteId) || sprites_.contains(std::string(spriteId))) return;
    std::shared_ptr<Sprite> s = asset.Make(std::string(spriteId), root);
    sprites_[std::string(spriteId)] = s;  // a failure is kept too, logged once
    if (s) made.push_back(std::move(s));
  });
  // Pack rewrites texture and rect on the shared objects, so the map's entries show the sheet
  // without being stored again.
  SpriteSheet::Pack(made, std::clamp(sheet->maxSide, 64, static_cast<int>(Image::kMaxSide)));
  return true;
}

void SpriteLibrary::Register(const std::string& id, std::shared_ptr<Sprite> sprite) {
  // Only an unnamed sprite takes the id as its name.
  if (sprite && sprite->name.empty()) sprite->name = id;
  sprites_[id] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& id, const ContentDatabase* database) {
  std::string root = root_.empty() ? settings::kContentDir : root_;
  if (database) {
    if (const SpriteAsset* asset = database->Get<SpriteAsset>(id)) return asset->Make(id, root);
  }
  fs::path png = fs::path(root) / "sprites" / (id + ".png");
  // With an error code, a failed file check counts as absent instead of throwing.
  std::error_code ec;
  if (fs::exists(png, ec)) {
    auto img = Image::LoadPng(png.string());
    return img ? Sprite::FromImage(img, 100, {0.5f, 0.5f}, id) : nullptr;
  }
  Log::Write(LogLevel::Error, "Unknown sprite \"" + id + "\" (no Sprite record and no " + png.string() + ")");
  return nullptr;
}

}  // namespace engine
