/*
 * Fills a container with one button for each item of the selected tab group and passes the chosen
 * item to the spawn manager. Tab events lead to building or clearing the buttons; a button's own
 * event leads to Sb_OnItemSelected, which keeps at most one choice. Clearing the buttons also
 * clears the item to spawn.
 */
#include "game/ui/GroupContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "game/level/SpawnManager.h"
#include "game/ui/SpawnableButton.h"
#include "game/ui/TabGroup.h"

namespace game {

REGISTER_COMPONENT(GroupContent)

void GroupContent::DeclareFields(engine::Fields<GroupContent>& f) {
  f.Add("tabGroup", &GroupContent::tabGroup)
      .Add("spawnableButtonPf", &GroupContent::spawnableButtonPf)
      .Add("container", &GroupContent::container);
}

void GroupContent::OnEnable() {
  // Removes children already in the container, such as buttons left from the last time this was
  // enabled, as OnDisable does not clear them.
  if (engine::GameObject* c = container.Get(); c && c->transform().childCount() > 0) ClealContainer();
  if (TabGroup* tabs = tabGroup.Get()) {
    tabs->OnGroupSelected.Add([this](SpawnableGroupSO* so) { TabGroup_OnGroupSelected(so); }, this);
    tabs->OnAllDeselected.Add([this] { TabGroup_OnAllDeselected(); }, this);
  }
}

void GroupContent::OnDisable() {
  // Without this removal, enabling again would add the handlers twice and each selection would
  // build its buttons twice.
  if (TabGroup* tabs = tabGroup.Get()) {
    tabs->OnGroupSelected.RemoveAll(this);
    tabs->OnAllDeselected.RemoveAll(this);
  }
}

void GroupContent::TabGroup_OnGroupSelected(SpawnableGroupSO* so) {
  // Only a change of group clears here; for the first group there is nothing of ours to remove.
  if (currentGroupSo && currentGroupSo != so) ClealContainer();
  currentGroupSo = so;
  if (so) PopulateSpawnableItems(so->spawnables);
}

void GroupContent::TabGroup_OnAllDeselected() { ClealContainer(); }

void GroupContent::PopulateSpawnableItems(const std::vector<engine::RecordRef<SpawnableItemSO>>& spawnables) {
  engine::Transform* parent = container ? &container->transform() : &transform();
  for (const auto& item : spawnables) {
    engine::GameObject* o = spawnableButtonPf.Instantiate(parent);
    auto* b = o ? o->GetComponent<SpawnableButton>() : nullptr;
    // An item whose button could not be made is skipped, and the rest still appear.
    if (!b) continue;
    b->SetSpawnableItemSO(item.Get());
    b->OnItemSelected.Add([this](SpawnableItemSO* so) { Sb_OnItemSelected(so); }, this);
    buttons.emplace_back(b);
  }
}

void GroupContent::ClealContainer() {
  for (auto& h : buttons) {
    if (SpawnableButton* b = h.Get()) b->OnItemSelected.RemoveAll(this);
  }
  buttons.clear();
  // Otherwise an item could stay chosen with no button left to show or undo it.
  if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearItemToSpawnSo();
  if (engine::GameObject* c = container.Get()) {
    for (engine::Transform* child : c->transform().children()) engine::Destroy(&child->gameObject());
  }
}

void GroupContent::Sb_OnItemSelected(SpawnableItemSO* so) {
  bool anyChosen = false;
  for (auto& h : buttons) {
    SpawnableButton* b = h.Get();
    if (!b) continue;
    if (b->spawnableItemSO != so) b->Deselect();
    // Read after the others are deselected, so it is true only if a button for this item is still
    // selected; if the event came from switching that button off, nothing is chosen and the item
    // to spawn is cleared.
    anyChosen = anyChosen || b->isSelected;
  }
  SpawnManager* spawn = SpawnManager::Instance();
  if (!spawn) return;
  if (anyChosen) {
    spawn->SetItemToSpawnSo(so);
  } else {
    spawn->ClearItemToSpawnSo();
  }
}

}  // namespace game
