// The base of every weapon: a placeable item the player aims with the joystick and fires with
// the fire button. It answers the spawn manager and the selection controls itself, turns to
// the stick's direction (flipping top to bottom when aimed left, so the gun is never upside
// down) and turns a held fire button into shots at `shotRate`.
#pragma once

#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ragdoll/ISpawnable.h"
#include "game/ui/SelectionCapabilities.h"

namespace game {

class Weapon : public engine::Component, public ISpawnable, public IRotatible, public IWeaponTrigger {
 public:
  bool isAutomatic = false;
  // Shots leave from the tip along the line from the barrel to it.
  engine::Handle<engine::GameObject> barrel;
  engine::Handle<engine::GameObject> barrelTip;
  engine::Handle<engine::GameObject> muzzleFlashPoint;
  float shotRate = 0.1f;  // seconds between held shots; the reload time of one-shot guns
  engine::AudioClipPtr deploySound;
  std::vector<engine::AudioClipPtr> shootSounds;
  float shootingTimer = 0;
  SpawnableItemSO* itemSo = nullptr;  // a content record

  static void DeclareFields(engine::Fields<Weapon>& f);

  // ISpawnable.
  void SetItemSo(SpawnableItemSO* so) override { itemSo = so; }
  SpawnableItemSO* GetItemSo() override { return itemSo; }
  engine::GameObject* GetGameObject() override { return &gameObject(); }
  ISpawnable* GetParentSpawnable() override { return nullptr; }
  // Clears the selection if this weapon is it, then destroys the weapon.
  void Delete() override;

  // A zero direction keeps the aim and the flip as they are.
  void RotateTo(engine::Vec2 direction) override;

  bool IsAutomatic() const override { return isAutomatic; }
  void ShootSingle() override {}
  // One frame of held fire: the first frame shoots at once, then every `shotRate`.
  void StartShootContinous() override;
  void StopShootContinous() override {}

  void Deploy();
  // Unit vector from the barrel to the tip; zero when either is missing or they coincide.
  engine::Vec3 GetBarelDirection() const;
  // Where shots start: the tip's world position (the weapon's own without a tip).
  engine::Vec3 MuzzlePosition() const;

 protected:
  // Reports a barrel and tip that cannot give a direction; the weapon then fires nothing.
  void Awake() override;
  // The Euler angles a shot's object gets: the template's own, turned about z to the barrel.
  static engine::Vec3 AlongBarrel(engine::Vec3 euler, engine::Vec3 barrelDirection);
};

}  // namespace game
