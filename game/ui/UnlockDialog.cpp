/*
 * Fills the dialog from an item record and settles the click on the unlock button against the
 * stored coins. `SetItem` stores a pair of callbacks, and `OnButtonClicked` consumes them, so
 * `SetItem` has to run again before each new offer.
 */
#include "game/ui/UnlockDialog.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentRecords.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(UnlockDialog)

void UnlockDialog::DeclareFields(engine::Fields<UnlockDialog>& f) {
  f.Inherit<DismissibleDialog>()
      .Add("icon", &UnlockDialog::icon)
      .Add("descriptionText", &UnlockDialog::descriptionText)
      .Add("priceText", &UnlockDialog::priceText);
}

void UnlockDialog::SetItem(SpawnableItemSO* so, std::function<void()> onSuccess,
                           std::function<void(const std::string&)> onFail) {
  spawnableItemSO = so;
  // A null record leaves the widgets as they were, but the callbacks are still replaced.
  if (so) {
    if (auto* i = icon.Get()) i->sprite = so->sprite;
    if (auto* t = descriptionText.Get()) t->SetText(so->itemName);
    if (auto* t = priceText.Get()) t->SetFormatted("{0}", so->price);
  }
  OnSuccess = std::move(onSuccess);
  OnFail = std::move(onFail);
}

void UnlockDialog::OnButtonClicked(engine::ui::Button& b) {
  DismissibleDialog::OnButtonClicked(b);
  if (b.gameObject().name() == kUnlockButton) {
    StorageManager* storage = StorageManager::Instance();
    int coins = storage ? storage->GetScore() : 0;
    int price = spawnableItemSO ? spawnableItemSO->price : 0;
    // Having exactly the price is enough: with a price of 50, 50 coins pass and 49 fail. Nothing
    // is deducted here. Without a record the price is 0.
    if (coins < price) {
      if (OnFail) OnFail("not enought coins");
      // Kept, so the button works again once the coins are there.
      return;
    }
    // The callbacks may open or close this dialog; they are dropped before they run.
    std::function<void()> success = std::move(OnSuccess);
    // A moved-from `std::function` has an unspecified state, so it is emptied explicitly.
    OnSuccess = nullptr;
    OnFail = nullptr;
    if (success) success();
    return;
  }
  // Another button drops both callbacks without calling them.
  OnSuccess = nullptr;
  OnFail = nullptr;
}

}  // namespace game
