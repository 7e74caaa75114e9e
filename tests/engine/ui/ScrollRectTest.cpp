/*
 * Drives a scrolling list through the interface system with drags, wheel input and clicks, then
 * checks the content's offset and which entries counted a click. ListScene builds the view, its
 * content and the buttons, and each test starts from a new one. The content hangs from the view's
 * top edge, so a growing anchoredPosition.y means that the list has moved up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// A 400 × 300 list (x 760..1160, y 390..690) of ten 100-unit entries, each a button.
struct ListScene : UITestScene {
  GameObject* view = Element("List", nullptr, {0, 0}, {400, 300});
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  RectTransform* content = nullptr;
  std::vector<Button*> entries;
  std::vector<int> clicks = std::vector<int>(10, 0);

  ListScene() {
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    GameObject* c = Element("Content", view, {0, 0}, {400, 0}, {0.5f, 1});
    content = c->GetComponent<RectTransform>();
    content->SetPivot({0.5f, 1});
    auto* layout = c->AddComponent<LayoutGroup>();
    // The content starts with height 0 and the layout grows it to 10 × 100 = 1000; without that
    // there would be nothing to scroll.
    layout->fitContent = true;
    for (int i = 0; i < 10; ++i) {
      entries.push_back(ButtonAt("Entry" + std::to_string(i), c, {0, 0}, {400, 100}));
      entries.back()->onClick.AddListener([this, i] { ++clicks[i]; });
    }
    scroll->content = content;
    // The entries were all created at one spot; this places them before a test points at one.
    ui->RebuildLayout();
  }
  Vec2 Top() const { return {960, 680}; }
};

TEST(ScrollRect, DraggingMovesTheListWithinItsEndsAndIsNotAClick) {
  ListScene s;
  s.ui->PointerDown(0, s.Top());
  for (int i = 1; i <= 10; ++i) s.ui->PointerMove(0, s.Top() + Vec2{0, 40.0f * i});  // 400 up
  s.ui->PointerUp(0, s.Top() + Vec2{0, 400});
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, 400);
  EXPECT_EQ(s.clicks[0], 0);

  s.ui->PointerScroll(s.Top(), {0, -10});  // far past the end
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, 700) << "1000 of entries in a 300 view";
  EXPECT_FLOAT_EQ(s.scroll->normalizedPosition(), 1);
  s.ui->PointerScroll(s.Top(), {0, 20});
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, 0);
}

TEST(ScrollRect, EntriesClickWhereTheyAreShownAndNotWhereTheyAreClipped) {
  ListScene s;
  s.Click(s.Top());
  EXPECT_EQ(s.clicks[0], 1);
  // Entry 4 lies below the view (y 190..290): out of sight, out of reach.
  s.Click({960, 240});
  EXPECT_EQ(s.clicks[4], 0);
  EXPECT_FALSE(s.ui->IsPointerOverUI(Vec2{960, 240}));
  s.scroll->ScrollBy({0, 300});
  // Entry 5 starts 500 below the content's top: 690 - 500 + 300 puts it at y 390..490, centred on
  // 440.
  s.Click({960, 440});  // now entry 5 sits at the view's bottom
  EXPECT_EQ(s.clicks[5], 1);
}

}  // namespace
