/*
 * Builds and runs a panel on its own canvas in the current scene. Open makes the root object, and
 * the building methods then hang children on it: boxes and labels both start as an Element, and a
 * button is a box with a label inside. While the panel lives, Update passes frame time to onUpdate
 * until Close ends it.
 */
#include "engine/platform/StandInPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

StandInPanel* StandInPanel::Open(const std::string& name) {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  GameObject* o = scene->CreateObject(name);
  o->AddComponent<ui::RectTransform>();
  auto* canvas = o->AddComponent<ui::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  return o->AddComponent<StandInPanel>();
}

void StandInPanel::Close() {
  // A second Close, say from a button and from the step in the same frame, does nothing, so
  // destruction is requested once.
  if (closing_) return;
  closing_ = true;
  onUpdate = nullptr;
  // Destruction waits for the end of the frame; deactivating takes the panel out of play at once.
  gameObject().SetActive(false);
  engine::Destroy(&gameObject());
}

void StandInPanel::Update() {
  if (onUpdate) {
    // Close empties onUpdate, which would destroy the function while it is still running; the copy
    // keeps its captures alive until it returns. Each frame runs a fresh copy, so a step must keep
    // changing values outside its by-value captures.
    auto step = onUpdate;  // the step may close the panel
    step(time().deltaTime);
  }
}

GameObject* StandInPanel::Backdrop(Color color) {
  GameObject* o = scene().CreateObject("Backdrop", &transform());
  o->AddComponent<ui::RectTransform>()->Stretch();
  o->AddComponent<ui::Image>()->color = color;
  return o;
}

GameObject* StandInPanel::Element(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                  Vec2 size) {
  // A null parent means the panel's own root.
  GameObject* o = scene().CreateObject(name, &(parent ? parent : root())->transform());
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  // With the pivot at the anchor, offsets count from the matching edge: anchor x 1 and position x
  // -20 put the right edge 20 units inside the parent's right edge.
  rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  rt->ApplyLayout();
  return o;
}

GameObject* StandInPanel::Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                              Color fill, float cornerRadius, Color outline) {
  GameObject* o = Element(parent, name, anchor, position, size);
  auto* image = o->AddComponent<ui::Image>();
  image->color = fill;
  image->cornerRadius = cornerRadius;
  // A fully transparent outline, the default, means no outline.
  if (outline.a > 0) {
    image->outlineWidth = 4;
    image->outlineColor = outline;
  }
  return o;
}

ui::Text* StandInPanel::Label(GameObject* parent, const std::string& text, float fontSize, Color color, Vec2 anchor,
                              Vec2 position, Vec2 size, bool bold) {
  GameObject* o = Element(parent, "Label", anchor, position, size);
  auto* t = o->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->wrap = true;
  return t;
}

ui::Button* StandInPanel::AddButton(GameObject* parent, const std::string& name, const std::string& label, Color fill,
                                    Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick) {
  // The corner radius and text size follow the height: 100 units give a radius of 30 and text of
  // 36, while at 120 the text would be 43.2 and is capped at 40.
  GameObject* o = Box(parent, name, anchor, position, size, fill, size.y * 0.3f, palette::OutlineFor(fill));
  auto* b = o->AddComponent<ui::Button>();
  b->onClick.AddListener(std::move(onClick));
  ui::Text* t = Label(o, label, std::min(size.y * 0.36f, 40.0f), palette::kText, {0.5f, 0.5f}, {0, 0}, size, true);
  // Label turns wrapping on; a button's caption stays on one line.
  t->wrap = false;
  return b;
}

}  // namespace engine
