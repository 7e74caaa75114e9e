// A named marker for objects that might one day be selected on their own; nothing uses it yet.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace game {

class SelectableGameObject : public engine::Component {
 public:
  std::string itemName;
  static void DeclareFields(engine::Fields<SelectableGameObject>& f) { f.Add("itemName", &SelectableGameObject::itemName); }

  void SetName(const std::string& name) { itemName = name; }
  void Selected() {}
  void Deselected() {}
};

}  // namespace game
