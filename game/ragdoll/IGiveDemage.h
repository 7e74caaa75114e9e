// Something whose touch hurts a body part: either a fixed amount, or the impulse of the hit.
#pragma once

namespace game {

class IGiveDemage {
 public:
  virtual ~IGiveDemage() = default;
  virtual bool IsFixed() const = 0;
  virtual float MaxDemageAmount() = 0;
  // Told before the damage is read; a projectile removes itself here.
  virtual void DemageGivent() = 0;
};

}  // namespace game
