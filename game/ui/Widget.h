// The base of most widgets; the main menu calls Init on those below it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class Widget : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<Widget>&) {}
  virtual void Init() {}
};

}  // namespace game
