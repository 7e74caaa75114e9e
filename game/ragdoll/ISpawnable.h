// What the spawn manager and the selection controls ask of anything the player can place,
// select and delete.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct SpawnableItemSO;

class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  virtual void Delete() = 0;
  virtual engine::GameObject* GetGameObject() = 0;
  // None for an object that was not placed from the menu.
  virtual SpawnableItemSO* GetItemSo() = 0;
  // What a tap should select instead of this object (the vehicle a ragdoll rides), or none.
  virtual ISpawnable* GetParentSpawnable() = 0;
  virtual void SetItemSo(SpawnableItemSO* so) = 0;
};

// A piece of a larger spawnable (a body part of its ragdoll, a wheel of its vehicle).
class ISpawnableSubpart {
 public:
  virtual ~ISpawnableSubpart() = default;
  virtual engine::GameObject* GetMainGameObject() = 0;
};

}  // namespace game
