/*
 * Builds the tabs from the groups and turns their separate selection events into one event for the
 * whole row. A tab's OnSelected leads to Stb_OnSelected, which closes the other tabs before it
 * reports. The tabs survive disabling; their subscriptions do not.
 */
#include "game/ui/TabGroup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ui/SelectableTabButton.h"

namespace game {

REGISTER_COMPONENT(TabGroup)

void TabGroup::DeclareFields(engine::Fields<TabGroup>& f) {
  f.Add("container", &TabGroup::container).Add("tabButtonPf", &TabGroup::tabButtonPf).Add("groups", &TabGroup::groups);
}

void TabGroup::OnEnable() {
  if (tabs.empty()) {
    engine::Transform* parent = container ? &container->transform() : &transform();
    for (auto& group : groups) {
      engine::GameObject* o = tabButtonPf.Instantiate(parent);
      auto* tab = o ? o->GetComponent<SelectableTabButton>() : nullptr;
      // A group whose tab could not be made is skipped, so positions in tabs need not match those
      // in groups.
      if (!tab) continue;
      tab->SetSpawnableGroupSO(group.Get());
      tabs.emplace_back(tab);
    }
  }
  for (auto& h : tabs) {
    if (auto* tab = h.Get()) tab->OnSelected.Add([this](SpawnableGroupSO* so) { Stb_OnSelected(so); }, this);
  }
}

void TabGroup::OnDisable() {
  for (auto& h : tabs) {
    auto* tab = h.Get();
    if (!tab) continue;
    tab->Deselect();
    tab->OnSelected.RemoveAll(this);
  }
}

void TabGroup::Stb_OnSelected(SpawnableGroupSO* so) {
  bool anySelected = false;
  for (auto& h : tabs) {
    auto* tab = h.Get();
    if (!tab) continue;
    // If A is open when B reports itself selected, A is closed here and anySelected then comes
    // from B alone.
    if (tab->spawnableGroupSO != so && tab->isSelected) tab->Deselect();
    anySelected = anySelected || tab->isSelected;
  }
  if (anySelected) {
    OnGroupSelected.Raise(so);
  } else {
    OnAllDeselected.Raise();
  }
}

}  // namespace game
