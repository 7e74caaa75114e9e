// Fades and locks a whole branch of the interface: alpha multiplies everything beneath,
// and a group can stop its elements from being pressed or from catching the pointer.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  static void DeclareFields(Fields<CanvasGroup>& f);

  // Over the object and its parents, counting only enabled groups.
  static float EffectiveAlpha(const GameObject& o);
  static bool AllowsInteraction(const GameObject& o);
  static bool AllowsRaycasts(const GameObject& o);
};

}  // namespace engine::ui
