// The base of every placeable item that is not a ragdoll or a weapon: it holds the item's
// definition and answers the spawn manager and the selection controls.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/content/RecordRef.h"
#include "engine/core/Component.h"
#include "game/core/ContentRecords.h"
#include "game/ragdoll/ISpawnable.h"

namespace game {

class SpawnableObject : public engine::Component, public ISpawnable {
 public:
  // Shared with every object placed from the same menu item; empty for level objects.
  engine::RecordRef<SpawnableItemSO> itemSo;

  static void DeclareFields(engine::Fields<SpawnableObject>& f) { f.Add("itemSo", &SpawnableObject::itemSo); }

  // Clears the selection if this is it, then destroys the object with its children.
  void Delete() override;
  engine::GameObject* GetGameObject() override { return &gameObject(); }
  SpawnableItemSO* GetItemSo() override { return itemSo.Get(); }
  ISpawnable* GetParentSpawnable() override { return nullptr; }
  void SetItemSo(SpawnableItemSO* so) override { itemSo = engine::RecordRef<SpawnableItemSO>({}, so); }
};

}  // namespace game
