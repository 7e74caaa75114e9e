/*
 * Creates the reward widget when first needed and brings the banner back when the shop is
 * dismissed outside a level. Init and OnEnable both call EnsureRewardWidget, so the order in which
 * they run does not matter.
 */
#include "game/ui/ShopDialog.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/ui/RewardWidget.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(ShopDialog)

void ShopDialog::DeclareFields(engine::Fields<ShopDialog>& f) {
  f.Inherit<DismissibleDialog>()
      .Add("contentHolder", &ShopDialog::contentHolder)
      .Add("rewadWidgetPf", &ShopDialog::rewadWidgetPf);
}

void ShopDialog::Init() {
  DismissibleDialog::Init();
  EnsureRewardWidget();
}

void ShopDialog::OnEnable() {
  DismissibleDialog::OnEnable();
  EnsureRewardWidget();
}

void ShopDialog::EnsureRewardWidget() {
  // Once rw is set, opening the shop again adds no second widget; without a template the dialog
  // simply has none.
  if (rw || !rewadWidgetPf) return;
  engine::Transform* parent = contentHolder ? &contentHolder->transform() : &transform();
  if (engine::GameObject* o = rewadWidgetPf.Instantiate(parent)) rw = o->GetComponent<RewardWidget>();
}

void ShopDialog::OnButtonClicked(engine::ui::Button& b) {
  DismissibleDialog::OnButtonClicked(b);
  // The base class has handled the click by now; only the dismiss button goes on to the banner.
  if (b.gameObject().name() != kDismissButton) return;
  // The main menu hid its banner when it opened the shop; in a level there is none.
  UIManager* ui = UIManager::Instance();
  if (ui && !ui->IsHudActive()) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  }
}

}  // namespace game
