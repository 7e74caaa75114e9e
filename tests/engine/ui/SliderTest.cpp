#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// A 400-unit track centred on the screen, with a fill and a knob.
struct SliderScene : UITestScene {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* knob = nullptr;
  std::vector<float> changes;
  int releases = 0;

  SliderScene() {
    GameObject* o = Element("Volume", nullptr, {0, 0}, {400, 40});
    o->AddComponent<Image>();
    GameObject* fillArea = Element("Fill Area", o, {0, 0}, {0, 0});
    fillArea->GetComponent<RectTransform>()->Stretch();
    fill = Element("Fill", fillArea, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    fill->gameObject().AddComponent<Image>();
    GameObject* handleArea = Element("Handle Area", o, {0, 0}, {0, 0});
    handleArea->GetComponent<RectTransform>()->Stretch();
    knob = Element("Handle", handleArea, {0, 0}, {40, 40})->GetComponent<RectTransform>();
    knob->sizeDelta = {40, 0};
    knob->gameObject().AddComponent<Image>();
    slider = o->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = knob;
    slider->SetValueWithoutNotify(0.5f);
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    slider->onPointerReleased.AddListener([this] { ++releases; });
  }
  Vec2 Along(float fraction) const { return {760 + 400 * fraction, 540}; }
};

TEST(Slider, FollowsThePointerAndReportsEachChange) {
  SliderScene s;
  s.ui->PointerDown(0, s.Along(0.25f));
  s.ui->PointerMove(0, s.Along(0.26f));  // small moves count: no drag threshold on a slider
  s.ui->PointerMove(0, s.Along(1.5f));   // past the end: clamped
  ASSERT_EQ(s.changes.size(), 3u);
  EXPECT_NEAR(s.changes[0], 0.25f, 1e-4f);
  EXPECT_NEAR(s.changes[1], 0.26f, 1e-4f);
  EXPECT_FLOAT_EQ(s.changes[2], 1.0f);
  EXPECT_EQ(s.releases, 0);
  // The fill reaches the value and the knob sits on it.
  EXPECT_FLOAT_EQ(s.fill->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(s.knob->anchorMin.x, 1.0f);
}

TEST(Slider, ReleaseFiresForThePressingPointerWhereverItIsReleased) {
  SliderScene s;
  s.ui->PointerDown(2, s.Along(0.3f));
  s.ui->PointerMove(2, {100, 900});  // far off the slider
  s.ui->PointerUp(2, {100, 900});
  EXPECT_EQ(s.releases, 1);

  // A pointer pressed elsewhere and released over the slider is not its release.
  s.ui->PointerDown(4, {100, 900});
  s.ui->PointerUp(4, s.Along(0.5f));
  EXPECT_EQ(s.releases, 1);
}

TEST(Slider, CodeChangesAreClampedRoundedAndOnlyNotifiedWhenAsked) {
  SliderScene s;
  s.slider->minValue = 0;
  s.slider->maxValue = 10;
  s.slider->wholeNumbers = true;
  s.slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(s.slider->value(), 4);
  s.slider->SetValue(4.2f);  // rounds to the same value: no change
  s.slider->SetValueWithoutNotify(12);
  EXPECT_FLOAT_EQ(s.slider->value(), 10);
  EXPECT_EQ(s.changes, std::vector<float>{4});
  EXPECT_EQ(s.releases, 0);
}

TEST(Slider, AGamepadStepChangesTheValueAndCountsAsARelease) {
  SliderScene s;
  s.ui->SetFocused(s.slider);
  s.ui->MoveFocus({1, 0});
  EXPECT_NEAR(s.slider->value(), 0.6f, 1e-5f);
  EXPECT_EQ(s.releases, 1);
  EXPECT_EQ(s.ui->focused(), s.slider) << "a sideways push is the slider's, not the focus'";
}

}  // namespace
