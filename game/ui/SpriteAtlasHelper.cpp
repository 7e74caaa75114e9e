/*
 * Runs the object's image and sprite renderer through Swap, which looks up the current sprite's
 * name and replaces the pointer in place. Without an atlas nothing is touched, and a missing
 * holder is skipped.
 */
#include "game/ui/SpriteAtlasHelper.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/Logger.h"

namespace game {

REGISTER_COMPONENT(SpriteAtlasHelper)

void SpriteAtlasHelper::DeclareFields(engine::Fields<SpriteAtlasHelper>& f) {
  f.Add("atlas", &SpriteAtlasHelper::atlas);
}

namespace {

// A holder without a sprite keeps showing nothing; there is no name to look up.
void Swap(const engine::ui::SpriteAtlas& atlas, std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return;
  // A copy, because the assignment below may release the old sprite, and its name with it, before
  // the log line reads it.
  const std::string name = sprite->name;
  if (std::shared_ptr<engine::Sprite> found = atlas.GetSprite(name)) {
    sprite = std::move(found);
    Logger::Inf("Using sprite atlas " + name);
  } else {
    // On a miss the holder keeps its original sprite.
    Logger::Wrn("failed to find " + name + " in sprite atlas");
  }
}

}  // namespace

void SpriteAtlasHelper::Awake() {
  const engine::ui::SpriteAtlas* a = atlas.Get();
  if (!a) return;
  image = GetComponent<engine::ui::Image>();
  if (auto* i = image.Get()) Swap(*a, i->sprite);
  sr = GetComponent<engine::SpriteRenderer>();
  if (auto* r = sr.Get()) Swap(*a, r->sprite);
}

}  // namespace game
