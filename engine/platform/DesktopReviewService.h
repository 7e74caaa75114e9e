// The review service's desktop stand-in: launching the review flow shows a "rate this game"
// dialog with five stars in the game's window. Like the store's own, it always finishes
// without telling the game what the player chose. Without a network the review information
// cannot be fetched.
#pragma once

#include "engine/platform/ReviewService.h"

namespace engine {

class DesktopReviewService : public IReviewService {
 public:
  std::unique_ptr<IReviewClient> CreateClient() override;
};

}  // namespace engine
