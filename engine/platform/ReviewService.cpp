/*
 * Guards a review step's outcome with a mutex and announces it through an atomic flag. Complete
 * stores the error and result before raising the flag, so a poller that sees IsDone finds both in
 * place.
 */
#include "engine/platform/ReviewService.h"

namespace engine {

// Reads NoError before completion too, so check IsDone first.
ReviewErrorCode ReviewOperation::Error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

ReviewInfo ReviewOperation::Result() const {
  std::lock_guard lock(mutex_);
  return result_;
}

void ReviewOperation::Complete(ReviewErrorCode error, ReviewInfo result) {
  {
    std::lock_guard lock(mutex_);
    if (done_.load()) return;
    error_ = error;
    result_ = std::move(result);
  }
  done_.store(true, std::memory_order_release);
}

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
  }
  // Reached only by a value outside the enumerators.
  return "InternalError";
}

}  // namespace engine
