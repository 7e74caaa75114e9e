#include "engine/render/SpriteLibrary.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Shape.h"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary& SpriteLibrary::Global() {
  static SpriteLibrary lib;
  return lib;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& id) {
  auto it = sprites_.find(id);
  if (it != sprites_.end()) return it->second;
  auto s = Load(id);
  sprites_[id] = s;
  return s;
}

bool SpriteLibrary::Exists(const std::string& id) const {
  if (sprites_.count(id) && sprites_.at(id)) return true;
  fs::path base = fs::path(root_) / "sprites" / id;
  std::error_code ec;
  return fs::exists(base.string() + ".json", ec) || fs::exists(base.string() + ".png", ec);
}

void SpriteLibrary::Register(const std::string& id, std::shared_ptr<Sprite> sprite) {
  if (sprite && sprite->name.empty()) sprite->name = id;
  sprites_[id] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& id) {
  fs::path base = fs::path(root_) / "sprites" / id;
  std::string jsonPath = base.string() + ".json";
  std::string pngPath = base.string() + ".png";
  std::error_code ec;
  if (fs::exists(jsonPath, ec)) {
    std::ifstream in(jsonPath);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
      Log::Write(LogLevel::Error, jsonPath + ": not valid JSON");
      return nullptr;
    }
    if (j.is_object() && j.contains("image")) {
      if (!j["image"].is_string()) {
        Log::Write(LogLevel::Error, jsonPath + ": image: expected a file name");
        return nullptr;
      }
      auto img = Image::LoadPng((base.parent_path() / j["image"].get<std::string>()).string());
      if (!img) return nullptr;
      Vec2 pivot{0.5f, 0.5f};
      if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2) {
        pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
      }
      return Sprite::FromImage(img, j.value("pixelsPerUnit", 100.0f), pivot, id);
    }
    std::string error;
    auto desc = ShapeDesc::FromJson(j, error);
    if (!desc) {
      Log::Write(LogLevel::Error, jsonPath + ": " + error);
      return nullptr;
    }
    return RasterizeShape(*desc, id);
  }
  if (fs::exists(pngPath, ec)) {
    auto img = Image::LoadPng(pngPath);
    return img ? Sprite::FromImage(img, 100, {0.5f, 0.5f}, id) : nullptr;
  }
  Log::Write(LogLevel::Error, "Unknown sprite \"" + id + "\" (no " + jsonPath + " or " + pngPath + ")");
  return nullptr;
}

}  // namespace engine
