/*
 * Locates the primary pointer and tells whether it lies over the interface, with one override for
 * the whole process that wins over the interface toolkit while it is set.
 */
#include "game/input/PointerOverUI.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UISystem.h"

namespace game {

namespace {
std::optional<bool> fixedAnswer;
}

engine::Vec2 PrimaryPointerPosition() {
  engine::InputSystem* input = engine::InputSystem::Current();
  if (!input) return {};
  return input->touchDown(0) ? input->touchPosition(0) : input->mousePosition();
}

bool IsPointerOverUI(const engine::Scene& scene) { return IsPointerOverUI(scene, PrimaryPointerPosition()); }

bool IsPointerOverUI(const engine::Scene& scene, engine::Vec2 screen) {
  // Tests whether an answer is held, not what it is, so a fixed false also skips the toolkit.
  if (fixedAnswer) return *fixedAnswer;
  return engine::ui::IsPointerOverUI(scene, screen);
}

void SetPointerOverUIForTests(std::optional<bool> over) { fixedAnswer = over; }

}  // namespace game
