/*
 * Carries out a grab across three pointer events. The press records the offset between object and
 * pointer and sets dragged, each drag puts the object at the pointer plus that offset, and the
 * release empties dragged. A refused press leaves dragged unset, so the drags after it move
 * nothing.
 */
#include "game/input/Draggable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "game/input/CameraManager.h"
#include "game/input/PointerColliderRelay.h"
#include "game/input/PointerOverUI.h"

namespace game {

REGISTER_COMPONENT(Draggable)

namespace {
// How far the grab's ray reaches; from a point, only what lies there counts.
constexpr float kGrabRayLength = 100;
}  // namespace

void Draggable::DeclareFields(engine::Fields<Draggable>& f) { f.Add("selectableMask", &Draggable::selectableMask); }

void Draggable::Awake() { PointerColliderRelay::Ensure(scene()); }

engine::Vec3 Draggable::PointerWorldPoint() const {
  engine::Vec2 p = PrimaryPointerPosition();
  CameraManager* cameras = CameraManager::Instance();
  return cameras ? cameras->GetMouseWorldPosition(engine::Vec3(p.x, p.y, 0)) : engine::Vec3(p);
}

void Draggable::OnMouseDown() {
  if (IsPointerOverUI(scene())) return;
  engine::Vec3 w = PointerWorldPoint();
  auto hit = engine::Physics2D::Of(scene()).Raycast(engine::Vec2(w), engine::Vec2{}, kGrabRayLength, selectableMask);
  if (!hit) return;
  engine::Vec3 own = transform().position();
  // Keeps the object from jumping to the pointer: at x 5, pressed at 4.5, the offset is 0.5, and a
  // pointer at 7 then puts it at 7.5.
  mousePositionOffset = engine::Vec3(own.x - w.x, own.y - w.y, 0);
  dragged = &gameObject();
  transform().SetPosition({w.x + mousePositionOffset.x, w.y + mousePositionOffset.y, own.z});
  OnPiked.Raise();
}

void Draggable::OnMouseDrag() {
  engine::GameObject* d = dragged.Get();
  if (!d) return;
  engine::Vec3 w = PointerWorldPoint();
  engine::Transform& t = d->transform();
  // Depth comes from the object itself, so dragging changes x and y only.
  t.SetPosition({w.x + mousePositionOffset.x, w.y + mousePositionOffset.y, t.position().z});
}

void Draggable::OnMouseUp() {
  dragged = nullptr;
  OnDropped.Raise();
}

}  // namespace game
