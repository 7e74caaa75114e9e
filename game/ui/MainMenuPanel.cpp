/*
 * Ties the menu's visibility to a backdrop object and a depth-of-field effect, and routes the
 * menu's buttons by object name. Init looks the effect up once; Show and Hide run the base class
 * first and then switch backdrop and effect together through SetBackdrop.
 */
#include "game/ui/MainMenuPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widget.h"

namespace game {

REGISTER_COMPONENT(MainMenuPanel)

void MainMenuPanel::DeclareFields(engine::Fields<MainMenuPanel>& f) {
  f.Inherit<UIPanel>().Add("mainMenuBg", &MainMenuPanel::mainMenuBg).Add("volume", &MainMenuPanel::volume);
}

void MainMenuPanel::Init() {
  UIPanel::Init();
  // Only the widgets shown at this moment; the menu is hidden then, so usually none.
  for (Widget* w : GetComponentsInChildren<Widget>(false)) w->Init();
  if (engine::PostProcessVolume* v = volume.Get()) depthOfField = v->TryGetDepthOfField();
}

// The two halves are independent and optional. Before Init has run, or when the volume offers no
// depth of field, only the background object changes.
void MainMenuPanel::SetBackdrop(bool on) {
  if (engine::GameObject* bg = mainMenuBg.Get()) bg->SetActive(on);
  if (depthOfField) depthOfField->active = on;
}

void MainMenuPanel::Show() {
  UIPanel::Show();
  SetBackdrop(true);
}

void MainMenuPanel::Hide() {
  UIPanel::Hide();
  SetBackdrop(false);
}

void MainMenuPanel::OnButtonClicked(engine::ui::Button& b) {
  UIPanel::OnButtonClicked(b);
  const std::string& name = b.gameObject().name();
  // May be null, so each branch checks it. Hiding the banner and logging the screen view still
  // happen without it.
  UIManager* ui = UIManager::Instance();
  if (name == "OptionsButton") {
    if (ui) ui->ShowOptionDialog();
    // OptionsDialog asks for the banner again when its dismiss button is clicked.
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    engine::Analytics::Instance().LogEvent(engine::analytics::kEventScreenView, engine::analytics::kParameterCharacter,
                                           "openOptions");
  } else if (name == "StartButton") {
    if (ui) ui->TransitionToLevelSelect();
  } else if (name == "ShopButton") {
    if (ui) ui->ShowShopDialog();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
    engine::Analytics::Instance().LogEvent(engine::analytics::kEventScreenView, engine::analytics::kParameterCharacter,
                                           "openShopFromMainMenu");
  }
}

}  // namespace game
