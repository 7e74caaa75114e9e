// A marker content may put on an object; it does nothing by itself.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace game {

class Blinker : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<Blinker>&) {}
};

}  // namespace game
