// What a breaking object leaves: its death effect and its debris, created under the spawn
// container so they outlive it.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// Health loss of the breakable kinds: nothing at 0; else less by `amount`, never below 0.
// True when this loss brought it to 0, so the caller breaks once.
bool LoseHealth(float& health, float amount);

// The spawn container's transform; nullptr (the scene's root) when there is no spawn manager.
engine::Transform* SpawnContainerOf();

// A new instance of `pf` under the spawn container at the world point `at`; nullptr without one.
engine::GameObject* SpawnEffectAt(const engine::TemplateRef& pf, engine::Vec3 at);

// Creates each piece, in order, under the spawn container where it sat in the whole: a piece
// template's own position and turn are read as offsets within `whole`, so the pieces lie
// where they were rather than on one spot. Each piece is activated and, if it has a body,
// given a random torque within ±`torque` and an upward impulse of `upward`.
void SpawnDebris(const std::vector<engine::TemplateRef>& parts, const engine::Transform& whole, float torque,
                 float upward);

}  // namespace game
