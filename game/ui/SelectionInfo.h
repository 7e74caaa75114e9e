// The in-level panel of the selected object: its name, and the controls that fit what it can
// do (delete for everything; flip, fire, the joystick, walk, jump and punch by capability).
// The selected movable, drivable or character is also what the camera follows.
//
// The spawn manager hands over every selection and every clearing; the spawn menu's chosen
// item is shown here too, whichever of the two was set last.
#pragma once

#include <functional>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/input/IDrivable.h"
#include "game/input/IMovable.h"
#include "game/ragdoll/IControllable.h"
#include "game/ragdoll/ISpawnable.h"
#include "game/ui/SelectionCapabilities.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class FireButtonWidget;
class HorizontalJoystickWidget;
class JoystickWidget;
struct SpawnableItemSO;

class SelectionInfo : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> descriptionText;
  engine::Handle<engine::ui::Button> deleteButton;
  engine::Handle<engine::ui::Button> flipButton;
  engine::Handle<FireButtonWidget> fireButton;
  engine::Handle<JoystickWidget> joystick;
  engine::Handle<HorizontalJoystickWidget> horJoystick;
  engine::Handle<FireButtonWidget> jumpButton;
  engine::Handle<FireButtonWidget> fistButton;

  engine::Handle<ISpawnable> currentSelectedSpawnable;
  SpawnableItemSO* itemToSpawnSo = nullptr;  // a content record
  engine::Handle<IRotatible> currentRotatable;
  engine::Handle<IMovable> currentMovable;
  engine::Handle<IDrivable> currentDrivable;
  engine::Handle<IControllable> currentControllable;

  static void DeclareFields(engine::Fields<SelectionInfo>& f);

  // Makes `sp` the selection and shows its controls; an object without an item definition,
  // or the one already selected, changes nothing.
  void SetCurrentSpawnableItem(ISpawnable* sp);
  void ClearCurrentSpawnableItem();
  void ClearSelfOnDestruction(ISpawnable* sp);
  // Drops walk, jump and punch (and the camera follow) when the selection is a character.
  void UnbindControls();
  void SetItemToSpawnSo(SpawnableItemSO* so);
  void ClearItemToSpawnSo();

  bool HasSelection() const { return hasSelection_; }

  void Joystick_OnMovePerformed(engine::Vec2 p);
  void Joystick_OnMoveCanceled();
  void HorJoystick_OnLeftPerformed();
  void HorJoystick_OnRightPerformed();
  void HorJoystick_OnReleased();
  void InputManager_OnJumpPerformed();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClearDescription();
  void SetDescription(const std::string& text);
  void BindDeleteButton(std::function<void()> callback);
  void UnbindDeleteButton();
  void BindFlipButton(std::function<void()> callback);
  void UnbindFlipButton();
  void BindFireSinglesButton(std::function<void()> callback);
  void UnbindFireSinglesButton();
  void BindFireContinuousButton(std::function<void()> downCallback, std::function<void()> releaseCallback);
  void UnbindFireContinuousButton();
  void BindRotatibleToJoystick(IRotatible* r);
  void UnbindCurrentRotatibleToJoystick();
  void BindMovableToJoystick(IMovable* m);
  void UnbindCurrentMovableToJoystick();
  void BindDrivable(IDrivable* d);
  void UnBindDrivable();
  void BindControllable(IControllable* c);
  void UnBindControllable();
  void UnbindAllControls();

  // The selected object, kept apart from the spawnable: a selection whose object is gone is
  // still cleared, every control with it.
  engine::Handle<engine::GameObject> selectedObject_;
  bool hasSelection_ = false;
  // A move or walk is under way and its release has not come yet.
  bool moveHeld_ = false;
  bool walkHeld_ = false;
};

}  // namespace game
