// Capabilities the selection controls look for on a selected object whose owners have not
// given them a home yet: flipping (blades, saws, belts, chairs, the scooter), aiming (weapons)
// and the fire trigger of a weapon. An object offers one by implementing it on a component of
// its own scene object.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class IFlippable {
 public:
  virtual ~IFlippable() = default;
  // Raised by Flip just before the object mirrors itself (a rider turns with its vehicle).
  engine::Event<> OnFlip;
  virtual void Flip() = 0;
};

class IRotatible {
 public:
  virtual ~IRotatible() = default;
  // Aims along the joystick's direction; a released stick sends nothing, so the aim stays.
  virtual void RotateTo(engine::Vec2 direction) = 0;
};

// The trigger side of a weapon: single shots per press, or held fire for automatic ones.
class IWeaponTrigger {
 public:
  virtual ~IWeaponTrigger() = default;
  virtual bool IsAutomatic() const = 0;
  virtual void ShootSingle() = 0;
  // Every frame while the fire button is held.
  virtual void StartShootContinous() = 0;
  virtual void StopShootContinous() = 0;
};

}  // namespace game
