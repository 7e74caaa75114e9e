// The speargun: one arrow, shot by impulse along the barrel, then a reload of `shotRate`
// seconds. The loaded arrow shows on the gun until it is fired.
#pragma once

#include "engine/content/TemplateRef.h"
#include "game/weapons/OneShotReload.h"
#include "engine/core/Time.h"
#include "game/weapons/ProjectileWeapon.h"

namespace game {

class Speargun : public ProjectileWeapon {
 public:
  engine::Handle<engine::GameObject> arrowPlaceHolder;
  engine::TemplateRef arrowProjectilePf;
  OneShotReload reload;

  static void DeclareFields(engine::Fields<Speargun>& f);

  // Ignored while reloading.
  void ShootSingle() override;
  void Reload();

 protected:
  void Start() override { Reload(); }
  void Update() override {
    if (reload.Advance(time().deltaTime, shotRate)) Reload();
  }
};

}  // namespace game
