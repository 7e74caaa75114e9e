/*
 * Finds a sprite in two passes, so that a full id always beats a match on the last part alone:
 * "shop/coin" yields "ui/icons/coin" only if no sprite has exactly that id. Null entries are
 * skipped, and among equals the first listed wins.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/content/RecordRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteField.h"

namespace engine::ui {

namespace {

std::string_view LastPart(std::string_view id) {
  size_t slash = id.rfind('/');
  return slash == std::string_view::npos ? id : id.substr(slash + 1);
}

}  // namespace

void SpriteAtlas::DeclareFields(Fields<SpriteAtlas>& f) { f.Add("sprites", &SpriteAtlas::sprites); }

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const auto& s : sprites) {
    if (s && s->name == name) return s;
  }
  std::string_view wanted = LastPart(name);
  for (const auto& s : sprites) {
    if (s && LastPart(s->name) == wanted) return s;
  }
  return nullptr;
}

}  // namespace engine::ui

REGISTER_RECORD(engine::ui::SpriteAtlas, "SpriteAtlas")
