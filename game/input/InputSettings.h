// Named access to the game's input-action asset: its three maps, their nine actions, and
// receivers of a whole map's callbacks. Each instance builds its own asset from the JSON text,
// so the input manager and a joystick widget enable and disable theirs independently.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"

namespace game {

using InputContext = engine::InputAction::CallbackContext;

// Receiver for the "Player" map. Each method is called for the started, performed and canceled
// phases alike, so an implementation must check the phase in the context if it cares. The receiver
// is not owned and must be removed before it goes away.
class IPlayerActions {
 public:
  virtual ~IPlayerActions() = default;
  virtual void OnMove(const InputContext& context) = 0;
  virtual void OnJump(const InputContext& context) = 0;
};

// Receiver for the "Touch" map. Position and contact are separate actions, so a contact call does
// not carry the finger's point.
class ITouchActions {
 public:
  virtual ~ITouchActions() = default;
  virtual void OnPrimaryFingerPosition(const InputContext& context) = 0;
  virtual void OnSecondaryFingerPosition(const InputContext& context) = 0;
  virtual void OnPrimaryFingerContact(const InputContext& context) = 0;
  virtual void OnSecondaryFingerContact(const InputContext& context) = 0;
};

// Receiver for the "Mouse" map; the same rules on phases and lifetime hold as for IPlayerActions.
class IMouseActions {
 public:
  virtual ~IMouseActions() = default;
  virtual void OnLeftClick(const InputContext& context) = 0;
  virtual void OnPosition(const InputContext& context) = 0;
  virtual void OnScroll(const InputContext& context) = 0;
};

// Owns one asset and keeps plain pointers into it. Any map or action pointer may be null, after a
// failed lookup or after Dispose, so test it before use.
class InputSettings {
 public:
  InputSettings();
  ~InputSettings();
  // With copying deleted and no move declared, the object stays at one address, which the views
  // rely on: they keep pointers to it and to its receiver lists.
  InputSettings(const InputSettings&) = delete;
  InputSettings& operator=(const InputSettings&) = delete;

  static std::string_view AssetJson();

  // A view of one map; valid while its InputSettings lives.
  template <class Receiver>
  class MapView {
   public:
    // Copies the map pointer as it is at this moment; a later Dispose does not reach it.
    explicit MapView(InputSettings* wrapper, engine::InputActionMap* map, std::vector<Receiver*>* receivers)
        : m_Wrapper(wrapper), map_(map), receivers_(receivers) {}
    engine::InputActionMap* Get() const { return map_; }
    operator engine::InputActionMap*() const { return map_; }  // NOLINT: a view stands for its map
    // Switches this one map and leaves the other two alone, unlike InputSettings::Enable. Does
    // nothing without a map.
    void Enable() const {
      if (map_) map_->Enable();
    }
    void Disable() const {
      if (map_) map_->Disable();
    }
    bool enabled() const { return map_ && map_->enabled(); }
    // A receiver hears every phase of every action of the map; null and repeats are ignored.
    void AddCallbacks(Receiver* instance) const;
    // Call this before the receiver is destroyed, since the hooks keep a bare pointer to it.
    void RemoveCallbacks(Receiver* instance) const;
    // Drops every receiver, then adds this one.
    void SetCallbacks(Receiver* instance) const;

    // The derived views and SlotsOf read the action pointers through this, so they see the current
    // ones, while map_ stays as it was when the view was made.
    InputSettings* m_Wrapper;

   private:
    // Hooks the receiver without looking at the list. Go through AddCallbacks, which rules out
    // null and repeats first.
    void Subscribe(Receiver* instance) const;
    engine::InputActionMap* map_;
    // Points at the list inside InputSettings, so views from separate Player() calls share their
    // receivers and a repeat is noticed through any of them.
    std::vector<Receiver*>* receivers_;
  };

  // Uses InputSettings members declared further down. That compiles because function bodies in a
  // nested class are treated as if they came after the complete outer class.
  struct PlayerActions : MapView<IPlayerActions> {
    explicit PlayerActions(InputSettings* w) : MapView(w, w->m_Player, &w->m_PlayerActionsCallbackInterfaces) {}
    engine::InputAction* Move() const { return m_Wrapper->m_Player_Move; }
    engine::InputAction* Jump() const { return m_Wrapper->m_Player_Jump; }
  };
  struct TouchActions : MapView<ITouchActions> {
    // The map and the list passed here must belong to the same receiver interface; the compiler
    // checks only the list's type.
    explicit TouchActions(InputSettings* w) : MapView(w, w->m_Touch, &w->m_TouchActionsCallbackInterfaces) {}
    engine::InputAction* PrimaryFingerPosition() const { return m_Wrapper->m_Touch_PrimaryFingerPosition; }
    engine::InputAction* SecondaryFingerPosition() const { return m_Wrapper->m_Touch_SecondaryFingerPosition; }
    engine::InputAction* PrimaryFingerContact() const { return m_Wrapper->m_Touch_PrimaryFingerContact; }
    engine::InputAction* SecondaryFingerContact() const { return m_Wrapper->m_Touch_SecondaryFingerContact; }
  };
  struct MouseActions : MapView<IMouseActions> {
    explicit MouseActions(InputSettings* w) : MapView(w, w->m_Mouse, &w->m_MouseActionsCallbackInterfaces) {}
    engine::InputAction* LeftClick() const { return m_Wrapper->m_Mouse_LeftClick; }
    engine::InputAction* Position() const { return m_Wrapper->m_Mouse_Position; }
    engine::InputAction* Scroll() const { return m_Wrapper->m_Mouse_Scroll; }
  };

  // Returns a small view by value, made of three pointers, so it is cheap to call each time and
  // need not be stored.
  PlayerActions Player() { return PlayerActions(this); }
  TouchActions Touch() { return TouchActions(this); }
  MouseActions Mouse() { return MouseActions(this); }

  // Every map of the asset.
  void Enable();
  void Disable();

  // ---- The asset's collection operations.
  std::vector<engine::InputBinding> bindings() const;
  // Accepts a name or an id. By default a miss is not meant to throw, whereas the constructor's
  // own lookups pass true.
  engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
  // `action` may be null when only the index is wanted.
  int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction** action) const;
  std::optional<engine::InputBinding> bindingMask() const;
  void SetBindingMask(std::optional<engine::InputBinding> mask);
  std::optional<std::vector<std::string>> devices() const;
  void SetDevices(std::optional<std::vector<std::string>> devices);
  std::vector<std::string> controlSchemes() const;
  bool Contains(const engine::InputAction* action) const;
  std::vector<engine::InputAction*> actions() const;
  // Destroys the asset; the maps and actions are gone afterwards.
  void Dispose();

  // The sole owner of the maps and actions that the raw pointers below refer to. Resetting it
  // directly would leave those pointers dangling; Dispose clears them first.
  std::unique_ptr<engine::InputActionAsset> asset;
  engine::InputActionMap* m_Player = nullptr;
  // Receivers now hooked to the map, each once and not owned. Change the list through a MapView,
  // so that it stays in step with the hooks on the actions.
  std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
  engine::InputAction* m_Player_Move = nullptr;
  engine::InputAction* m_Player_Jump = nullptr;
  engine::InputActionMap* m_Touch = nullptr;
  std::vector<ITouchActions*> m_TouchActionsCallbackInterfaces;
  engine::InputAction* m_Touch_PrimaryFingerPosition = nullptr;
  engine::InputAction* m_Touch_SecondaryFingerPosition = nullptr;
  engine::InputAction* m_Touch_PrimaryFingerContact = nullptr;
  engine::InputAction* m_Touch_SecondaryFingerContact = nullptr;
  engine::InputActionMap* m_Mouse = nullptr;
  std::vector<IMouseActions*> m_MouseActionsCallbackInterfaces;
  // Null until the constructor finds it, like the other action pointers.
  engine::InputAction* m_Mouse_LeftClick = nullptr;
  engine::InputAction* m_Mouse_Position = nullptr;
  engine::InputAction* m_Mouse_Scroll = nullptr;
};

}  // namespace game
