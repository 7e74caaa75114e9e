#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

void LayoutSubtree(GameObject& o) {
  if (!o.activeInHierarchy()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) rt->ApplyLayout(false);
  if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
  for (Transform* child : o.transform().children()) LayoutSubtree(child->gameObject());
}

}  // namespace

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  if (UISystem* ui = UISystem::Of(scene())) screenSize_ = ui->screenSize();
  ApplyScale();
}

void Canvas::OnEnable() {
  if (UISystem* ui = UISystem::Of(scene())) {
    ui->Register(*this);
    SetScreenSize(ui->screenSize());
  }
}

void Canvas::OnDisable() {
  if (UISystem* ui = UISystem::Of(scene())) ui->Unregister(*this);
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

Vec2 Canvas::size() const { return screenSize_ / scaleFactor_; }

void Canvas::SetScreenSize(Vec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;
  screenSize_ = pixels;
  ApplyScale();
}

void Canvas::ApplyScale() {
  if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    scaleFactor_ = std::min(screenSize_.x / referenceResolution.x, screenSize_.y / referenceResolution.y);
  }
  if (!(scaleFactor_ > 0)) scaleFactor_ = 1;
  if (!isRootCanvas()) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = size();
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalEulerAngles({0, 0, 0});
  transform().SetLocalScale({scaleFactor_, scaleFactor_, 1});
  RebuildLayout();
}

void Canvas::RebuildLayout() { LayoutSubtree(gameObject()); }

}  // namespace engine::ui
