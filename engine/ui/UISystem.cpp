#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RenderPainter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIPainter.h"

namespace engine::ui {

namespace {

// Depth first, parents before children, in sibling order: the order of drawing, so the
// last element visited is the top-most. Stops early when `f` answers false; answers whether it
// went all the way. Below an active object a child is active in the hierarchy when active itself.
template <class F>
bool VisitGraphics(GameObject& o, F& f) {
  for (auto* g : o.GetComponents<Graphic>()) {
    if (g->enabled() && !f(*g)) return false;
  }
  for (Transform* child : o.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.activeSelf() && !VisitGraphics(c, f)) return false;
  }
  return true;
}

template <class F>
void ForEachGraphic(GameObject& o, F&& f) {
  if (!o.activeInHierarchy()) return;
  auto each = [&](Graphic& g) {
    f(g);
    return true;
  };
  VisitGraphics(o, each);
}

// As VisitGraphics, with each element's box worked out on the way down (a child's parent box
// is its parent's box, or an empty one where the parent has no element), so that testing an
// element does not work out every box above it again.
template <class F>
bool VisitGraphicBoxes(GameObject& o, const Rect& parentBox, F& f) {
  RectTransform* rt = o.GetComponent<RectTransform>();
  Rect box = rt ? rt->RectIn(parentBox) : Rect{};
  for (auto* g : o.GetComponents<Graphic>()) {
    if (g->enabled() && !f(*g, rt, box)) return false;
  }
  for (Transform* child : o.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.activeSelf() && !VisitGraphicBoxes(c, box, f)) return false;
  }
  return true;
}

template <class F>
bool VisitCanvasGraphicBoxes(Canvas& canvas, F&& f) {
  GameObject& o = canvas.gameObject();
  if (!o.activeInHierarchy()) return true;
  RectTransform* rt = o.GetComponent<RectTransform>();
  return VisitGraphicBoxes(o, rt ? rt->parentRect() : Rect{}, f);
}

// Whether an element under the point takes it. The box is tested before the groups above,
// as most elements are not under the point.
bool TakesPointer(Graphic& g, const RectTransform* rt, const Rect& box, Vec2 screen) {
  return g.raycastTarget && rt && g.HitTestBox(screen, *rt, box) && CanvasGroup::AllowsRaycasts(g.gameObject());
}

void CollectSelectables(GameObject& o, std::vector<Selectable*>& out) {
  if (!o.activeInHierarchy()) return;
  for (auto* s : o.GetComponents<Selectable>()) {
    if (s->enabled() && s->IsInteractable()) out.push_back(s);
  }
  for (Transform* child : o.transform().children()) CollectSelectables(child->gameObject(), out);
}

Canvas* RootCanvasOf(const Component& c) {
  Canvas* found = nullptr;
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    if (auto* canvas = t->gameObject().GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

Vec2 ScreenCenter(const Selectable& s) {
  auto* rt = s.GetComponent<RectTransform>();
  if (!rt) return {s.transform().position().x, s.transform().position().y};
  Quad q = ScreenQuad(*rt);
  return (q.p[0] + q.p[2]) * 0.5f;
}

}  // namespace

UISystem::UISystem(Scene& scene)
    : router_([this](Vec2 p) { return HitObject(p); }),
      boxCache_(std::make_unique<BoxGeometryCache>()),
      textCache_(std::make_unique<TextLayoutCache>()) {
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
    if (c->isActiveAndEnabled()) Register(*c);
  }
}

UISystem::~UISystem() = default;

void UISystem::SetScreenSize(Vec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;
  screenSize_ = pixels;
  for (Canvas* c : canvases()) c->SetScreenSize(pixels);
}

void UISystem::Register(Canvas& c) {
  for (auto& h : canvases_) {
    if (h.Get() == &c) return;
  }
  canvases_.emplace_back(&c);
}

void UISystem::Unregister(Canvas& c) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &c; });
}

std::vector<Canvas*> UISystem::canvases() const {
  std::vector<Canvas*> out;
  for (auto& h : canvases_) {
    Canvas* c = h.Get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UISystem::RebuildLayout() {
  for (Canvas* c : canvases()) c->RebuildLayout();
}

std::vector<Graphic*> UISystem::RaycastAll(Vec2 screen) {
  RebuildLayout();
  std::vector<Graphic*> hits;
  auto order = canvases();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    std::vector<Graphic*> inCanvas;
    VisitCanvasGraphicBoxes(**it, [&](Graphic& g, const RectTransform* rt, const Rect& box) {
      if (TakesPointer(g, rt, box, screen)) inCanvas.push_back(&g);
      return true;
    });
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

Graphic* UISystem::Raycast(Vec2 screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

GameObject* UISystem::HitObject(Vec2 screen) {
  Graphic* g = Raycast(screen);
  return g ? &g->gameObject() : nullptr;
}

bool UISystem::IsPointerOverUI(Vec2 screen) {
  // Any element will do: the first found ends the search.
  RebuildLayout();
  auto missed = [&](Graphic& g, const RectTransform* rt, const Rect& box) { return !TakesPointer(g, rt, box, screen); };
  for (Canvas* c : canvases()) {
    if (!VisitCanvasGraphicBoxes(*c, missed)) return true;
  }
  return false;
}

bool UISystem::IsPointerOverUI(int pointerId) {
  const PointerEventData* e = router_.Find(pointerId);
  return e && IsPointerOverUI(e->position);
}

bool UISystem::PointerDown(int pointerId, Vec2 position) {
  // A press anywhere hands control back from the gamepad to the pointer.
  SetFocused(nullptr);
  const PointerEventData& e = router_.Down(pointerId, position);
  return e.rawPointerPress || e.used;
}

void UISystem::PointerMove(int pointerId, Vec2 position) { router_.Move(pointerId, position); }
void UISystem::PointerUp(int pointerId, Vec2 position) { router_.Up(pointerId, position); }
bool UISystem::PointerScroll(Vec2 position, Vec2 wheel) { return router_.Scroll(kMousePointerId, position, wheel).used; }

void UISystem::SetFocused(Selectable* s) {
  Selectable* old = focused_.Get();
  if (old == s) return;
  focused_ = s;
  if (old) old->SetFocused(false);
  if (s) s->SetFocused(true);
}

void UISystem::Forget(Selectable& s) {
  if (focused_.Get() == &s) focused_ = nullptr;
}

std::vector<Selectable*> UISystem::SelectablesOf(Canvas& c) const {
  std::vector<Selectable*> out;
  CollectSelectables(c.gameObject(), out);
  return out;
}

void UISystem::MoveFocus(Vec2 direction) {
  RebuildLayout();
  Selectable* current = focused_.Get();
  if (current && !(current->isActiveAndEnabled() && current->IsInteractable())) current = nullptr;
  auto order = canvases();
  if (!current) {
    // Start on the top-most canvas that has anything to operate.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      auto list = SelectablesOf(**it);
      if (!list.empty()) {
        SetFocused(list.front());
        return;
      }
    }
    return;
  }
  if (current->OnMove(direction)) return;
  Vec2 dir = direction.Normalized();
  if (dir.SqrLength() == 0) return;
  Vec2 from = ScreenCenter(*current);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Canvas* c : order) {
    for (Selectable* s : SelectablesOf(*c)) {
      if (s == current) continue;
      Vec2 offset = ScreenCenter(*s) - from;
      float along = Vec2::Dot(dir, offset);
      if (along <= 0) continue;
      // Favour what lies straight ahead and near.
      float score = along / offset.SqrLength();
      if (score > bestScore) {
        bestScore = score;
        best = s;
      }
    }
  }
  if (best) SetFocused(best);
}

void UISystem::SubmitFocused() {
  Selectable* s = focused_.Get();
  if (s && s->isActiveAndEnabled() && s->IsInteractable()) s->OnSubmit();
}

void UISystem::LateUpdate(Scene& scene, float) {
  if (Selectable* s = focused_.Get(); s && !s->isActiveAndEnabled()) SetFocused(nullptr);
  if (auto* render = scene.GetSystem<RenderSystem>()) {
    if (!overlayAdded_) {
      overlayAdded_ = true;
      std::weak_ptr<bool> alive = alive_;
      render->AddOverlay(kOverlayOrder, [this, alive](IRenderer& out) {
        if (alive.expired()) return;
        boxCache_->BeginDrawing();
        textCache_->BeginDrawing();
        RenderPainter painter(out, boxCache_.get(), textCache_.get());
        Paint(painter);
      });
    }
    if (IRenderer* out = render->renderer()) {
      ScreenSize s = out->outputSize();
      Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
      if (size != screenSize_) SetScreenSize(size);
    }
  }
  RebuildLayout();
}

namespace {

// The painting walk: the same order as ForEachGraphic, carrying down what each element's
// clip, fade and box are folded from, so that no element looks up every object above it.
// Masks' boxes are kept root first and folded nearest first, and groups' alphas object by
// object, each object's in its order, folded from the element's own object up: the order in
// which RectMask2D::ClipRectFor and CanvasGroup::EffectiveAlpha fold them.
class PaintWalk {
 public:
  explicit PaintWalk(UIPainter& painter) : painter_(painter) {}

  void PaintCanvas(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    masks_.clear();
    alphas_.clear();
    levels_.clear();
    std::vector<const GameObject*> above;
    for (const Transform* t = root.transform().parent(); t; t = t->parent()) above.push_back(&t->gameObject());
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
      PushGroups(**it);
      PushMask(**it);
    }
    RectTransform* rt = root.GetComponent<RectTransform>();
    Visit(root, rt ? rt->parentRect() : Rect{});
  }

 private:
  void PushGroups(const GameObject& o) {
    levels_.push_back(alphas_.size());
    if (!o.GetComponent<CanvasGroup>()) return;
    for (auto* g : o.GetComponents<CanvasGroup>()) {
      if (g->enabled()) alphas_.push_back(g->alpha);
    }
  }
  void PopGroups() {
    alphas_.resize(levels_.back());
    levels_.pop_back();
  }
  bool PushMask(const GameObject& o) {
    auto* m = o.GetComponent<RectMask2D>();
    if (!m || !m->enabled()) return false;
    masks_.push_back(m->screenRect());
    return true;
  }
  float Alpha() const {
    float a = 1;
    size_t end = alphas_.size();
    for (size_t l = levels_.size(); l-- > 0;) {
      for (size_t i = levels_[l]; i < end; ++i) a *= alphas_[i];
      end = levels_[l];
    }
    return a;
  }

  void Visit(GameObject& o, const Rect& parentBox) {
    RectTransform* rt = o.GetComponent<RectTransform>();
    Rect box = rt ? rt->RectIn(parentBox) : Rect{};
    PushGroups(o);
    if (rt) {
      auto graphics = o.GetComponents<Graphic>();
      bool any = false;
      for (Graphic* g : graphics) any = any || g->enabled();
      if (any) {
        Rect clip;
        for (size_t i = masks_.size(); i-- > 0;) clip = i + 1 == masks_.size() ? masks_[i] : RectMask2D::Narrow(clip, masks_[i]);
        painter_.SetClip(masks_.empty() ? nullptr : &clip);
        PaintPlace place{rt, box, Alpha()};
        for (Graphic* g : graphics) {
          if (g->enabled()) g->PaintAt(painter_, place);
        }
      }
    }
    if (o.transform().childCount() > 0) {
      bool masked = PushMask(o);
      for (Transform* child : o.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.activeSelf()) Visit(c, box);
      }
      if (masked) masks_.pop_back();
    }
    PopGroups();
  }

  UIPainter& painter_;
  std::vector<Rect> masks_;
  std::vector<float> alphas_;
  std::vector<size_t> levels_;
};

}  // namespace

void UISystem::Paint(UIPainter& painter) {
  Selectable* focus = focused_.Get();
  PaintWalk walk(painter);
  for (Canvas* c : canvases()) {
    walk.PaintCanvas(c->gameObject());
    painter.SetClip(nullptr);
    // The focus ring goes over its own canvas, so a dialog above still covers it.
    if (focus && focus->isActiveAndEnabled() && RootCanvasOf(*focus) == c) PaintFocusRing(painter, *focus);
  }
}

void UISystem::PaintFocusRing(UIPainter& painter, const Selectable& s) {
  auto* rt = s.GetComponent<RectTransform>();
  if (!rt) return;
  const float width = 4;  // canvas units
  Quad q = ScreenQuad(*rt, width * 1.5f);
  float radius = 0;
  if (auto* img = dynamic_cast<Image*>(s.targetGraphic.Get())) radius = img->cornerRadius;
  painter.StrokeRect(q, focusColor, width * q.unitScale, (radius + width * 1.5f) * q.unitScale);
}

bool IsPointerOverUI(const Scene& scene, Vec2 screen) {
  UISystem* ui = UISystem::Of(scene);
  return ui && ui->IsPointerOverUI(screen);
}

}  // namespace engine::ui
