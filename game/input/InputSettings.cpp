/*
 * Builds an input-action asset from the text of AssetJson and looks its maps and actions up once
 * by name, so that later code works with plain pointers. The asset owns what they point to, and
 * they hold until Dispose or destruction. If parsing fails, the asset and all those pointers stay
 * null, and the forwarding methods then do nothing or return an empty result. The MapView
 * templates connect a receiver to a whole map: SlotsOf pairs each action with a receiver method,
 * and adding and removing both walk that same table.
 */
#include "game/input/InputSettings.h"

#include <algorithm>
#include <utility>

#include "game/core/Logger.h"

namespace game {

namespace {

// One row of the table: an action and the receiver method that hears it. The action is null when
// its lookup failed, and the loops over the rows skip it.
template <class Receiver>
using Slot = std::pair<engine::InputAction*, void (Receiver::*)(const InputContext&)>;

// The second parameter is unnamed because only its type counts: it picks the overload for the
// receiver's interface. The rows are built on each call and so use the current action pointers. A
// new action needs a row here, or its receivers will not hear it.
std::vector<Slot<IPlayerActions>> SlotsOf(InputSettings& s, IPlayerActions*) {
  return {{s.m_Player_Move, &IPlayerActions::OnMove}, {s.m_Player_Jump, &IPlayerActions::OnJump}};
}
std::vector<Slot<ITouchActions>> SlotsOf(InputSettings& s, ITouchActions*) {
  return {{s.m_Touch_PrimaryFingerPosition, &ITouchActions::OnPrimaryFingerPosition},
          {s.m_Touch_SecondaryFingerPosition, &ITouchActions::OnSecondaryFingerPosition},
          {s.m_Touch_PrimaryFingerContact, &ITouchActions::OnPrimaryFingerContact},
          {s.m_Touch_SecondaryFingerContact, &ITouchActions::OnSecondaryFingerContact}};
}
// The rows must cover the same actions as IMouseActions; nothing checks that the two agree.
std::vector<Slot<IMouseActions>> SlotsOf(InputSettings& s, IMouseActions*) {
  return {{s.m_Mouse_LeftClick, &IMouseActions::OnLeftClick},
          {s.m_Mouse_Position, &IMouseActions::OnPosition},
          {s.m_Mouse_Scroll, &IMouseActions::OnScroll}};
}

}  // namespace

InputSettings::InputSettings() {
  std::string error;
  asset = engine::InputActionAsset::FromJson(AssetJson(), &error);
  if (!asset) {
    // A failed parse is logged and not thrown, so the constructor still finishes and yields an
    // object whose pointers are all null.
    Logger::Err("InputSettings: " + error);
    return;
  }
  // The names here and below must match those in AssetJson, so rename them in both places.
  m_Player = asset->FindActionMap("Player", true);
  // Without its map, the map's actions simply keep the null from their declarations.
  if (m_Player) {
    m_Player_Move = m_Player->FindAction("Move", true);
    m_Player_Jump = m_Player->FindAction("Jump", true);
  }
  m_Touch = asset->FindActionMap("Touch", true);
  if (m_Touch) {
    m_Touch_PrimaryFingerPosition = m_Touch->FindAction("PrimaryFingerPosition", true);
    m_Touch_SecondaryFingerPosition = m_Touch->FindAction("SecondaryFingerPosition", true);
    m_Touch_PrimaryFingerContact = m_Touch->FindAction("PrimaryFingerContact", true);
    m_Touch_SecondaryFingerContact = m_Touch->FindAction("SecondaryFingerContact", true);
  }
  m_Mouse = asset->FindActionMap("Mouse", true);
  if (m_Mouse) {
    m_Mouse_LeftClick = m_Mouse->FindAction("LeftClick", true);
    m_Mouse_Position = m_Mouse->FindAction("Position", true);
    m_Mouse_Scroll = m_Mouse->FindAction("Scroll", true);
  }
}

InputSettings::~InputSettings() = default;

void InputSettings::Enable() {
  if (asset) asset->Enable();
}

void InputSettings::Disable() {
  if (asset) asset->Disable();
}

// Adds the same call to all three phases, so a receiver method runs for started, performed and
// canceled and has to tell them apart by the context. The call holds a bare pointer to the
// receiver, which therefore must be removed before it is destroyed. The receiver also serves as
// the tag for RemoveAll.
template <class Receiver>
void InputSettings::MapView<Receiver>::Subscribe(Receiver* instance) const {
  for (auto [action, slot] : SlotsOf(*m_Wrapper, instance)) {
    if (!action) continue;
    auto method = slot;  // a copy: structured bindings are not captured by every compiler we build with
    auto call = [instance, method](const InputContext& c) { (instance->*method)(c); };
    action->started.Add(call, instance);
    action->performed.Add(call, instance);
    action->canceled.Add(call, instance);
  }
}

// The list is searched before hooking, because hooking a receiver twice would run its methods
// twice per phase.
template <class Receiver>
void InputSettings::MapView<Receiver>::AddCallbacks(Receiver* instance) const {
  if (!instance || std::find(receivers_->begin(), receivers_->end(), instance) != receivers_->end()) return;
  receivers_->push_back(instance);
  Subscribe(instance);
}

// A null or unknown receiver leaves everything as it is. Otherwise the receiver leaves the list
// and loses its hooks on every action of the map, so it can be added again later.
template <class Receiver>
void InputSettings::MapView<Receiver>::RemoveCallbacks(Receiver* instance) const {
  auto it = std::find(receivers_->begin(), receivers_->end(), instance);
  if (!instance || it == receivers_->end()) return;
  receivers_->erase(it);
  for (auto [action, method] : SlotsOf(*m_Wrapper, instance)) {
    if (!action) continue;
    action->started.RemoveAll(instance);
    action->performed.RemoveAll(instance);
    action->canceled.RemoveAll(instance);
  }
}

// The loop ends because every entry in the list is non-null and listed once, so each
// RemoveCallbacks erases exactly one. Passing null just empties the list, since AddCallbacks
// ignores it.
template <class Receiver>
void InputSettings::MapView<Receiver>::SetCallbacks(Receiver* instance) const {
  while (!receivers_->empty()) RemoveCallbacks(receivers_->back());
  AddCallbacks(instance);
}

// The template bodies are in this file, so other files can link only against the instantiations
// named here. A further receiver interface needs its own SlotsOf overload and a line like these.
template class InputSettings::MapView<IPlayerActions>;
template class InputSettings::MapView<ITouchActions>;
template class InputSettings::MapView<IMouseActions>;

std::vector<engine::InputBinding> InputSettings::bindings() const {
  return asset ? asset->bindings() : std::vector<engine::InputBinding>{};
}

// Without an asset the result is null even when throwIfNotFound is true.
engine::InputAction* InputSettings::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
  return asset ? asset->FindAction(actionNameOrId, throwIfNotFound) : nullptr;
}

// The out parameter is optional. Without an asset it is set to null and the index is -1, so
// callers need not initialise it.
int InputSettings::FindBinding(const engine::InputBinding& bindingMask, engine::InputAction** action) const {
  if (!asset) {
    if (action) *action = nullptr;
    return -1;
  }
  return asset->FindBinding(bindingMask, action);
}

// An empty result can mean that no mask is set or that there is no asset.
std::optional<engine::InputBinding> InputSettings::bindingMask() const {
  return asset ? asset->bindingMask : std::nullopt;
}

// Without an asset the mask is dropped, and bindingMask() goes on returning empty.
void InputSettings::SetBindingMask(std::optional<engine::InputBinding> mask) {
  if (asset) asset->bindingMask = std::move(mask);
}

std::optional<std::vector<std::string>> InputSettings::devices() const {
  return asset ? asset->devices : std::nullopt;
}

void InputSettings::SetDevices(std::optional<std::vector<std::string>> devices) {
  if (asset) asset->devices = std::move(devices);
}

std::vector<std::string> InputSettings::controlSchemes() const {
  return asset ? asset->controlSchemes() : std::vector<std::string>{};
}

bool InputSettings::Contains(const engine::InputAction* action) const { return asset && asset->Contains(action); }

// Empty after Dispose, so a loop over the actions, such as the one in InputManager::Unsubscribe,
// then does nothing.
std::vector<engine::InputAction*> InputSettings::actions() const {
  return asset ? asset->actions() : std::vector<engine::InputAction*>{};
}

// Clears the receiver lists and every map and action pointer before freeing the asset they refer
// to, so none is left dangling in this object. The result is the same state as after a failed
// parse, and a second call changes nothing. A MapView taken earlier still holds its old map
// pointer, so take a new one afterwards.
void InputSettings::Dispose() {
  m_PlayerActionsCallbackInterfaces.clear();
  m_TouchActionsCallbackInterfaces.clear();
  m_MouseActionsCallbackInterfaces.clear();
  m_Player = m_Touch = m_Mouse = nullptr;
  m_Player_Move = m_Player_Jump = nullptr;
  m_Touch_PrimaryFingerPosition = m_Touch_SecondaryFingerPosition = nullptr;
  m_Touch_PrimaryFingerContact = m_Touch_SecondaryFingerContact = nullptr;
  m_Mouse_LeftClick = m_Mouse_Position = m_Mouse_Scroll = nullptr;
  asset.reset();
}

}  // namespace game
