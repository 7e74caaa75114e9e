// The review and share services as tests script them: review steps that fail with a chosen
// code or succeed, answered as the delivery says; shares journalled as the intents they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ReviewService.h"
#include "engine/platform/ScriptedDelivery.h"
#include "engine/platform/ShareService.h"

namespace engine {

class ScriptedReviewService : public IReviewService {
 public:
  struct State {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    ScriptedDelivery delivery;
    ScriptedJournal journal;
  };
  ScriptedReviewService() : state_(std::make_shared<State>()) {}
  State& state() { return *state_; }
  const std::vector<std::string>& journal() const { return state_->journal.calls; }
  int clientsCreated = 0;

  std::unique_ptr<IReviewClient> CreateClient() override;

 private:
  std::shared_ptr<State> state_;
};

class ScriptedShareService : public IShareService {
 public:
  std::vector<Intent::Chooser> started;
  void StartActivity(const Intent::Chooser& chooser) override { started.push_back(chooser); }
};

}  // namespace engine
