/*
 * Creates the screens, gathers the panels into one list and drives them by class. Showing or
 * hiding goes through GetPanel, and a class with no registered panel is skipped. Awake has to fill
 * the list before Init or a transition can find anything. The timed transitions start a cover or a
 * dialog's exit at once and leave the screen swap to ExecuteAfterDelay, whose coroutine runs it
 * later, so the caller gets control back before the screens have changed.
 */
#include "game/ui/UIManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/ui/BgPanel.h"
#include "game/ui/CurtainPanel.h"
#include "game/ui/DemagePopup.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelSuccessDialog.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/RateSharePoppupDialog.h"
#include "game/ui/ScoreWidget.h"
#include "game/ui/ShopDialog.h"
#include "game/ui/UnlockDialog.h"

namespace game {

REGISTER_COMPONENT(UIManager)

void UIManager::DeclareFields(engine::Fields<UIManager>& f) {
  f.Add("cam", &UIManager::cam)
      .Add("canvas", &UIManager::canvas)
      .Add("demagePopupPf", &UIManager::demagePopupPf)
      .Add("screens", &UIManager::screens);
}

void UIManager::Awake() {
  AbstractSingleton::Awake();
  engine::Transform* parent = canvas ? &canvas->transform() : &transform();
  for (const engine::TemplateRef& screen : screens) screen.Instantiate(parent);
  // Must follow the loop above, or the screens just made would be missing from the list and
  // GetPanel could not find them.
  for (UIPanel* p : GetComponentsInChildren<UIPanel>(true)) panels.emplace_back(p);
  for (auto& h : panels) {
    if (UIPanel* p = h.Get()) p->Hide();
  }
  // Its entry state covers the screen until the main menu is shown.
  ShowPanel<BgPanel>();
}

void UIManager::Init() {
  AbstractSingleton::Init();
  for (auto& h : panels) {
    if (UIPanel* p = h.Get()) p->Init();
  }
  // The HUD comes from its own template, which the scene cannot name: its counter is handed
  // to the game here.
  GameManager* gm = GameManager::Instance();
  HudPanel* hud = GetPanel<HudPanel>();
  // Fills only an empty scoreWidget; one that is already set stays.
  if (gm && hud && !gm->scoreWidget) gm->scoreWidget = hud->GetComponentInChildren<ScoreWidget>(true);
}

bool UIManager::IsHudActive() const {
  for (const auto& h : panels) {
    // An inactive HUD does not end the search, so the answer is true if at least one registered
    // HUD is active.
    if (auto* hud = dynamic_cast<HudPanel*>(h.Get()); hud && hud->gameObject().activeSelf()) return true;
  }
  return false;
}

engine::Vec3 UIManager::GetScreenToWorldPosition(engine::Vec3 p) const {
  engine::Camera* c = cam.Get();
  // Without a camera the point comes back unconverted.
  return c ? c->ScreenToWorldPoint(p) : p;
}

void UIManager::InstantiateDemagePopupAt(engine::Vec3 p, int demage) {
  engine::ui::Canvas* c = canvas.Get();
  engine::GameObject* o = demagePopupPf.Instantiate(c ? &c->transform() : &transform());
  if (!o) return;
  if (auto* popup = o->GetComponent<DemagePopup>()) popup->SetDemage(demage);
  o->transform().SetPosition(p);
}

// ---- Timed steps.

engine::Coroutine UIManager::DelayedStep(float delay, std::function<void()> action) {
  // The action is a by-value parameter and so lives in the coroutine through the wait; a reference
  // could outlive the caller's function object.
  co_await engine::WaitForSeconds(delay);
  action();
}

void UIManager::ExecuteAfterDelay(float delay, std::function<void()> action) {
  StartCoroutine(DelayedStep(delay, std::move(action)));
}

void UIManager::Cover() { EnterForDurationAndExit<BgPanel>(kCoverDuration); }

// ---- Transitions.

void UIManager::ShowMainMenuOnApplicationStarted() {
  ShowPanel<MainMenuPanel>();
  HideBgPanelWithTransition();
}

void UIManager::HideBgPanelWithTransition() { HidePanelWithTrasition<BgPanel>(); }

void UIManager::ShowBgPanel() { ShowPanel<BgPanel>(); }

void UIManager::TransitionToLevelSelect() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  Cover();
  // kSwapDelay has to stay below kCoverDuration: the swap at 0.3 s leaves 0.1 s before the
  // background starts to exit at 0.4 s.
  ExecuteAfterDelay(kSwapDelay, [this] {
    HidePanel<MainMenuPanel>();
    ShowPanel<LevelSelectPanel>();
  });
}

void UIManager::TransitionFromLevelSelectToMainMenu() {
  Cover();
  ExecuteAfterDelay(kSwapDelay, [this] {
    HidePanel<LevelSelectPanel>();
    ShowPanel<MainMenuPanel>();
    // The banner returns together with the main menu, not at the start of the cover.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  });
}

void UIManager::TransitionToLevel(LevelDefinition* ld) {
  Cover();
  // Set at once and not in the delayed step, so the definition is in place when the loading panel
  // appears 0.3 s later.
  if (GameManager* gm = GameManager::Instance()) gm->SetLevelDefinition(ld);
  ExecuteAfterDelay(kSwapDelay, [this] {
    HidePanel<LevelSelectPanel>();
    ShowPanel<LoadingPanel>();
  });
}

void UIManager::TransitionFromLevelToLevelSelect() {
  Cover();
  ExecuteAfterDelay(kSwapDelay, [this] {
    HidePanel<HudPanel>();
    // The level is unloaded while the cover is up and after the HUD has been hidden.
    if (GameManager* gm = GameManager::Instance()) gm->UnloadCurrentLevel();
    ShowPanel<LevelSelectPanel>();
  });
}

// This template and the next are defined here and not in the header; the four one-line transitions
// below are what instantiate them, so a use from another source file would not link without an
// instantiation here.
template <class Dialog>
void UIManager::FromDialogToLevelSelect() {
  HidePanelWithTrasition<Dialog>();
  ExecuteAfterDelay(kDialogSwapDelay, [this] {
    ShowBgPanel();
    HidePanel<HudPanel>();
    if (GameManager* gm = GameManager::Instance()) gm->UnloadCurrentLevel();
    ShowPanel<LevelSelectPanel>();
  });
}

template <class Dialog>
void UIManager::FromDialogToMainMenu() {
  HidePanelWithTrasition<Dialog>();
  // The curtain is asked for at 0.3 s with a duration of 0.3 s, which spans to 0.6 s, so the swap
  // at 0.5 s falls within it. A change to one of the three constants has to keep that overlap.
  ExecuteAfterDelay(kSwapDelay, [this] { ShowPanelForDurationAndHide<CurtainPanel>(kCurtainDuration); });
  ExecuteAfterDelay(kDialogSwapDelay, [this] {
    HidePanel<HudPanel>();
    if (GameManager* gm = GameManager::Instance()) gm->UnloadCurrentLevel();
    ShowPanel<MainMenuPanel>();
  });
}

void UIManager::TransitionFromLevelFailedToLevelSelect() { FromDialogToLevelSelect<LevelFailedDialog>(); }
void UIManager::TransitionFromLevelSuccessToLevelSelect() { FromDialogToLevelSelect<LevelSuccessDialog>(); }
void UIManager::TransitionFromLevelFailedToMainMenu() { FromDialogToMainMenu<LevelFailedDialog>(); }
void UIManager::TransitionFromLevelSuccessToMainMenu() { FromDialogToMainMenu<LevelSuccessDialog>(); }

void UIManager::TransitionFromLevelFailedToReplayLevel() {
  HidePanelWithTrasition<LevelFailedDialog>();
  // No delay here: the loading panel is shown in the same call that starts the dialog's exit.
  ShowPanel<LoadingPanel>();
}

void UIManager::TransitionFromLevelSuccessToNextLevel() {
  HidePanelWithTrasition<LevelSuccessDialog>();
  ShowPanel<LoadingPanel>();
}

void UIManager::OnLevelLoaded() {
  // The HUD is shown first, so it is already there when the loading panel makes its exit.
  ShowPanel<HudPanel>();
  HidePanelWithTrasition<LoadingPanel>();
}

// ---- Dialogs.

void UIManager::ShowOptionDialog() { ShowPanel<OptionsDialog>(); }
void UIManager::ShowShopDialog() { ShowPanel<ShopDialog>(); }
void UIManager::ShowRateANdShareDialog() { ShowPanel<RateSharePoppupDialog>(); }
void UIManager::ShowLevelSuccessDialog() { ShowPanel<LevelSuccessDialog>(); }
void UIManager::ShowLevelFailedDialog() { ShowPanel<LevelFailedDialog>(); }
void UIManager::ShowPopupDialog() { ShowPanel<DismissibleDialog>(); }

void UIManager::ShowUnlockDialog(SpawnableItemSO* so, std::function<void()> onSuccess,
                                 std::function<void(const std::string&)> OnFail) {
  UnlockDialog* dialog = GetPanel<UnlockDialog>();
  if (!dialog) {
    Logger::Wrn("Failed to find UIPanel UnlockDialog");
    return;
  }
  // The item and both callbacks are handed over before Show, so the dialog does not open with
  // those of an earlier item.
  dialog->SetItem(so, std::move(onSuccess), std::move(OnFail));
  dialog->Show();
}

void UIManager::HideUnlockDialog() { HidePanel<UnlockDialog>(); }

}  // namespace game
