#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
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

// Whether the pointer is over the interface, and what it hits, are answered at once after any
// change, frame or no frame, and agree with testing every element one by one: turned, scaled,
// rounded, clipped, group-blocked and hidden ones, in two canvases.
TEST(PointerRouting, OverTheInterfaceAgreesWithTestingEveryElementAndFollowsChangesAtOnce) {
  UITestScene s;
  GameObject* top = s.scene.CreateObject("Top");
  top->AddComponent<Canvas>()->sortingOrder = 1;
  Image* turned = s.ImageAt("Turned", nullptr, {-500, 200}, {300, 80});
  turned->transform().SetLocalEulerAngles({0, 0, 30});
  turned->transform().SetLocalScale({1.5f, 0.5f, 1});
  // Stretched past its turned parent's sides: its box follows the parent's.
  s.ImageAt("Wider", &turned->gameObject(), {0, 0}, {0, 0})->GetComponent<RectTransform>()->Stretch(-60, 20, -60, 20);
  Image* rounded = s.ImageAt("Rounded", nullptr, {0, 200}, {200, 200});
  rounded->cornerRadius = 90;
  Image* view = s.ImageAt("View", nullptr, {500, 0}, {300, 300});
  view->raycastTarget = false;
  view->gameObject().AddComponent<RectMask2D>();
  Image* clipped = s.ImageAt("Clipped", &view->gameObject(), {120, 0}, {200, 100});  // half outside
  Image* blocked = s.ImageAt("Blocked", nullptr, {-500, -250}, {200, 200});
  blocked->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* hidden = s.ImageAt("Hidden", nullptr, {0, -250}, {200, 200});
  hidden->gameObject().SetActive(false);
  GameObject* onTop = s.Element("OnTop", top, {300, -300}, {300, 200});
  onTop->AddComponent<Image>();
  s.loop.RunFrames(2);

  auto check = [&](const char* when) {
    std::vector<Graphic*> all = s.scene.FindObjectsOfType<Graphic>();
    for (float x = 0; x <= 1920; x += 24) {
      for (float y = 0; y <= 1080; y += 24) {
        Vec2 p{x, y};
        bool any = false;
        for (Graphic* g : all) {
          any = any || (g->isActiveAndEnabled() && g->raycastTarget && g->HitTest(p) &&
                        CanvasGroup::AllowsRaycasts(g->gameObject()));
        }
        ASSERT_EQ(s.ui->IsPointerOverUI(p), any) << when << " at " << x << ", " << y;
        ASSERT_EQ(s.ui->Raycast(p) != nullptr, any) << when << " at " << x << ", " << y;
      }
    }
  };
  check("at first");
  Vec2 centre{960, 540};
  EXPECT_FALSE(s.ui->IsPointerOverUI(centre));
  // Moved by a direct write, with no frame between: the next question sees it there.
  rounded->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  EXPECT_TRUE(s.ui->IsPointerOverUI(centre));
  rounded->transform().Translate({400, 0, 0});
  EXPECT_FALSE(s.ui->IsPointerOverUI(centre));
  hidden->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  hidden->gameObject().SetActive(true);
  EXPECT_TRUE(s.ui->IsPointerOverUI(centre));
  clipped->GetComponent<RectTransform>()->sizeDelta = {40, 40};
  view->GetComponent<RectTransform>()->sizeDelta = {500, 300};
  turned->transform().SetLocalEulerAngles({0, 0, -60});
  blocked->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  check("after the changes");
}

}  // namespace
