// The shop: coins for watching an advertisement, through the one reward widget it holds.
#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Handle.h"
#include "game/ui/DismissibleDialog.h"

namespace engine {
class GameObject;
}

namespace game {

class RewardWidget;

class ShopDialog : public DismissibleDialog {
 public:
  engine::Handle<engine::GameObject> contentHolder;
  engine::TemplateRef rewadWidgetPf;
  engine::Handle<RewardWidget> rw;
  static void DeclareFields(engine::Fields<ShopDialog>& f);

  void Init() override;

 protected:
  void OnEnable() override;
  void OnButtonClicked(engine::ui::Button& b) override;

 private:
  void EnsureRewardWidget();
};

}  // namespace game
