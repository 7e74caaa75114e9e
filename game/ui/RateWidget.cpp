/*
 * Runs a review flow as a coroutine in two steps, requesting it and then launching it, with a wait
 * after each. It is started by the button or through the invokable "OpenReviewPrompt"; only the
 * button also plays the click sound, logs the request and records it in storage.
 */
#include "game/ui/RateWidget.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"

namespace game {

REGISTER_COMPONENT(RateWidget)

void RateWidget::DeclareFields(engine::Fields<RateWidget>& f) {
  f.Inherit<Widget>().Add("button", &RateWidget::button).Add("iOsAppId", &RateWidget::iOsAppId);
}

// The string is the key by which the action is invoked, so renaming the method does not affect
// callers but changing the string does.
RateWidget::RateWidget() { RegisterInvokable("OpenReviewPrompt", [this] { OpenReviewPrompt(); }); }

void RateWidget::Start() { reviewManager = engine::ReviewService::Instance().CreateClient(); }

void RateWidget::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClicked(); }, this);
}

void RateWidget::OnDisable() {
  if (auto* b = button.Get()) b->onClick.RemoveListeners(this);
}

void RateWidget::OnClicked() {
  StartCoroutine(ReviewSequence());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
  StorageManager* storage = StorageManager::Instance();
  engine::Analytics::Instance().LogEvent("rate_requested", engine::analytics::kParameterScore,
                                         storage ? storage->GetScore() : 0);
  // Records that a rating was asked for, not how it ended: the sequence may still be waiting or
  // may fail later.
  if (storage) storage->SetDidRequestRate();
}

void RateWidget::OpenReviewPrompt() { StartCoroutine(ReviewSequence()); }

engine::Coroutine RateWidget::ReviewSequence() {
  // The sequence can be started through the invokable before Start has run, so the client is
  // created here if it is not there yet.
  if (!reviewManager) reviewManager = engine::ReviewService::Instance().CreateClient();
  std::shared_ptr<engine::ReviewOperation> request = reviewManager->RequestReviewFlow();
  // The waits hold plain pointers: the operations live in this frame, and a shared pointer
  // copied into a temporary of a co_await is released twice by the compiler we build with.
  engine::ReviewOperation* requested = request.get();
  co_await engine::WaitUntil([requested] { return requested->IsDone(); });
  // Checked before Result is read, so the launch below only ever gets the outcome of a successful
  // request.
  if (request->Error() != engine::ReviewErrorCode::NoError) {
    Logger::Err(std::string("Failed to get review flow with error: ") + engine::ToString(request->Error()));
    co_return;
  }
  Logger::Inf("Review flow info received");
  playReviewInfo = request->Result();
  std::shared_ptr<engine::ReviewOperation> launch = reviewManager->LaunchReviewFlow(*playReviewInfo);
  engine::ReviewOperation* launched = launch.get();
  co_await engine::WaitUntil([launched] { return launched->IsDone(); });
  // The info serves one launch. It is dropped whether that launch succeeded or failed, and the
  // next run requests a new one.
  playReviewInfo.reset();
  if (launch->Error() != engine::ReviewErrorCode::NoError) {
    Logger::Err(std::string("Failed to launch review flow with error: ") + engine::ToString(launch->Error()));
  } else {
    Logger::Inf("Review flow launch success");
  }
}

}  // namespace game
