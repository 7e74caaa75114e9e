// Screen effects over the world. The game uses one: depth of field, a blur of the world layer
// behind the main menu. The interface draws after it and stays sharp.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

struct DepthOfField {
  bool active = false;
  float blurRadius = 10;  // screen pixels
  static void DeclareFields(Fields<DepthOfField>& f);
};

class PostProcessVolume : public Component {
 public:
  bool hasDepthOfField = true;  // whether the volume's profile carries the effect
  DepthOfField depthOfField;

  // The profile's depth of field, or nullptr when it has none.
  DepthOfField* TryGetDepthOfField() { return hasDepthOfField ? &depthOfField : nullptr; }

  static void DeclareFields(Fields<PostProcessVolume>& f);
};

}  // namespace engine
