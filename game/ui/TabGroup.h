// The spawn menu's row of group tabs, made once from the groups; at most one is open.
#pragma once

#include <vector>

#include "engine/content/RecordRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/ContentRecords.h"

namespace game {

class SelectableTabButton;

class TabGroup : public engine::Component {
 public:
  // After a click that leaves a tab open, with that tab's group.
  engine::Event<SpawnableGroupSO*> OnGroupSelected;
  // After a click that leaves every tab closed.
  engine::Event<> OnAllDeselected;
  engine::Handle<engine::GameObject> container;
  engine::TemplateRef tabButtonPf;
  std::vector<engine::RecordRef<SpawnableGroupSO>> groups;
  std::vector<engine::Handle<SelectableTabButton>> tabs;
  static void DeclareFields(engine::Fields<TabGroup>& f);

  void Stb_OnSelected(SpawnableGroupSO* so);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
