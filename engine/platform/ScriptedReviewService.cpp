/*
 * Scripts a review client whose two steps share one path: journal the call, pick the scripted
 * error, and return an operation that the delivery completes. Clients share the service's state,
 * so a test can change the outcome between steps.
 */
#include "engine/platform/ScriptedReviewService.h"

namespace engine {
namespace {

class ScriptedReviewClient : public IReviewClient {
 public:
  explicit ScriptedReviewClient(std::shared_ptr<ScriptedReviewService::State> state) : state_(std::move(state)) {}

  std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
    state_->journal.Add("RequestReviewFlow");
    return Answer(state_->requestError, {"scripted-review"});
  }
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override {
    state_->journal.Add("LaunchReviewFlow " + info.token);
    return Answer(state_->launchError, {});
  }

 private:
  std::shared_ptr<ReviewOperation> Answer(ReviewErrorCode error, ReviewInfo info) {
    auto op = std::make_shared<ReviewOperation>();
    // The callback shares ownership of the operation, so it survives being held even if the caller
    // drops it. Under Mode::Now, Complete has already run when the caller receives it. An error
    // replaces the info with an empty one.
    state_->delivery.Deliver([op, error, info] { op->Complete(error, error == ReviewErrorCode::NoError ? info : ReviewInfo{}); });
    return op;
  }
  std::shared_ptr<ScriptedReviewService::State> state_;
};

}  // namespace

std::unique_ptr<IReviewClient> ScriptedReviewService::CreateClient() {
  ++clientsCreated;
  return std::make_unique<ScriptedReviewClient>(state_);
}

}  // namespace engine
