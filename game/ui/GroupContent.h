// The spawn menu's grid: the items of the open group, at most one of them chosen.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/ContentRecords.h"

namespace game {

class SpawnableButton;
class TabGroup;

class GroupContent : public engine::Component {
 public:
  engine::Handle<TabGroup> tabGroup;
  engine::TemplateRef spawnableButtonPf;
  engine::Handle<engine::GameObject> container;
  SpawnableGroupSO* currentGroupSo = nullptr;  // a content record; kept when the grid empties
  std::vector<engine::Handle<SpawnableButton>> buttons;
  static void DeclareFields(engine::Fields<GroupContent>& f);

  void TabGroup_OnGroupSelected(SpawnableGroupSO* so);
  void TabGroup_OnAllDeselected();
  void Sb_OnItemSelected(SpawnableItemSO* so);
  // Empties the grid, and with it the chosen item and the selection.
  void ClealContainer();
  void PopulateSpawnableItems(const std::vector<engine::RecordRef<SpawnableItemSO>>& spawnables);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
