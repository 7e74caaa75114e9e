/*
 * Drives one item button from its content record and the saved state. SetSpawnableItemSO stores
 * the record and derives isAvailable, which then decides what a click does: toggle the choice, or
 * lead to the shop or the unlock dialog. The dialog answers through OnSuccess or OnFailed, and a
 * success records the purchase and selects the item in the same step. isSelected picks the frame's
 * sprite, isAvailable the lock and price row.
 */
#include "game/ui/SpawnableButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(SpawnableButton)

void SpawnableButton::DeclareFields(engine::Fields<SpawnableButton>& f) {
  f.Add("button", &SpawnableButton::button)
      .Add("icon", &SpawnableButton::icon)
      .Add("frame", &SpawnableButton::frame)
      .Add("selected", &SpawnableButton::selected)
      .Add("lockIcon", &SpawnableButton::lockIcon)
      .Add("priceRow", &SpawnableButton::priceRow)
      .Add("priceText", &SpawnableButton::priceText);
}

void SpawnableButton::Awake() {
  // The frame's initial sprite is kept, since UpdateVisuals overwrites it and needs it back when
  // the item is deselected.
  if (auto* f = frame.Get()) normal = f->sprite;
  if (auto* row = priceRow.Get()) row->SetActive(false);
  if (auto* lock = lockIcon.Get()) lock->SetActive(false);
}

void SpawnableButton::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener([this] { OnButtonClicked(); }, this);
}

void SpawnableButton::OnDisable() {
  if (auto* b = button.Get()) b->onClick.RemoveListeners(this);
}

void SpawnableButton::SetSpawnableItemSO(SpawnableItemSO* so) {
  spawnableItemSO = so;
  if (auto* i = icon.Get(); i && so) i->sprite = so->sprite;
  SetVisuals();
}

void SpawnableButton::SetVisuals() {
  SpawnableItemSO* so = spawnableItemSO;
  if (!so) return;
  if (so->sku.empty()) Logger::Wrn("item " + so->itemName + " has no sku");
  if (so->price > 0) {
    if (auto* t = priceText.Get()) t->SetFormatted("{0}", so->price);
    if (auto* row = priceRow.Get()) row->SetActive(true);
    StorageManager* storage = StorageManager::Instance();
    // With no storage a priced item counts as locked. A price of 0 or less skips the lookup and is
    // available at once.
    isAvailable = storage && storage->IsItemAvailable(so->sku);
  } else {
    isAvailable = true;
  }
  SetAvailableVisuals();
}

void SpawnableButton::SetAvailableVisuals() {
  if (auto* lock = lockIcon.Get()) lock->SetActive(!isAvailable);
  // This has the last word on the price row: SetVisuals turns it on for a priced item, and it goes
  // off again here if the item is already unlocked.
  if (auto* row = priceRow.Get()) row->SetActive(!isAvailable);
}

void SpawnableButton::OnButtonClicked() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
  if (isAvailable) {
    SelectItem();
    return;
  }
  SpawnableItemSO* so = spawnableItemSO;
  if (!so) return;
  StorageManager* storage = StorageManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!storage || !ui) return;
  // Having exactly the price is enough: at a price of 50, a score of 49 opens the shop and 50
  // opens the unlock dialog.
  if (storage->GetScore() < so->price) {
    ui->ShowShopDialog();
    engine::Analytics::Instance().LogEvent(engine::analytics::kEventScreenView, engine::analytics::kParameterCharacter,
                                           "openShopFromLevel");
    return;
  }
  // The dialog keeps the callbacks after this call returns, so they hold a handle and look the
  // button up again; if it is gone, the answer is dropped.
  engine::Handle<SpawnableButton> self(this);
  ui->ShowUnlockDialog(
      so,
      [self] {
        if (SpawnableButton* b = self.Get()) b->OnSuccess();
      },
      [self](const std::string& msg) {
        if (SpawnableButton* b = self.Get()) b->OnFailed(msg);
      });
}

void SpawnableButton::SelectItem() {
  isSelected = !isSelected;
  // The flag flips before the event, so listeners read the new state. The frame is drawn
  // afterwards and also shows a change that a listener made to the flag.
  OnItemSelected.Raise(spawnableItemSO);
  UpdateVisuals();
}

void SpawnableButton::Deselect() {
  if (!isSelected) return;
  isSelected = false;
  UpdateVisuals();
}

void SpawnableButton::UpdateVisuals() {
  if (auto* f = frame.Get()) f->sprite = isSelected ? selected : normal;
}

void SpawnableButton::OnSuccess() {
  SpawnableItemSO* so = spawnableItemSO;
  if (!so) return;
  Logger::Inf(so->itemName + " unlocked successfuly");
  auto& analytics = engine::Analytics::Instance();
  analytics.LogEvent(engine::analytics::kEventSpendVirtualCurrency, "coins", so->price);
  // Analytics consumers read the item from the parameter's name.
  analytics.LogEvent("unlock_item", so->sku, so->price);
  isAvailable = true;
  // The price is passed as a negative step: an item of 50 changes the HUD's score by -50. The
  // storage gets the positive price along with the sku.
  if (GameManager* gm = GameManager::Instance()) gm->IncreaseHudScoreBy(-so->price);
  if (StorageManager* storage = StorageManager::Instance()) storage->SetItemAvailable(so->sku, so->price);
  SetAvailableVisuals();
  // A locked button cannot have been selected by a click, so this toggle turns the selection on
  // and the bought item is chosen without another tap.
  SelectItem();
  if (UIManager* ui = UIManager::Instance()) ui->HideUnlockDialog();
}

void SpawnableButton::OnFailed(const std::string& msg) {
  Logger::Wrn((spawnableItemSO ? spawnableItemSO->itemName : std::string()) + " unlocked failed: " + msg);
}

}  // namespace game
