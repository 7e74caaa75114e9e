// An input-action asset built from its JSON text:
//   {"name": "...", "maps": [{"name", "id", "actions": [...], "bindings": [...]}],
//    "controlSchemes": []}
// with actions {"name", "type", "id", "expectedControlType", "processors", "interactions",
// "initialStateCheck"} and bindings {"name", "id", "path", "interactions", "processors",
// "groups", "action", "isComposite", "isPartOfComposite"}.
//
// Every path, composite, interaction and processor must be one this engine implements;
// anything else rejects the asset with an error naming the binding.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class InputActionAsset {
 public:
  // nullptr with the reason in `error` (also logged) when the text is not a usable asset.
  static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string* error = nullptr);
  ~InputActionAsset();

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  const std::vector<std::string>& controlSchemes() const { return controlSchemes_; }

  // By name (case-insensitive) or id; nullptr if none, logged when `throwIfNotFound`.
  InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // "Map/Action", an action name in any map, or an action id.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // The index (in its map's bindings) of the first binding matching the set fields of
  // `mask` (path, name, groups, action), with its action; -1 if none.
  int FindBinding(const InputBinding& mask, InputAction** action) const;
  bool Contains(const InputAction* action) const;
  // Every binding of every map, in order.
  std::vector<InputBinding> bindings() const;
  // Every action of every map, in order.
  std::vector<InputAction*> actions() const;

  void Enable();
  void Disable();
  bool enabled() const;

  // Only bindings in this group ("groups" of the binding) count, when set.
  std::optional<InputBinding> bindingMask;
  // Only bindings to these devices ("Keyboard", "Mouse", "Touchscreen", "Gamepad") count.
  std::optional<std::vector<std::string>> devices;

 private:
  InputActionAsset() = default;
  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<std::string> controlSchemes_;
};

}  // namespace engine
