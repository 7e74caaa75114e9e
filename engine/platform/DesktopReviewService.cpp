/*
 * Plays the store's review flow in a panel. Requesting a flow returns an operation that is already
 * complete, with either a token or a service error, depending on the network. Launching returns
 * one that stays open until the player presses a button, and the button handlers share ownership
 * of it so that it survives until then.
 */
#include "engine/platform/DesktopReviewService.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Network.h"
#include "engine/platform/StandInPanel.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

template <>
std::unique_ptr<IReviewService> Service<IReviewService>::MakeDesktop() {
  return std::make_unique<DesktopReviewService>();
}

namespace {

using palette::Hex;

class DesktopReviewClient : public IReviewClient {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
    auto op = std::make_shared<ReviewOperation>();
    if (IsNetworkReachable()) {
      op->Complete(ReviewErrorCode::NoError, {"desktop"});
    } else {
      op->Complete(ReviewErrorCode::ServiceUnavailable);
    }
    return op;
  }

  // Uses neither the review info nor the network; the one immediate failure is having no panel to
  // draw in, which returns an operation already completed with InternalError.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override {
    auto op = std::make_shared<ReviewOperation>();
    StandInPanel* p = StandInPanel::Open("Stand-in review");
    if (!p) {
      op->Complete(ReviewErrorCode::InternalError);
      return op;
    }
    Handle<StandInPanel> panel(p);
    // Serves both "Not now" and "Submit", so the caller gets NoError either way and cannot tell
    // whether the player rated. The panel is told to close before completion is reported.
    auto finish = [panel, op] {
      if (StandInPanel* open = panel.Get()) open->Close();
      op->Complete(ReviewErrorCode::NoError);
    };
    p->Backdrop(Hex(0x05070b, 0.7f));
    GameObject* card = p->Box(nullptr, "Card", {0.5f, 0.5f}, {0, 0}, {1000, 620}, palette::kPanel, 44, Hex(0x46556e));
    p->Label(card, "Rate this game", 72, palette::kText, {0.5f, 1}, {0, -44}, {900, 100}, true);
    p->Label(card, "Tap a star, then submit. Your rating stays with the store.", 36, palette::kTextDim, {0.5f, 1},
             {0, -160}, {900, 60});
    auto chosen = std::make_shared<int>(0);
    // Shared with every star's handler: a star is created before the later ones are in the list,
    // yet when clicked it has to recolour the whole row.
    auto stars = std::make_shared<std::vector<Handle<ui::Text>>>();
    for (int i = 0; i < 5; ++i) {
      // A copy per star, from 1 to 5. The x offset (i - 2) * 150 centres the row: -300, -150, 0,
      // 150, 300.
      int value = i + 1;
      ui::Button* star = p->AddButton(card, "Star" + std::to_string(value), "\xE2\x98\x85", palette::kPanelLight,
                                      {0.5f, 0.5f}, {(i - 2) * 150.0f, -10}, {130, 130}, [chosen, stars, value] {
                                        *chosen = value;
                                        for (size_t k = 0; k < stars->size(); ++k) {
                                          if (ui::Text* t = (*stars)[k].Get()) {
                                            // Lights every star up to the one tapped: value 3
                                            // colours k = 0, 1, 2 yellow and dims 3 and 4, so
                                            // tapping a lower star takes the rating back down.
                                            t->color = static_cast<int>(k) < value ? palette::kYellow : palette::kTextDim;
                                          }
                                        }
                                      });
      ui::Text* glyph = star->GetComponentInChildren<ui::Text>();
      glyph->fontSize = 84;
      glyph->color = palette::kTextDim;
      stars->push_back(glyph);
    }
    p->AddButton(card, "NotNowButton", "Not now", palette::kPanelLight, {0.5f, 0}, {-220, 60}, {380, 120}, finish);
    p->AddButton(card, "SubmitButton", "Submit", palette::kButton, {0.5f, 0}, {220, 60}, {380, 120}, finish);
    return op;
  }
};

}  // namespace

// Each call makes a new client; clients hold no state, so an operation does not depend on the
// client that started it.
std::unique_ptr<IReviewClient> DesktopReviewService::CreateClient() { return std::make_unique<DesktopReviewClient>(); }

}  // namespace engine
