/*
 * Logs a share request, marks it in the storage and hands a plain-text intent to the platform's
 * share service. The button's click and the "RequestShare" invokable registered in the constructor
 * both end in RequestShare, which starts ShareSequence as a coroutine. The click listener exists
 * from OnEnable to OnDisable and is removed by its owner, this.
 */
#include "game/ui/ShareWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ShareService.h"
#include "engine/ui/Button.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(ShareWidget)

void ShareWidget::DeclareFields(engine::Fields<ShareWidget>& f) {
  f.Inherit<Widget>()
      .Add("button", &ShareWidget::button)
      .Add("shareText", &ShareWidget::shareText)
      .Add("androidLink", &ShareWidget::androidLink)
      .Add("iosLink", &ShareWidget::iosLink);
}

ShareWidget::ShareWidget() { RegisterInvokable("RequestShare", [this] { RequestShare(); }); }

void ShareWidget::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener([this] { RequestShare(); }, this);
}

void ShareWidget::OnDisable() {
  if (auto* b = button.Get()) b->onClick.RemoveListeners(this);
}

void ShareWidget::RequestShare() {
  StorageManager* storage = StorageManager::Instance();
  engine::Analytics::Instance().LogEvent("request_share", engine::analytics::kParameterScore,
                                         storage ? storage->GetScore() : 0);
  // Set before the sheet is opened, so it records the request and not a completed share. Without a
  // storage the sheet still opens.
  if (storage) storage->SetDidRequestShare();
  StartCoroutine(ShareSequence(shareText));
}

// The message is taken by value, so the coroutine keeps its own copy of the text.
engine::Coroutine ShareWidget::ShareSequence(std::string message) {
  engine::Intent intent;
  intent.SetAction(engine::Intent::ACTION_SEND);
  intent.SetType("text/plain");
  intent.PutExtra(engine::Intent::EXTRA_TEXT, message + "\n" + androidLink);
  engine::Intent::Chooser chooser = engine::Intent::CreateChooser(intent, "Share via");
  engine::ShareService::Instance().StartActivity(chooser);
  co_await engine::NextFrame();
}

}  // namespace game
