// The state of a gun that fires once and then reloads: shooting from a shot until
// `reloadTimer` has counted up to the gun's reload time.
#pragma once

namespace game {

struct OneShotReload {
  float reloadTimer = 0;
  bool isShooting = false;

  // One frame of reloading; true on the frame the reload completes.
  bool Advance(float deltaTime, float reloadTime) {
    if (!isShooting) return false;
    reloadTimer += deltaTime;
    if (reloadTimer < reloadTime) return false;
    reloadTimer = 0;
    return true;
  }
};

}  // namespace game
