// Offers a locked item for its price in stored coins. The callbacks belong to the item button
// that opened it; they are dropped after any button, except a failed unlock, so the player
// can try again once the coins are there.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/DismissibleDialog.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct SpawnableItemSO;

class UnlockDialog : public DismissibleDialog {
 public:
  static constexpr const char* kUnlockButton = "UnlockButton";

  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> descriptionText;
  engine::Handle<engine::ui::Text> priceText;
  SpawnableItemSO* spawnableItemSO = nullptr;  // a content record
  std::function<void()> OnSuccess;
  std::function<void(const std::string&)> OnFail;
  static void DeclareFields(engine::Fields<UnlockDialog>& f);

  void SetItem(SpawnableItemSO* so, std::function<void()> onSuccess, std::function<void(const std::string&)> onFail);

 protected:
  void OnButtonClicked(engine::ui::Button& b) override;
};

}  // namespace game
