/*
 * Checks that layout groups place and size their children, that a canvas which skips needless
 * layout passes still follows each kind of change, that text placeholders are filled in, and that
 * focus moves between buttons. Layout tests build elements under the canvas, call RebuildLayout
 * and compare world corners. Coordinates have y pointing up and an element at (0, 0) centred on
 * (960, 540), from which the expected numbers are worked out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextFormat.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// Corner 1 is the upper left one, the natural reference for lists that fill downwards from the
// left.
Vec2 UpperLeft(GameObject* o) {
  Vec3 c[4];
  o->GetComponent<RectTransform>()->GetWorldCorners(c);
  return {c[1].x, c[1].y};
}

TEST(LayoutGroup, ColumnStacksChildrenFromTheTopAndSkipsInactiveOnes) {
  UITestScene s;
  GameObject* list = s.Element("List", nullptr, {0, 0}, {400, 600});  // x 760..1160, y 240..840
  auto* group = list->AddComponent<LayoutGroup>();
  group->kind = LayoutKind::Vertical;
  group->paddingTop = 10;
  group->paddingLeft = 20;
  group->spacing = {0, 5};
  GameObject* a = s.Element("A", list, {0, 0}, {100, 50});
  GameObject* hidden = s.Element("Hidden", list, {0, 0}, {100, 50});
  GameObject* b = s.Element("B", list, {0, 0}, {200, 30});
  // An inactive child takes neither height nor spacing. If it did, B would sit 55 lower.
  hidden->SetActive(false);
  s.ui->RebuildLayout();
  // A starts at the list's corner (760, 840) moved in by the padding: 760 + 20 and 840 - 10. B
  // follows below A's height and the spacing: 830 - 50 - 5 = 775.
  EXPECT_EQ(UpperLeft(a), (Vec2{780, 830}));
  EXPECT_EQ(UpperLeft(b), (Vec2{780, 775}));

  group->fitContent = true;  // the list shrinks to its entries: 10 + 50 + 5 + 30
  s.ui->RebuildLayout();
  EXPECT_FLOAT_EQ(list->GetComponent<RectTransform>()->rect().height, 95);
}

TEST(LayoutGroup, GridFillsRowsAndCentresTheBlock) {
  UITestScene s;
  GameObject* grid = s.Element("Grid", nullptr, {0, 0}, {500, 500});  // x 710..1210, y 290..790
  auto* group = grid->AddComponent<LayoutGroup>();
  group->kind = LayoutKind::Grid;
  group->cellSize = {100, 100};
  group->spacing = {10, 10};
  group->columns = 3;
  group->childAlignment = TextAnchor::UpperCenter;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(s.Element("Cell" + std::to_string(i), grid, {0, 0}, {10, 10}));
  s.ui->RebuildLayout();
  // Three columns are 320 wide: the block starts 90 in from the left.
  EXPECT_EQ(UpperLeft(cells[0]), (Vec2{800, 790}));
  // Each column is 100 + 10 further right, so the third starts at 800 + 220 = 1020.
  EXPECT_EQ(UpperLeft(cells[2]), (Vec2{1020, 790}));
  // With three columns the fourth cell wraps to the second row, one cell and one gap lower: 790 -
  // 110 = 680.
  EXPECT_EQ(UpperLeft(cells[3]), (Vec2{800, 680}));
  // The group's cell size replaces the 10 by 10 each child was made with.
  EXPECT_EQ(cells[4]->GetComponent<RectTransform>()->rect().size(), (Vec2{100, 100}));
}

// The layout pass written out in full, as it ran before canvases skipped passes: what a skipped
// pass is checked against.
void FullLayoutPass(GameObject& o) {
  // Inactive objects are left out with everything below them.
  if (!o.activeInHierarchy()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) rt->ApplyLayout(false);
  // The group runs after its own rect is placed, because it arranges children inside that rect. A
  // disabled group leaves them where their own settings put them.
  if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
  // Children come last, so each is handled after its parent and the parent's group have done their
  // part.
  for (Transform* child : o.transform().children()) FullLayoutPass(child->gameObject());
}

// A canvas laid out once and left alone is not laid out again; every change that moves or
// sizes something is followed all the same: a full pass after it finds nothing left to move.
TEST(CanvasLayout, AfterSettlingEveryKindOfChangeIsFollowed) {
  // The loose element starts outside the list so that one of the changes can move it in.
  struct Tree {
    GameObject *list, *a, *b, *hidden, *free, *corner, *loose;
    LayoutGroup* group;
  };
  auto build = [](UITestScene& s) {
    Tree t;
    t.list = s.Element("List", nullptr, {0, 0}, {400, 600});
    t.group = t.list->AddComponent<LayoutGroup>();
    t.group->spacing = {0, 5};
    t.group->childAlignment = TextAnchor::LowerLeft;  // so that an entry added at the end moves the others
    t.a = s.Element("A", t.list, {0, 0}, {100, 50});
    t.hidden = s.Element("Hidden", t.list, {0, 0}, {100, 40});
    t.b = s.Element("B", t.list, {0, 0}, {200, 30});
    t.hidden->SetActive(false);
    t.free = s.Element("Free", nullptr, {100, 100}, {300, 200}, {0, 0});
    // Gives the free element a child, which the change that adds a group there can then arrange.
    t.corner = s.Element("Corner", t.free, {0, 0}, {20, 20}, {1, 1});
    t.loose = s.Element("Loose", nullptr, {-300, 0}, {80, 80});
    return t;
  };
  // Declared before the list of changes, whose functions capture it by reference.
  auto rt = [](GameObject* o) { return o->GetComponent<RectTransform>(); };
  struct Change {
    const char* what;
    std::function<void(UITestScene&, Tree&)> make;
  };
  const std::vector<Change> changes = {
      {"anchored position written", [&](UITestScene&, Tree& t) { rt(t.free)->anchoredPosition = {150, 120}; }},
      {"size written", [&](UITestScene&, Tree& t) { rt(t.free)->sizeDelta = {500, 260}; }},
      {"anchors written", [&](UITestScene&, Tree& t) { rt(t.free)->anchorMin = rt(t.free)->anchorMax = {0.5f, 0}; }},
      {"pivot written", [&](UITestScene&, Tree& t) { rt(t.free)->pivot = {1, 1}; }},
      {"child's size written", [&](UITestScene&, Tree& t) { rt(t.a)->sizeDelta = {100, 90}; }},
      {"moved by its transform", [&](UITestScene&, Tree& t) { t.free->transform().Translate({30, -10, 0}); }},
      {"group setting written", [&](UITestScene&, Tree& t) { t.group->spacing = {0, 25}; }},
      {"group turned off and child resized",
       [&](UITestScene&, Tree& t) {
         // With the group off, the child's own anchored position counts again, so writing it moves
         // the child.
         t.group->SetEnabled(false);
         rt(t.a)->anchoredPosition = {7, 7};
       }},
      {"child shown", [&](UITestScene&, Tree& t) { t.hidden->SetActive(true); }},
      {"child hidden", [&](UITestScene&, Tree& t) { t.b->SetActive(false); }},
      {"child added", [&](UITestScene& s, Tree& t) { s.Element("New", t.list, {0, 0}, {60, 60}); }},
      {"child moved in", [&](UITestScene&, Tree& t) { t.loose->transform().SetParent(&t.list->transform(), false); }},
      {"group added",
       [&](UITestScene&, Tree& t) {
         t.free->AddComponent<LayoutGroup>()->kind = LayoutKind::Horizontal;
       }},
      {"screen resized", [&](UITestScene& s, Tree&) { s.ui->SetScreenSize({1280, 1024}); }},
  };
  for (const Change& c : changes) {
    // A fresh scene for each change, so that no change builds on the one before.
    UITestScene s;
    Tree t = build(s);
    // Lets the canvas settle first. Otherwise a pass still pending from the build could hide a
    // change that goes unnoticed.
    s.loop.RunFrames(2);
    s.ui->RebuildLayout();
    // An element created by a change is not in this list and shows only through those it pushes.
    // The added 60 high entry, for example, lifts A by 60 + 5 of spacing.
    std::vector<GameObject*> all{t.list, t.a, t.b, t.hidden, t.free, t.corner, t.loose};
    auto corners = [&] {
      std::vector<Vec3> out;
      for (GameObject* o : all) {
        Vec3 q[4];
        rt(o)->GetWorldCorners(q);
        out.insert(out.end(), q, q + 4);
      }
      return out;
    };
    std::vector<Vec3> before = corners();
    c.make(s, t);
    s.ui->RebuildLayout();
    std::vector<Vec3> after = corners();
    // A change that moved nothing would pass the last check without proving anything.
    EXPECT_NE(after, before) << c.what << " moves something";
    FullLayoutPass(*s.canvasObject);
    // The full pass ignores what was skipped. If it moves any corner, the rebuild before it had
    // left something out of date.
    EXPECT_EQ(corners(), after) << c.what << " was not followed";
  }
}

TEST(TextFormat, ReplacesIndexedPlaceholders) {
  struct Case {
    std::string format;
    std::string expected;
  };
  // The arguments are 250 for index 0 and "x" for index 1. An index without an argument, an
  // unclosed brace and a name that is not a number stay as written, while doubled braces become
  // single ones.
  for (const Case& c : {Case{"{0}", "250"}, Case{"{0} FPS", "250 FPS"}, Case{"{1}/{0}", "x/250"},
                        Case{"{2}", "{2}"}, Case{"{{0}}", "{0}"}, Case{"{0", "{0"}, Case{"{a}", "{a}"}}) {
    EXPECT_EQ(FormatText(c.format, 250, "x"), c.expected) << c.format;
  }
  EXPECT_EQ(FormatText("{0}", -50), "-50");
  EXPECT_EQ(FormatText("{0}", 1.5f), "1.5");
  // A whole floating point number is written without a decimal part.
  EXPECT_EQ(FormatText("{0}", 3.0), "3");
}

TEST(Focus, TheGamepadMovesBetweenButtonsAndPressesTheFocusedOne) {
  UITestScene s;
  Button* play = s.ButtonAt("Play", nullptr, {0, 100}, {300, 80});
  Button* options = s.ButtonAt("Options", nullptr, {0, 0}, {300, 80});
  Button* quit = s.ButtonAt("Quit", nullptr, {0, -100}, {300, 80});
  Button* side = s.ButtonAt("Side", nullptr, {400, -100}, {100, 80});
  int quitClicks = 0;
  quit->onClick.AddListener([&] { ++quitClicks; });

  s.ui->MoveFocus({0, -1});  // the first push only focuses the first element
  EXPECT_EQ(s.ui->focused(), play);
  // From Play the focus goes to Options, then to Quit. Side is just as low as Quit but 400 to the
  // right.
  s.ui->MoveFocus({0, -1});
  s.ui->MoveFocus({0, -1});
  EXPECT_EQ(s.ui->focused(), quit) << "straight down beats the nearer element off to the side";
  EXPECT_EQ(quit->currentState(), SelectionState::Selected);
  s.ui->SubmitFocused();
  EXPECT_EQ(quitClicks, 1);
  s.ui->MoveFocus({1, 0});
  // Side is level with Quit, so a push to the right reaches it.
  EXPECT_EQ(s.ui->focused(), side);
  s.ui->MoveFocus({1, 0});  // nothing further right
  EXPECT_EQ(s.ui->focused(), side);

  side->gameObject().SetActive(false);
  // Hiding the focused element clears the focus instead of passing it to a neighbour.
  EXPECT_EQ(s.ui->focused(), nullptr);
  (void)options;
}

}  // namespace
