// Swaps the sprite of the image and of the sprite renderer on its own object for the atlas'
// sprite of the same name, when the object is created.
#pragma once

#include "engine/content/Fields.h"
#include "engine/content/RecordRef.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class SpriteAtlasHelper : public engine::Component {
 public:
  engine::RecordRef<engine::ui::SpriteAtlas> atlas;
  engine::Handle<engine::ui::Image> image;
  engine::Handle<engine::SpriteRenderer> sr;
  static void DeclareFields(engine::Fields<SpriteAtlasHelper>& f);

 protected:
  void Awake() override;
};

}  // namespace game
