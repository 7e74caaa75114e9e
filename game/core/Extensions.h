// Vector, angle and colour helpers. Angles are in degrees.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

struct Extensions {
  // A copy with each given component replaced.
  static engine::Vec3 With(engine::Vec3 original, std::optional<float> x = {}, std::optional<float> y = {},
                           std::optional<float> z = {});

  // Unit vector from source to target; zero when they are 1e-5 or less apart.
  static engine::Vec3 DirectionTo(engine::Vec3 source, engine::Vec3 target);
  static engine::Vec2 DirectionTo(engine::Vec2 source, engine::Vec2 target);
  static engine::Vec3 DirectionTo(const engine::Transform& source, const engine::Transform& target);

  // The angle of the vector's x and y in [0, 360).
  static float GetXYAngle(engine::Vec3 direction);
  static float GetAngle(engine::Vec2 direction);

  // Euler angles turned about z to face `direction`, plus `offset`; unchanged without an offset.
  static engine::Vec3 WithZAngleOf(engine::Vec3 original, engine::Vec3 direction,
                                   std::optional<float> offset = {});

  // A random unit vector from the game's random source; `source` is not used.
  static engine::Vec2 RandomDirection(engine::Vec2 source);

  // "#RRGGBBAA", uppercase.
  static std::string ToHex(engine::Color color);
};

}  // namespace game
