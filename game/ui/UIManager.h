// The screen registry: every screen and dialog below the interface root, registered once by
// class, shown and hidden through the named transitions.
//
// A cover is the background panel entering at once and exiting 0.4 s later; the screens
// swap beneath it at 0.3 s. Transitions out of a level dialog let the dialog exit and swap
// the screens at 0.5 s.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "game/core/AbstractSingleton.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace game {

struct LevelDefinition;
struct SpawnableItemSO;

class UIManager : public AbstractSingleton<UIManager> {
 public:
  static constexpr float kCoverDuration = 0.4f;
  static constexpr float kSwapDelay = 0.3f;
  static constexpr float kDialogSwapDelay = 0.5f;
  static constexpr float kCurtainDuration = 0.3f;

  engine::Handle<engine::Camera> cam;
  engine::Handle<engine::ui::Canvas> canvas;
  engine::TemplateRef demagePopupPf;
  // The screens' templates, made under the canvas when the registry is created, in drawing
  // order (the last on top).
  std::vector<engine::TemplateRef> screens;
  // Every panel below this object, in hierarchy order; filled once, when created.
  std::vector<engine::Handle<UIPanel>> panels;

  static void DeclareFields(engine::Fields<UIManager>& f);

  void Init() override;

  bool IsHudActive() const;
  engine::Vec3 GetScreenToWorldPosition(engine::Vec3 p) const;
  void InstantiateDemagePopupAt(engine::Vec3 p, int demage);

  void ShowMainMenuOnApplicationStarted();
  void HideBgPanelWithTransition();
  void ShowBgPanel();
  void TransitionToLevel(LevelDefinition* ld);
  void TransitionToLevelSelect();
  void TransitionFromLevelSelectToMainMenu();
  void TransitionFromLevelToLevelSelect();
  void TransitionFromLevelFailedToLevelSelect();
  void TransitionFromLevelSuccessToLevelSelect();
  void TransitionFromLevelFailedToMainMenu();
  void TransitionFromLevelSuccessToMainMenu();
  void TransitionFromLevelFailedToReplayLevel();
  void TransitionFromLevelSuccessToNextLevel();
  void ShowOptionDialog();
  void ShowShopDialog();
  void ShowRateANdShareDialog();
  void ShowUnlockDialog(SpawnableItemSO* so, std::function<void()> onSuccess,
                        std::function<void(const std::string&)> OnFail);
  void HideUnlockDialog();
  void ShowLevelSuccessDialog();
  void ShowLevelFailedDialog();
  void ShowPopupDialog();
  void OnLevelLoaded();

  // The first registered panel that is a T, or none.
  template <class T>
  T* GetPanel() const {
    for (const auto& h : panels) {
      if (T* t = dynamic_cast<T*>(h.Get())) return t;
    }
    return nullptr;
  }

 protected:
  void Awake() override;

 private:
  template <class T>
  void ShowPanel() {
    if (T* p = GetPanel<T>()) p->Show();
  }
  template <class T>
  void HidePanel() {
    if (T* p = GetPanel<T>()) p->Hide();
  }
  template <class T>
  void HidePanelWithTrasition() {
    if (T* p = GetPanel<T>()) p->StartExitTransition();
  }
  template <class T>
  void ShowPanelForDurationAndHide(float duration) {
    if (T* p = GetPanel<T>()) p->ShowForDurationAndHide(duration);
  }
  template <class T>
  void EnterForDurationAndExit(float duration) {
    if (T* p = GetPanel<T>()) p->EnterForDurationAndExit(duration);
  }

  void Cover();
  void ExecuteWithDelay(float delay, std::function<void()> action) { ExecuteAfterDelay(delay, std::move(action)); }
  void ExecuteAfterDelay(float delay, std::function<void()> action);
  engine::Coroutine DelayedStep(float delay, std::function<void()> action);
  // The shared steps of leaving a level dialog for level select or the main menu.
  template <class Dialog>
  void FromDialogToLevelSelect();
  template <class Dialog>
  void FromDialogToMainMenu();
};

}  // namespace game
