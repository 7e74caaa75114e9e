/*
 * Checks what a button does when pressed: which click handlers run, which survive removal, and how
 * its state colours the image. Handlers come in two kinds, calls bound by content to a named
 * method of a component, and listeners added in code. Tests press either through the UI with a
 * pointer at the button's position or directly with Press, then compare counters that the handlers
 * raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// Stands for a screen whose content binds a button to one of its methods.
class Screen : public Component {
 public:
  // Content finds the method by this string, so it must match the "method" in the template and in
  // the persistent calls below.
  Screen() {
    RegisterInvokable("OpenShop", [this] { ++shopOpened; });
  }
  int shopOpened = 0;
};

// The class name doubles as the component type written in the shop template.
class UiTestShopScreen : public Screen {};
using ShopScreen = UiTestShopScreen;

TEST(Button, RemovingAllListenersKeepsTheContentsBindings) {
  UITestScene s;
  Button* b = s.ButtonAt("ShopButton", nullptr, {0, 0}, {200, 80});
  auto* screen = s.canvasObject->AddComponent<Screen>();
  b->onClick.AddPersistentCall({&screen->gameObject(), "OpenShop"});
  int runtime = 0;
  b->onClick.AddListener([&] { ++runtime; });
  b->onClick.AddListener([&] { runtime += 10; });

  // (960, 540) is the middle of the canvas, where a button placed at (0, 0) sits.
  s.Click({960, 540});
  EXPECT_EQ(screen->shopOpened, 1);
  // Both listeners ran once: 1 + 10. The sum would show either one missing or doubled.
  EXPECT_EQ(runtime, 11);

  b->onClick.RemoveAllListeners();
  s.Click({960, 540});
  EXPECT_EQ(screen->shopOpened, 2);
  EXPECT_EQ(runtime, 11);
  EXPECT_EQ(b->onClick.runtimeListenerCount(), 0u);
}

TEST(Button, ContentBindingsComeFromTheTemplateAndSurviveRewiring) {
  UITestScene s;
  ContentDatabase db;
  db.Load({{"ui/shop.json", R"({"root": {"name": "Shop",
      "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "UiTestShopScreen"}],
      "children": [{"name": "OpenButton", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "", "method": "OpenShop"}]}]}]}})"}});
  ASSERT_TRUE(db.errors().empty()) << db.errors().front();
  GameObject* shop = db.templates().Instantiate("ui/shop", &s.canvasObject->transform());
  // Stops the test here, since the next line dereferences the instance.
  ASSERT_NE(shop, nullptr);
  auto* button = shop->transform().Find("OpenButton")->gameObject().GetComponent<Button>();
  int runtime = 0;
  button->onClick.AddListener([&] { ++runtime; });
  button->onClick.RemoveAllListeners();
  s.Click({960, 540});
  EXPECT_EQ(shop->GetComponent<ShopScreen>()->shopOpened, 1);
  EXPECT_EQ(runtime, 0);
}

TEST(Button, ListenersAddedWithAKeyAreRemovedTogether) {
  UITestScene s;
  Button* b = s.ButtonAt("B", nullptr, {0, 0}, {200, 80});
  int mine = 0, theirs = 0;
  // Only the address serves as the key; the value is not used.
  int key = 0;
  b->onClick.AddListener([&] { ++mine; }, &key);
  Subscription other = b->onClick.AddListener([&] { ++theirs; });
  b->onClick.RemoveListeners(&key);
  b->Press();
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
  // The returned subscription removes this one listener, which had no key.
  b->onClick.RemoveListener(other);
  b->Press();
  EXPECT_EQ(theirs, 1);
}

TEST(Button, AContentCallToAMissingMethodIsLoggedAndTheRestStillRun) {
  UITestScene s;
  Button* b = s.ButtonAt("B", nullptr, {0, 0}, {200, 80});
  b->onClick.AddPersistentCall({s.canvasObject, "NoSuchMethod"});
  int runtime = 0;
  b->onClick.AddListener([&] { ++runtime; });
  // Starts capturing just before the press, the step expected to log.
  LogCapture log;
  b->Press();
  EXPECT_TRUE(log.Contains("NoSuchMethod"));
  EXPECT_EQ(runtime, 1);
}

TEST(Button, StateColoursTintTheGraphicAndLeaveItsOwnColour) {
  UITestScene s;
  Button* b = s.ButtonAt("B", nullptr, {0, 0}, {200, 80});
  auto* img = b->GetComponent<Image>();
  img->color = {0.2f, 0.4f, 0.8f, 1};
  b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};

  s.ui->PointerDown(kMousePointerId, {960, 540});
  EXPECT_EQ(b->currentState(), SelectionState::Pressed);
  EXPECT_EQ(img->tint(), b->colors.pressedColor);
  // What is drawn is colour times tint: blue 0.8 × 0.5 = 0.4.
  EXPECT_NEAR(img->drawColor().b, 0.4f, 1e-5f);
  s.ui->PointerUp(kMousePointerId, {960, 540});
  EXPECT_EQ(b->currentState(), SelectionState::Highlighted);  // the mouse still hovers

  b->SetInteractable(false);
  EXPECT_EQ(img->tint(), b->colors.disabledColor);
  EXPECT_EQ(img->color, (Color{0.2f, 0.4f, 0.8f, 1})) << "the game's colour is never overwritten";
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // Neither the pointer nor a direct Press gets past a button that is not interactable.
  s.Click({960, 540});
  b->Press();
  EXPECT_EQ(clicks, 0);
}

TEST(Button, AListenerThatRewiresTheButtonDoesNotDisturbTheCurrentClick) {
  UITestScene s;
  Button* b = s.ButtonAt("B", nullptr, {0, 0}, {200, 80});
  std::vector<int> calls;
  b->onClick.AddListener([&] {
    calls.push_back(1);
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { calls.push_back(3); });
  });
  b->onClick.AddListener([&] { calls.push_back(2); });
  b->Press();
  // The second listener was removed before its turn, so it is skipped, and the one added meanwhile
  // waits for the next press.
  EXPECT_EQ(calls, (std::vector<int>{1}));
  b->Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace

// Lets templates create the class by name. It stands outside the unnamed namespace, whose members
// can still be named in the rest of this file.
REGISTER_COMPONENT(UiTestShopScreen)
