#include "engine/render/SpriteLibrary.h"

#include <filesystem>

#include "GameSettings.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAsset.h"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary& SpriteLibrary::Global() {
  static SpriteLibrary lib;
  return lib;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& id, const ContentDatabase* database) {
  auto it = sprites_.find(id);
  if (it != sprites_.end()) return it->second;
  auto s = Load(id, database ? database : ContentDatabase::Current());
  sprites_[id] = s;
  return s;
}

void SpriteLibrary::Register(const std::string& id, std::shared_ptr<Sprite> sprite) {
  if (sprite && sprite->name.empty()) sprite->name = id;
  sprites_[id] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& id, const ContentDatabase* database) {
  std::string root = root_.empty() ? settings::kContentDir : root_;
  if (database) {
    if (const SpriteAsset* asset = database->Get<SpriteAsset>(id)) return asset->Make(id, root);
  }
  fs::path png = fs::path(root) / "sprites" / (id + ".png");
  std::error_code ec;
  if (fs::exists(png, ec)) {
    auto img = Image::LoadPng(png.string());
    return img ? Sprite::FromImage(img, 100, {0.5f, 0.5f}, id) : nullptr;
  }
  Log::Write(LogLevel::Error, "Unknown sprite \"" + id + "\" (no Sprite record and no " + png.string() + ")");
  return nullptr;
}

}  // namespace engine
