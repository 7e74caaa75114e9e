#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// Writes every pointer call it receives into a shared journal, as "Name:Call".
class Journal : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler,
                public IPointerEnterHandler,
                public IPointerExitHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
 public:
  explicit Journal(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

 private:
  void Note(const char* what) { log_->push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>* log_;
};

std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& l : log) {
    if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(l);
  }
  return out;
}

// A dialog with two buttons side by side, each with a label on it, and a third button that
// overlaps the right one and was added later (so it is drawn on top).
struct DialogScene : UITestScene {
  Image* dialog = ImageAt("Dialog", nullptr, {0, 0}, {800, 500});
  Button* left = ButtonAt("Left", &dialog->gameObject(), {-200, 0}, {300, 120});
  Button* right = ButtonAt("Right", &dialog->gameObject(), {200, 0}, {300, 120});
  Button* over = ButtonAt("Over", &dialog->gameObject(), {300, 0}, {150, 80});
  int leftClicks = 0, rightClicks = 0, overClicks = 0;

  DialogScene() {
    for (Button* b : {left, right}) {
      GameObject* label = Element("Label", &b->gameObject(), {0, 0}, {280, 100});
      label->AddComponent<Text>()->raycastTarget = true;  // a label that catches the pointer itself
    }
    left->onClick.AddListener([this] { ++leftClicks; });
    right->onClick.AddListener([this] { ++rightClicks; });
    over->onClick.AddListener([this] { ++overClicks; });
  }
  Vec2 At(Vec2 offset) const { return Vec2{960, 540} + offset; }
};

TEST(PointerRouting, ClicksReachTheTopMostButtonThroughLabelsAndOverlaps) {
  DialogScene s;
  s.Click(s.At({-200, 0}));   // on the left label: bubbles up to its button
  s.Click(s.At({120, 0}));    // right button, outside the overlapping one
  s.Click(s.At({300, 0}));    // where both overlap: the later sibling is on top
  s.Click(s.At({0, 200}));    // the dialog's own background: no button
  EXPECT_EQ(s.leftClicks, 1);
  EXPECT_EQ(s.rightClicks, 1);
  EXPECT_EQ(s.overClicks, 1);
}

TEST(PointerRouting, ACoveringImageBlocksClicksOnlyWhileItTakesInput) {
  DialogScene s;
  Image* cover = s.ImageAt("Cover", nullptr, {0, 0}, {0, 0});
  cover->rectTransform()->Stretch();
  cover->color = {0, 0, 0, 0};  // invisible, still in the way

  s.Click(s.At({-200, 0}));
  EXPECT_EQ(s.leftClicks, 0);
  EXPECT_TRUE(s.ui->IsPointerOverUI(Vec2{5, 5}));

  cover->raycastTarget = false;
  s.Click(s.At({-200, 0}));
  EXPECT_EQ(s.leftClicks, 1);
  EXPECT_FALSE(s.ui->IsPointerOverUI(Vec2{5, 5}));
}

TEST(PointerRouting, ReleaseGoesToThePressedElementAndClicksOnlyOverIt) {
  DialogScene s;
  std::vector<std::string> log;
  s.left->gameObject().AddComponent<Journal>(&log);
  s.right->gameObject().AddComponent<Journal>(&log);

  s.ui->PointerDown(3, s.At({-200, 0}));
  s.ui->PointerMove(3, s.At({200, 0}));
  s.ui->PointerUp(3, s.At({200, 0}));  // released over the other button
  EXPECT_EQ(Only(log, ":Up"), std::vector<std::string>{"Left:Up"});
  EXPECT_TRUE(Only(log, ":Click").empty());
  EXPECT_EQ(s.leftClicks + s.rightClicks, 0);

  // Sliding off and back before the release still clicks.
  log.clear();
  s.ui->PointerDown(kMousePointerId, s.At({-200, 0}));
  s.ui->PointerMove(kMousePointerId, s.At({0, 200}));
  s.ui->PointerMove(kMousePointerId, s.At({-210, 0}));
  s.ui->PointerUp(kMousePointerId, s.At({-210, 0}));
  EXPECT_EQ(s.leftClicks, 1);
}

TEST(PointerRouting, EnterAndExitFollowTheElementUnderThePointer) {
  DialogScene s;
  std::vector<std::string> log;
  s.dialog->gameObject().AddComponent<Journal>(&log);
  s.left->gameObject().AddComponent<Journal>(&log);

  s.ui->PointerMove(kMousePointerId, s.At({-200, 0}));  // onto the button, inside the dialog
  s.ui->PointerMove(kMousePointerId, s.At({0, 200}));   // off the button, still in the dialog
  s.ui->PointerMove(kMousePointerId, Vec2{5, 5});        // off everything
  EXPECT_EQ(log, (std::vector<std::string>{"Dialog:Enter", "Left:Enter", "Left:Exit", "Dialog:Exit"}));

  // A finger is over nothing once lifted.
  log.clear();
  s.ui->PointerDown(0, s.At({-200, 0}));
  s.ui->PointerUp(0, s.At({-200, 0}));
  EXPECT_EQ(Only(log, "Exit"), (std::vector<std::string>{"Left:Exit", "Dialog:Exit"}));
  EXPECT_FALSE(s.ui->IsPointerOverUI(0));
}

TEST(PointerRouting, DragStartsPastTheThresholdAndTakesThePressFromAButton) {
  DialogScene s;
  std::vector<std::string> log;
  s.dialog->gameObject().AddComponent<Journal>(&log);  // the dialog drags, like a scrolled list

  s.ui->PointerDown(1, s.At({-200, 0}));
  s.ui->PointerMove(1, s.At({-196, 0}));  // under the threshold
  EXPECT_TRUE(Only(log, "Drag").empty());
  s.ui->PointerMove(1, s.At({-150, 0}));
  s.ui->PointerMove(1, s.At({-100, 0}));
  s.ui->PointerUp(1, s.At({-200, 0}));
  EXPECT_EQ(Only(log, "Drag"), (std::vector<std::string>{"Dialog:BeginDrag", "Dialog:Drag", "Dialog:Drag", "Dialog:EndDrag"}));
  EXPECT_EQ(s.leftClicks, 0) << "a drag is not a click, even if it ends where it began";
  EXPECT_FALSE(s.left->isPressed());
}

TEST(PointerRouting, HiddenFadedAndDisabledElementsDoNotTakeTheClick) {
  DialogScene s;
  s.left->SetInteractable(false);
  s.Click(s.At({-200, 0}));
  EXPECT_EQ(s.leftClicks, 0);

  auto* group = s.dialog->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(s.ui->IsPointerOverUI(s.At({200, 0})));
  group->blocksRaycasts = true;
  group->interactable = false;
  s.Click(s.At({200, 0}));
  EXPECT_EQ(s.rightClicks, 0);
  EXPECT_TRUE(s.ui->IsPointerOverUI(s.At({200, 0}))) << "a locked group still covers what is under it";

  s.dialog->gameObject().SetActive(false);
  EXPECT_FALSE(s.ui->IsPointerOverUI(s.At({200, 0})));
  EXPECT_FALSE(s.ui->PointerDown(kMousePointerId, s.At({200, 0})));
}

TEST(PointerRouting, HigherCanvasesAreOnTop) {
  DialogScene s;
  GameObject* topObject = s.scene.CreateObject("Overlay");
  auto* top = topObject->AddComponent<Canvas>();
  top->sortingOrder = 10;
  Button* popup = s.ButtonAt("Popup", topObject, {-200, 0}, {100, 100});
  int popupClicks = 0;
  popup->onClick.AddListener([&] { ++popupClicks; });

  s.Click(s.At({-200, 0}));
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(s.leftClicks, 0);
  top->sortingOrder = -10;
  s.Click(s.At({-200, 0}));
  EXPECT_EQ(s.leftClicks, 1);
}

}  // namespace
