// The app store's in-app review: ask for review information, then launch the review flow
// with it. Both steps are operations that finish later (on any thread); callers poll them
// from the main thread. The game never learns whether the player rated.
//
// Forms: the desktop stand-in (a "rate this game" dialog in the game's window) and a scripted
// one for tests. Reach the installed one with ReviewService::Instance().
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/Service.h"

namespace engine {

enum class ReviewErrorCode { NoError, ServiceUnavailable, InvalidRequest, InternalError, PlayStoreNotFound };
const char* ToString(ReviewErrorCode code);

struct ReviewInfo {
  std::string token;
};

// One step of the review, finished once. Complete may be called from any thread.
class ReviewOperation {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  ReviewErrorCode Error() const;
  ReviewInfo Result() const;
  void Complete(ReviewErrorCode error, ReviewInfo result = {});

 private:
  mutable std::mutex mutex_;
  std::atomic<bool> done_{false};
  ReviewErrorCode error_ = ReviewErrorCode::NoError;
  ReviewInfo result_;
};

class IReviewClient {
 public:
  virtual ~IReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual std::unique_ptr<IReviewClient> CreateClient() = 0;
};

using ReviewService = Service<IReviewService>;

}  // namespace engine
