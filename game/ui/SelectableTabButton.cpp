/*
 * Runs one tab that opens and closes on clicks, swapping its frame sprite and telling listeners
 * which group it stands for.
 */
#include "game/ui/SelectableTabButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ContentRecords.h"

namespace game {

REGISTER_COMPONENT(SelectableTabButton)

void SelectableTabButton::DeclareFields(engine::Fields<SelectableTabButton>& f) {
  f.Add("icon", &SelectableTabButton::icon)
      .Add("button", &SelectableTabButton::button)
      .Add("frame", &SelectableTabButton::frame)
      .Add("selected", &SelectableTabButton::selected);
}

void SelectableTabButton::Awake() {
  // Keeps the frame's own sprite as the closed look, before UpdateVisuals can replace it.
  if (auto* f = frame.Get()) normal = f->sprite;
}

void SelectableTabButton::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener([this] { OnButtonClicked(); }, this);
}

void SelectableTabButton::OnDisable() {
  if (auto* b = button.Get()) b->onClick.RemoveListeners(this);
}

void SelectableTabButton::SetSpawnableGroupSO(SpawnableGroupSO* so) {
  spawnableGroupSO = so;
  // A null record leaves the old icon in place, though later clicks then raise null.
  if (auto* i = icon.Get(); i && so) i->sprite = so->icon;
}

void SelectableTabButton::Deselect() {
  if (!isSelected) return;
  isSelected = false;
  UpdateVisuals();
}

void SelectableTabButton::UpdateVisuals() {
  if (auto* f = frame.Get()) f->sprite = isSelected ? selected : normal;
}

void SelectableTabButton::OnButtonClicked() {
  isSelected = !isSelected;
  // The flip comes first so listeners can read the new isSelected. Drawing comes last, so if a
  // listener calls Deselect, the frame still ends up matching the state.
  OnSelected.Raise(spawnableGroupSO);
  UpdateVisuals();
}

}  // namespace game
