/*
 * Ties the panel's buttons and joysticks to the selected object and unties them when the selection
 * goes. SetCurrentSpawnableItem drops the old selection, then asks the new object for each
 * capability and calls the matching Bind method; ClearCurrentSpawnableItem runs the Unbind
 * methods. The joystick handlers added in OnEnable serve every selection, forwarding input to
 * whichever current target handle is set. moveHeld_ and walkHeld_ record input under way, so that
 * unbinding can send the stop the old target is owed.
 */
#include "game/ui/SelectionInfo.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ContentRecords.h"
#include "game/input/CameraManager.h"
#include "game/input/InputManager.h"
#include "game/ui/FireButtonWidget.h"
#include "game/ui/HorizontalJoystickWidget.h"
#include "game/ui/JoystickWidget.h"

namespace game {

REGISTER_COMPONENT(SelectionInfo)

void SelectionInfo::DeclareFields(engine::Fields<SelectionInfo>& f) {
  f.Add("descriptionText", &SelectionInfo::descriptionText)
      .Add("deleteButton", &SelectionInfo::deleteButton)
      .Add("flipButton", &SelectionInfo::flipButton)
      .Add("fireButton", &SelectionInfo::fireButton)
      .Add("joystick", &SelectionInfo::joystick)
      .Add("horJoystick", &SelectionInfo::horJoystick)
      .Add("jumpButton", &SelectionInfo::jumpButton)
      .Add("fistButton", &SelectionInfo::fistButton);
}

namespace {

template <class T>
void SetShown(const engine::Handle<T>& h, bool on) {
  // Switches the control's whole scene object; an empty handle is skipped, so a panel may lack
  // some of the controls.
  if (T* c = h.Get()) c->gameObject().SetActive(on);
}

CameraManager* Camera() { return CameraManager::Instance(); }

}  // namespace

// ---- Panel set-up.

void SelectionInfo::Awake() {
  // Every control starts hidden, and a Bind method shows it once a selection needs it.
  SetShown(deleteButton, false);
  SetShown(flipButton, false);
  SetShown(fireButton, false);
  SetShown(joystick, false);
  SetShown(horJoystick, false);
  SetShown(jumpButton, false);
  SetShown(fistButton, false);
}

void SelectionInfo::OnEnable() {
  ClearDescription();
  // Added once per enabling, not per selection: the handlers look up the current target at each
  // event.
  if (auto* j = joystick.Get()) {
    j->OnMovePerformed.Add([this](engine::Vec2 p) { Joystick_OnMovePerformed(p); }, this);
    j->OnMoveCanceled.Add([this] { Joystick_OnMoveCanceled(); }, this);
  }
  if (auto* h = horJoystick.Get()) {
    h->OnLeftPerformed.Add([this] { HorJoystick_OnLeftPerformed(); }, this);
    h->OnLeftReleased.Add([this] { HorJoystick_OnReleased(); }, this);
    h->OnRightReleased.Add([this] { HorJoystick_OnReleased(); }, this);
    h->OnRightPerformed.Add([this] { HorJoystick_OnRightPerformed(); }, this);
  }
}

void SelectionInfo::OnDisable() {
  ClearDescription();
  if (auto* j = joystick.Get()) {
    j->OnMovePerformed.RemoveAll(this);
    j->OnMoveCanceled.RemoveAll(this);
  }
  if (auto* h = horJoystick.Get()) {
    h->OnLeftPerformed.RemoveAll(this);
    h->OnLeftReleased.RemoveAll(this);
    h->OnRightReleased.RemoveAll(this);
    h->OnRightPerformed.RemoveAll(this);
  }
}

// ---- Description.

void SelectionInfo::SetDescription(const std::string& text) {
  if (auto* t = descriptionText.Get()) t->SetText(text);
}

void SelectionInfo::ClearDescription() { SetDescription(""); }

// ---- Selecting and clearing.

void SelectionInfo::SetCurrentSpawnableItem(ISpawnable* sp) {
  // An object with no item definition leaves the present selection as it is, since this returns
  // before the clearing below.
  if (!sp || !sp->GetItemSo()) return;
  if (hasSelection_ && currentSelectedSpawnable.Get() == sp) return;
  // Clearing has to come before binding. The controls are shared, so unbinding the old object
  // afterwards would hide the joystick and empty the handles the new one had just been given.
  if (hasSelection_) ClearCurrentSpawnableItem();

  currentSelectedSpawnable = sp;
  engine::GameObject* o = sp->GetGameObject();
  selectedObject_ = o;
  hasSelection_ = true;
  SetDescription(sp->GetItemSo()->itemName);

  // The callbacks hold handles, not raw pointers, because the object can be destroyed while its
  // button still shows; a click then does nothing.
  engine::Handle<ISpawnable> target(sp);
  BindDeleteButton([target] {
    if (ISpawnable* s = target.Get()) s->Delete();
  });
  if (!o) return;
  if (auto* flippable = o->GetComponent<IFlippable>()) {
    engine::Handle<IFlippable> h(flippable);
    BindFlipButton([h] {
      if (IFlippable* f = h.Get()) f->Flip();
    });
  }
  if (auto* weapon = o->GetComponent<IWeaponTrigger>()) {
    engine::Handle<IWeaponTrigger> h(weapon);
    // An automatic weapon gets the held and released callbacks, any other a single press callback.
    // Clearing asks IsAutomatic again to choose the matching Unbind method, so the answer must not
    // change while the weapon is selected.
    if (weapon->IsAutomatic()) {
      BindFireContinuousButton(
          [h] {
            if (IWeaponTrigger* w = h.Get()) w->StartShootContinous();
          },
          [h] {
            if (IWeaponTrigger* w = h.Get()) w->StopShootContinous();
          });
    } else {
      BindFireSinglesButton([h] {
        if (IWeaponTrigger* w = h.Get()) w->ShootSingle();
      });
    }
  }
  // These checks are independent, so one object can bind several controls. Order matters for the
  // camera: movable, drivable and controllable each call SetFollowTarget, and the last one bound
  // makes the last call.
  if (auto* r = o->GetComponent<IRotatible>()) BindRotatibleToJoystick(r);
  if (auto* m = o->GetComponent<IMovable>()) BindMovableToJoystick(m);
  if (auto* d = o->GetComponent<IDrivable>()) BindDrivable(d);
  // A dead character can still be selected and deleted, but gets no walk, jump or fist controls.
  if (auto* c = o->GetComponent<IControllable>(); c && !c->IsDead()) BindControllable(c);
}

void SelectionInfo::ClearCurrentSpawnableItem() {
  if (hasSelection_) {
    if (engine::GameObject* o = selectedObject_.Get()) {
      UnbindDeleteButton();
      if (o->GetComponent<IFlippable>()) UnbindFlipButton();
      if (auto* weapon = o->GetComponent<IWeaponTrigger>()) {
        if (weapon->IsAutomatic()) {
          UnbindFireContinuousButton();
        } else {
          UnbindFireSinglesButton();
        }
      }
      if (o->GetComponent<IRotatible>()) UnbindCurrentRotatibleToJoystick();
      if (o->GetComponent<IMovable>()) UnbindCurrentMovableToJoystick();
      if (o->GetComponent<IDrivable>()) UnBindDrivable();
      // Reads hasSelection_ and selectedObject_, so it must run before they are reset below.
      UnbindControls();
    } else {
      // With the object gone, its components can no longer tell which controls were bound, so
      // every one is unbound.
      UnbindAllControls();
    }
  }
  currentSelectedSpawnable = nullptr;
  selectedObject_ = nullptr;
  hasSelection_ = false;
  ClearDescription();
}

void SelectionInfo::UnbindAllControls() {
  UnbindDeleteButton();
  UnbindFlipButton();
  UnbindFireSinglesButton();
  UnbindFireContinuousButton();
  UnbindCurrentRotatibleToJoystick();
  UnbindCurrentMovableToJoystick();
  UnBindDrivable();
  UnBindControllable();
}

void SelectionInfo::ClearSelfOnDestruction(ISpawnable* sp) {
  // The destruction of an object that is not selected changes nothing. The call must come while
  // the handle still yields sp, as the comparison depends on it.
  if (hasSelection_ && sp && currentSelectedSpawnable.Get() == sp) ClearCurrentSpawnableItem();
}

void SelectionInfo::UnbindControls() {
  engine::GameObject* o = hasSelection_ ? selectedObject_.Get() : nullptr;
  // A character that died after binding still needs its controls taken away, so this asks for the
  // interface alone and not for IsDead.
  if (o && o->GetComponent<IControllable>()) UnBindControllable();
}

// ---- The chosen item.

void SelectionInfo::SetItemToSpawnSo(SpawnableItemSO* so) {
  // Passing null blanks the text only if an item was chosen before; otherwise a selected object's
  // name stays.
  if (itemToSpawnSo) {
    itemToSpawnSo = nullptr;
    ClearDescription();
  }
  itemToSpawnSo = so;
  if (so) SetDescription(so->itemName);
}

void SelectionInfo::ClearItemToSpawnSo() {
  itemToSpawnSo = nullptr;
  ClearDescription();
}

// ---- Controls, one by one.

void SelectionInfo::BindDeleteButton(std::function<void()> callback) {
  if (auto* b = deleteButton.Get()) {
    // Registering under this as owner is what lets UnbindDeleteButton take away this listener
    // alone.
    b->onClick.AddListener(std::move(callback), this);
    b->gameObject().SetActive(true);
  }
}

// Only what the selection added goes: the screen's own wiring of the button (its click
// sound) stays.
void SelectionInfo::UnbindDeleteButton() {
  if (auto* b = deleteButton.Get()) {
    b->onClick.RemoveListeners(this);
    b->gameObject().SetActive(false);
  }
}

void SelectionInfo::BindFlipButton(std::function<void()> callback) {
  if (auto* b = flipButton.Get()) {
    b->onClick.AddListener(std::move(callback), this);
    b->gameObject().SetActive(true);
  }
}

void SelectionInfo::UnbindFlipButton() {
  if (auto* b = flipButton.Get()) {
    b->onClick.RemoveListeners(this);
    b->gameObject().SetActive(false);
  }
}

void SelectionInfo::BindFireSinglesButton(std::function<void()> callback) {
  if (auto* b = fireButton.Get()) {
    b->BindOnPressedCallback(std::move(callback));
    b->gameObject().SetActive(true);
  }
}

void SelectionInfo::UnbindFireSinglesButton() {
  if (auto* b = fireButton.Get()) {
    b->UnbindOnPressedCallback();
    b->gameObject().SetActive(false);
  }
}

void SelectionInfo::BindFireContinuousButton(std::function<void()> downCallback, std::function<void()> releaseCallback) {
  // The same button serves single and held fire, but through different callbacks, so each kind has
  // its own Unbind method.
  if (auto* b = fireButton.Get()) {
    b->BindOnIsDownCallback(std::move(downCallback));
    b->BindOnReleasedCallback(std::move(releaseCallback));
    b->gameObject().SetActive(true);
  }
}

void SelectionInfo::UnbindFireContinuousButton() {
  if (auto* b = fireButton.Get()) {
    // A held trigger is let go first, so the weapon hears its stop.
    b->ReleaseIfHeld();
    b->UnbindOnIsDownCallback();
    b->UnbindOnReleasedCallback();
    b->gameObject().SetActive(false);
  }
}

void SelectionInfo::BindRotatibleToJoystick(IRotatible* r) {
  currentRotatable = r;
  SetShown(joystick, true);
}

void SelectionInfo::UnbindCurrentRotatibleToJoystick() {
  currentRotatable = nullptr;
  SetShown(joystick, false);
}

void SelectionInfo::BindMovableToJoystick(IMovable* m) {
  currentMovable = m;
  if (CameraManager* camera = Camera()) camera->SetFollowTarget(m);
  SetShown(joystick, true);
}

// A control held while the selection changes would never send its release to the old target,
// so each target hears its stop before it is let go.
void SelectionInfo::UnbindCurrentMovableToJoystick() {
  if (IMovable* m = currentMovable.Get(); m && moveHeld_) m->Move({0, 0});
  moveHeld_ = false;
  currentMovable = nullptr;
  if (CameraManager* camera = Camera()) camera->ClearFollowTarget();
  SetShown(joystick, false);
}

void SelectionInfo::BindDrivable(IDrivable* d) {
  currentDrivable = d;
  if (CameraManager* camera = Camera()) camera->SetFollowTarget(d);
  SetShown(joystick, true);
}

void SelectionInfo::UnBindDrivable() {
  if (IDrivable* d = currentDrivable.Get(); d && moveHeld_) d->Move({0, 0});
  moveHeld_ = false;
  currentDrivable = nullptr;
  if (CameraManager* camera = Camera()) camera->ClearFollowTarget();
  SetShown(joystick, false);
}

void SelectionInfo::BindControllable(IControllable* c) {
  currentControllable = c;
  if (CameraManager* camera = Camera()) camera->SetFollowTarget(c);
  SetShown(horJoystick, true);
  // The two buttons reach this particular character through the handle, while the input manager's
  // jump goes through currentControllable.
  engine::Handle<IControllable> h(c);
  if (auto* jump = jumpButton.Get()) {
    jump->gameObject().SetActive(true);
    jump->BindOnPressedCallback([h] {
      if (IControllable* t = h.Get()) t->Jump();
    });
  }
  if (auto* fist = fistButton.Get()) {
    fist->gameObject().SetActive(true);
    fist->BindOnPressedCallback([h] {
      if (IControllable* t = h.Get()) t->Fist();
    });
  }
  if (InputManager* input = InputManager::Instance()) {
    // Removing first keeps a single listener; two binds with no unbind between them would
    // otherwise make one press jump twice.
    input->OnJumpPerformed.RemoveAll(this);
    input->OnJumpPerformed.Add([this] { InputManager_OnJumpPerformed(); }, this);
  }
}

void SelectionInfo::UnBindControllable() {
  // walkHeld_ is set by a walk and cleared by its release, so a character that is standing still
  // gets no extra Walk call.
  if (IControllable* c = currentControllable.Get(); c && walkHeld_) c->Walk({0, 0});
  walkHeld_ = false;
  currentControllable = nullptr;
  if (CameraManager* camera = Camera()) camera->ClearFollowTarget();
  SetShown(horJoystick, false);
  SetShown(jumpButton, false);
  SetShown(fistButton, false);
  if (auto* jump = jumpButton.Get()) jump->UnbindOnPressedCallback();
  if (auto* fist = fistButton.Get()) fist->UnbindOnPressedCallback();
  // The input manager may already be gone when a selection is cleared, so its presence is checked
  // before it is used.
  if (InputManager::IsInstanceAvailable()) InputManager::Instance()->OnJumpPerformed.RemoveAll(this);
}

// ---- Input.

void SelectionInfo::Joystick_OnMovePerformed(engine::Vec2 p) {
  // The stick has one receiver at a time: aiming wins over moving, and moving over driving. An
  // object that is both rotatable and movable is therefore only turned by it. Aiming leaves
  // moveHeld_ alone, as it starts no motion that would need a stop.
  if (IRotatible* r = currentRotatable.Get()) {
    r->RotateTo(p);
  } else if (IMovable* m = currentMovable.Get()) {
    m->Move(p);
    moveHeld_ = true;
  } else if (IDrivable* d = currentDrivable.Get()) {
    d->Move(p);
    moveHeld_ = true;
  }
}

void SelectionInfo::Joystick_OnMoveCanceled() {
  // Cleared even when no target is left, so that a later unbinding does not send a second stop.
  moveHeld_ = false;
  if (IMovable* m = currentMovable.Get()) {
    m->Move({0, 0});
  } else if (IDrivable* d = currentDrivable.Get()) {
    d->Move({0, 0});
  }
}

void SelectionInfo::HorJoystick_OnLeftPerformed() {
  if (IControllable* c = currentControllable.Get()) {
    c->Walk({-1, 0});
    // Set only when a character took the walk, so UnBindControllable knows that a stop is owed.
    walkHeld_ = true;
  }
}

void SelectionInfo::HorJoystick_OnRightPerformed() {
  if (IControllable* c = currentControllable.Get()) {
    c->Walk({1, 0});
    walkHeld_ = true;
  }
}

void SelectionInfo::HorJoystick_OnReleased() {
  walkHeld_ = false;
  if (IControllable* c = currentControllable.Get()) c->Walk({0, 0});
}

void SelectionInfo::InputManager_OnJumpPerformed() {
  // Does nothing for a character that was already dead when selected, because currentControllable
  // was never set for it.
  if (IControllable* c = currentControllable.Get()) c->Jump();
}

}  // namespace game
