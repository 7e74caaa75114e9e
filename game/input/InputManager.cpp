/*
 * Turns the callbacks of an InputSettings into the manager's pointer, scroll, move and jump
 * events. Awake builds the settings, OnEnable switches the maps on and hooks the handlers, and
 * OnDisable undoes both, releasing held pointers in between. The first finger, the second finger
 * and the mouse button each go through the same cycle: a contact start stores the press position
 * and raises a down, position reports raise drags while the down flag is set, and a cancel clears
 * the flag and raises the release. The flags keep downs and releases paired, since a release is
 * raised only for a flag still set. The last reported positions are kept while a pointer is up
 * too, as the fallback for a disabled position action.
 */
#include "game/input/InputManager.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(InputManager)

namespace {

// Below this squared distance in pixels a report is still at the press position.
constexpr float kSamePositionSqr = 1e-10f;

// Compares squared lengths, which needs no square root: 1e-10 squared is a distance of 1e-5
// pixels, so a move of one pixel (squared length 1) is already a different position.
bool SamePosition(engine::Vec2 a, engine::Vec2 b) { return (a - b).SqrLength() < kSamePositionSqr; }

}  // namespace

void InputManager::Awake() {
  AbstractSingleton::Awake();
  // Until this has run, OnEnable and OnDisable return early, as both test the pointer.
  inputSettings = std::make_unique<InputSettings>();
}

// The handlers are added after the maps are switched on, so a callback raised inside Enable()
// itself does not reach them.
void InputManager::OnEnable() {
  if (!inputSettings) return;
  inputSettings->Enable();
  Subscribe();
}

// The order matters. The maps go off while the handlers are still hooked, so cancels raised by
// Disable() become ordinary releases; those clear their flags, and ReleaseHeldPointers then raises
// only the ones that are left. Unsubscribing first would lose the cancels.
void InputManager::OnDisable() {
  if (!inputSettings) return;
  inputSettings->Disable();
  ReleaseHeldPointers();
  Unsubscribe();
}

// The flag keeps a second call from hooking each handler twice, which would raise every event
// twice.
void InputManager::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  InputSettings& s = *inputSettings;
  // Takes the phase as a pointer to member, so one helper serves started, performed and canceled.
  // A null action is skipped and silences only its own events. The trailing `this` is the tag by
  // which Unsubscribe finds these handlers again.
  auto on = [this](engine::InputAction* action, engine::Event<const InputContext&> engine::InputAction::*phase,
                   void (InputManager::*handler)(const InputContext&)) {
    if (action) (action->*phase).Add([this, handler](const InputContext& c) { (this->*handler)(c); }, this);
  };
  using A = engine::InputAction;
  on(s.m_Touch_PrimaryFingerContact, &A::started, &InputManager::PrimaryFingerContact_started);
  on(s.m_Touch_PrimaryFingerContact, &A::canceled, &InputManager::PrimaryFingerContact_canceled);
  on(s.m_Touch_PrimaryFingerPosition, &A::performed, &InputManager::PrimaryFingerPosition_performed);
  on(s.m_Touch_SecondaryFingerContact, &A::started, &InputManager::SecondaryFingerContact_started);
  on(s.m_Touch_SecondaryFingerContact, &A::canceled, &InputManager::SecondaryFingerContact_canceled);
  on(s.m_Touch_SecondaryFingerPosition, &A::performed, &InputManager::SecondaryFingerPosition_performed);
  on(s.m_Mouse_LeftClick, &A::started, &InputManager::LeftClick_started);
  on(s.m_Mouse_LeftClick, &A::canceled, &InputManager::LeftClick_canceled);
  on(s.m_Mouse_Position, &A::performed, &InputManager::MousePosition_performed);
  on(s.m_Mouse_Scroll, &A::performed, &InputManager::Scroll_performed);
  // Move is forwarded from its started and canceled phases, so OnHorizontalPerformed carries the
  // value read when the movement starts.
  on(s.m_Player_Move, &A::started, &InputManager::Horizontal_started);
  on(s.m_Player_Move, &A::canceled, &InputManager::Horizontal_canceled);
  on(s.m_Player_Jump, &A::performed, &InputManager::Jump_performed);
}

// Clears all three phases of every action, including those Subscribe never hooked, so a change to
// the list above needs no matching change here. Needs inputSettings to be set, which OnDisable
// checks.
void InputManager::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  for (engine::InputAction* a : inputSettings->actions()) {
    a->started.RemoveAll(this);
    a->performed.RemoveAll(this);
    a->canceled.RemoveAll(this);
  }
}

// Uses the stored positions, since the actions are off by now. Each flag is cleared before its
// event is raised, so a subscriber that looks at it sees the pointer up. With a finger and the
// left button both held, OnPrimaryControlRelease is raised twice, first at the finger's position
// and then at the mouse's.
void InputManager::ReleaseHeldPointers() {
  if (firstFingerIsOnTheScreen) {
    firstFingerIsOnTheScreen = false;
    OnPrimaryControlRelease.Raise(lastFirstFinger_);
  }
  if (secondFingerIsOnTheScreen) {
    secondFingerIsOnTheScreen = false;
    OnSecondaryControlRelease.Raise(lastSecondFinger_);
  }
  if (leftMouseButtonDown) {
    leftMouseButtonDown = false;
    OnPrimaryControlRelease.Raise(lastMouse_);
  }
}

// If the last report was (300, 200) and the action is now disabled, the result is (300, 200) and
// not the zeroed value.
engine::Vec2 InputManager::CurrentPosition(const engine::InputAction* action, engine::Vec2 last) const {
  return action && action->enabled() ? action->ReadValue<engine::Vec2>() : last;
}

// ---- First finger.

void InputManager::PrimaryFingerContact_started(const InputContext&) {
  // The position comes from the separate position action, because the contact callback belongs to
  // a button and carries no point.
  engine::Vec2 p = CurrentPosition(inputSettings->m_Touch_PrimaryFingerPosition, lastFirstFinger_);
  lastFirstFinger_ = p;
  firstFingerContactPosition = p;
  // Set before the event is raised, so subscribers already see the finger as down.
  firstFingerIsOnTheScreen = true;
  OnPrimaryControlDown.Raise(p);
}

void InputManager::PrimaryFingerPosition_performed(const InputContext& c) {
  engine::Vec2 p = c.ReadValue<engine::Vec2>();
  // Stored ahead of the tests below, so the position stays current even while the finger is up or
  // has not moved.
  lastFirstFinger_ = p;
  if (!firstFingerIsOnTheScreen) return;
  // Compares with the press position, not with the previous report: after a press at (100, 50), a
  // report of (100, 50) raises nothing and one of (101, 50) raises a drag.
  if (SamePosition(p, firstFingerContactPosition)) return;
  OnPrimaryControlDrag.Raise(p);
}

void InputManager::PrimaryFingerContact_canceled(const InputContext&) {
  // Already released when the manager was switched off.
  if (!firstFingerIsOnTheScreen) return;
  engine::Vec2 p = CurrentPosition(inputSettings->m_Touch_PrimaryFingerPosition, lastFirstFinger_);
  firstFingerIsOnTheScreen = false;
  OnPrimaryControlRelease.Raise(p);
}

// ---- Second finger.

void InputManager::SecondaryFingerContact_started(const InputContext&) {
  // Same steps as the first finger but with its own flag and positions, so either finger can go
  // down or lift first.
  engine::Vec2 p = CurrentPosition(inputSettings->m_Touch_SecondaryFingerPosition, lastSecondFinger_);
  lastSecondFinger_ = p;
  secondFingerContactPosition = p;
  secondFingerIsOnTheScreen = true;
  OnSecondaryControlDown.Raise(p);
}

void InputManager::SecondaryFingerPosition_performed(const InputContext& c) {
  engine::Vec2 p = c.ReadValue<engine::Vec2>();
  lastSecondFinger_ = p;
  if (!secondFingerIsOnTheScreen) return;
  // Measured from the second finger's own press, whatever the first finger is doing.
  if (SamePosition(p, secondFingerContactPosition)) return;
  OnSecondaryControlDrag.Raise(p);
}

void InputManager::SecondaryFingerContact_canceled(const InputContext&) {
  // The flag is already clear if ReleaseHeldPointers has raised this release.
  if (!secondFingerIsOnTheScreen) return;
  engine::Vec2 p = CurrentPosition(inputSettings->m_Touch_SecondaryFingerPosition, lastSecondFinger_);
  secondFingerIsOnTheScreen = false;
  OnSecondaryControlRelease.Raise(p);
}

// ---- Mouse.

void InputManager::LeftClick_started(const InputContext&) {
  // Raises the same primary events as the first finger, so subscribers cannot tell the two apart.
  // The separate flag means that lifting a finger does not end a mouse drag.
  engine::Vec2 p = CurrentPosition(inputSettings->m_Mouse_Position, lastMouse_);
  lastMouse_ = p;
  leftMouseButtonDownPosition = p;
  leftMouseButtonDown = true;
  OnPrimaryControlDown.Raise(p);
}

void InputManager::MousePosition_performed(const InputContext& c) {
  engine::Vec2 p = c.ReadValue<engine::Vec2>();
  lastMouse_ = p;
  // Moving the mouse with the button up only updates lastMouse_; no hover event is raised.
  if (!leftMouseButtonDown) return;
  if (SamePosition(p, leftMouseButtonDownPosition)) return;
  OnPrimaryControlDrag.Raise(p);
}

void InputManager::LeftClick_canceled(const InputContext&) {
  // Without a matching press, or after ReleaseHeldPointers, there is nothing to release.
  if (!leftMouseButtonDown) return;
  engine::Vec2 p = CurrentPosition(inputSettings->m_Mouse_Position, lastMouse_);
  leftMouseButtonDown = false;
  OnPrimaryControlRelease.Raise(p);
}

// Only the vertical part is passed on. The asset normalizes the scroll vector, so (0, 120) arrives
// as (0, 1) and raises 1: subscribers get a direction, not a distance. A purely sideways scroll
// raises 0.
void InputManager::Scroll_performed(const InputContext& c) { OnMouseScroll.Raise(c.ReadValue<engine::Vec2>().y); }

void InputManager::Horizontal_started(const InputContext& c) {
  OnHorizontalPerformed.Raise(c.ReadValue<engine::Vec2>());
}

void InputManager::Horizontal_canceled(const InputContext& c) {
  OnHorizontalCanceled.Raise(c.ReadValue<engine::Vec2>());
}

void InputManager::Jump_performed(const InputContext&) { OnJumpPerformed.Raise(); }

}  // namespace game
