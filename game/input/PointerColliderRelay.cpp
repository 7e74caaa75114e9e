/*
 * Turns the primary pointer's held state into at most one phase a frame and passes it, with a
 * world position, to the scene's 2D physics. The held state kept from the previous frame is what
 * tells a press from a drag and a drag from a release.
 */
#include "game/input/PointerColliderRelay.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "game/input/CameraManager.h"
#include "game/input/PointerOverUI.h"

namespace game {

REGISTER_COMPONENT(PointerColliderRelay)

PointerColliderRelay* PointerColliderRelay::Ensure(engine::Scene& scene) {
  if (auto* found = scene.FindObjectOfType<PointerColliderRelay>(true)) return found;
  return scene.CreateObject("PointerColliderRelay")->AddComponent<PointerColliderRelay>();
}

void PointerColliderRelay::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input) return;
  bool down = input->GetMouseButton(0) || input->touchDown(0);
  // The frame after a release still gets past this, because down_ holds the old state until it is
  // updated below; without that no Up would be sent.
  if (!down && !down_) return;
  engine::Vec2 p = PrimaryPointerPosition();
  CameraManager* cameras = CameraManager::Instance();
  engine::Vec3 w = cameras ? cameras->GetMouseWorldPosition(engine::Vec3(p.x, p.y, 0)) : engine::Vec3(p);
  // Held states false, true, true, false over four frames give nothing, Down, Drag, Up. down_ must
  // be read here before it is overwritten.
  engine::PointerPhase phase = !down_ ? engine::PointerPhase::Down : down ? engine::PointerPhase::Drag
                                                                          : engine::PointerPhase::Up;
  down_ = down;
  engine::Physics2D::Of(scene()).HandlePointer(engine::Vec2(w), phase);
}

}  // namespace game
