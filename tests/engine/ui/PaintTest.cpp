#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPainter.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using namespace uitest;

// Notes every drawing call bit for bit with the clip in force.
class CallLog : public UIPainter {
 public:
  std::vector<std::string> calls;
  void SetClip(const Rect* r) override { clip_ = r ? Bits({r->x, r->y, r->width, r->height}) : "none"; }
  void FillRect(const Quad& q, Color c, float r) override { Note("fill", q, c, {r}); }
  void StrokeRect(const Quad& q, Color c, float w, float r) override { Note("stroke", q, c, {w, r}); }
  void DrawSprite(const Sprite&, const Quad& q, Color c, bool) override { Note("sprite", q, c, {}); }
  void DrawText(const std::string& t, const Quad& q, const TextStyle& s) override { Note("text " + t, q, s.color, {s.fontSizePx}); }

 private:
  static std::string Bits(std::initializer_list<float> values) {
    std::string s;
    for (float v : values) s += std::to_string(std::bit_cast<uint32_t>(v)) + " ";
    return s;
  }
  void Note(const std::string& what, const Quad& q, Color c, std::initializer_list<float> more) {
    calls.push_back(what + Bits({q.p[0].x, q.p[0].y, q.p[1].x, q.p[1].y, q.p[2].x, q.p[2].y, q.p[3].x, q.p[3].y,
                                 q.unitScale, c.r, c.g, c.b, c.a}) +
                    Bits(more) + "clip " + clip_);
  }
  std::string clip_ = "none";
};

// The interface paints each element as the element paints itself, clipped by every mask above it
// and faded by every group: the walk that carries boxes, clips and fades down the tree finds
// what each element would find looking up, here with groups and a mask above the canvas too.
TEST(Paint, TheWalkPaintsEachElementAsItPaintsItselfUnderItsMasksAndGroups) {
  UITestScene s;
  GameObject* holder = s.scene.CreateObject("Holder");
  holder->AddComponent<CanvasGroup>()->alpha = 0.9f;
  holder->AddComponent<RectTransform>()->sizeDelta = {1500, 900};
  holder->AddComponent<RectMask2D>();
  s.canvasObject->transform().SetParent(&holder->transform(), false);
  s.canvasObject->AddComponent<CanvasGroup>()->alpha = 0.7f;
  Image* panel = s.ImageAt("Panel", nullptr, {100, 50}, {900, 600});
  panel->cornerRadius = 24;
  panel->outlineWidth = 3;
  panel->outlineColor = {1, 1, 0, 0.8f};
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.6f;
  CanvasGroup* second = panel->gameObject().AddComponent<CanvasGroup>();
  second->alpha = 0.3f;
  panel->gameObject().AddComponent<RectMask2D>();
  Image* wide = s.ImageAt("Wide", &panel->gameObject(), {0, 0}, {0, 0});
  wide->GetComponent<RectTransform>()->Stretch(-200, 40, 30, 40);  // past the panel's left side
  wide->transform().SetLocalEulerAngles({0, 0, 15});
  wide->gameObject().AddComponent<RectMask2D>();
  GameObject* label = s.Element("Label", &wide->gameObject(), {300, 0}, {400, 80});
  label->AddComponent<Text>()->text = "clipped twice";
  CanvasGroup* off = label->AddComponent<CanvasGroup>();
  off->alpha = 0.1f;
  off->SetEnabled(false);
  s.ImageAt("Outside", nullptr, {-700, -300}, {200, 200})->color = {0, 1, 0, 0.5f};
  s.loop.RunFrames(2);

  CallLog walked, alone;
  s.ui->Paint(walked);
  for (Graphic* g : s.canvasObject->GetComponentsInChildren<Graphic>()) {
    Rect clip;
    bool clipped = RectMask2D::ClipRectFor(g->gameObject(), clip);
    alone.SetClip(clipped ? &clip : nullptr);
    g->Paint(alone);
  }
  EXPECT_EQ(walked.calls.size(), 5u) << "the panel and its outline, the wide box, the label, the box outside";
  EXPECT_EQ(walked.calls, alone.calls);
}

}  // namespace
