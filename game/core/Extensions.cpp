/*
 * Stateless helpers for vectors, angles and colours, except that RandomDirection draws from the
 * engine's shared generator. Directions come out with length one, or as the zero vector when the
 * two points nearly coincide. Angles are in degrees, counter-clockwise from the positive x axis.
 */
#include "game/core/Extensions.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"

namespace game {

namespace {
// At or below this length DirectionTo returns zero instead of dividing by a vanishing number.
constexpr float kMinLength = 1e-5f;

// atan2 yields -180 to 180, so negative results gain a full turn: (0, -1) gives -90, returned as
// 270.
float AngleOf(float x, float y) {
  float a = std::atan2(y, x) * engine::kRad2Deg;
  return a < 0 ? a + 360.0f : a;
}
}  // namespace

// An axis passed as 0 is still replaced; only an absent one keeps its original value.
engine::Vec3 Extensions::With(engine::Vec3 original, std::optional<float> x, std::optional<float> y,
                              std::optional<float> z) {
  return {x.value_or(original.x), y.value_or(original.y), z.value_or(original.z)};
}

engine::Vec3 Extensions::DirectionTo(engine::Vec3 source, engine::Vec3 target) {
  engine::Vec3 d = target - source;
  float length = d.Length();
  return length <= kMinLength ? engine::Vec3{} : d / length;
}

engine::Vec2 Extensions::DirectionTo(engine::Vec2 source, engine::Vec2 target) {
  engine::Vec2 d = target - source;
  float length = d.Length();
  return length <= kMinLength ? engine::Vec2{} : d / length;
}

engine::Vec3 Extensions::DirectionTo(const engine::Transform& source, const engine::Transform& target) {
  return DirectionTo(source.position(), target.position());
}

float Extensions::GetXYAngle(engine::Vec3 direction) { return AngleOf(direction.x, direction.y); }

float Extensions::GetAngle(engine::Vec2 direction) { return AngleOf(direction.x, direction.y); }

// Without an offset even z stays as it was. The sum is not wrapped: 270 with an offset of 100
// gives 370.
engine::Vec3 Extensions::WithZAngleOf(engine::Vec3 original, engine::Vec3 direction, std::optional<float> offset) {
  if (!offset) return original;
  return {original.x, original.y, AngleOf(direction.x, direction.y) + *offset};
}

// The argument is not read.
engine::Vec2 Extensions::RandomDirection(engine::Vec2) {
  engine::Random& random = engine::Random::Global();
  float x = random.Range(-1.0f, 1.0f);  // x before y, so a seed gives the same direction
  float y = random.Range(-1.0f, 1.0f);
  return DirectionTo(engine::Vec2{}, engine::Vec2{x, y});
}

std::string Extensions::ToHex(engine::Color color) {
  using engine::Color;
  // Room for '#', eight digits and the closing NUL; opaque red becomes #FF0000FF.
  char hex[10];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", Color::ToByte(color.r), Color::ToByte(color.g),
                Color::ToByte(color.b), Color::ToByte(color.a));
  return hex;
}

}  // namespace game
