/*
 * Binds one level definition to an entry's label and picture, and starts that level when the
 * button is clicked. SetLevelDefinition stores the record that OnLevelSelected later hands to
 * UIManager; until it has run, a click passes null.
 */
#include "game/ui/LevelSelector.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentRecords.h"
#include "game/core/SoundManager.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(LevelSelector)

void LevelSelector::DeclareFields(engine::Fields<LevelSelector>& f) {
  f.Add("button", &LevelSelector::button).Add("icon", &LevelSelector::icon).Add("levelNameText", &LevelSelector::levelNameText);
}

// Null clears the stored level but leaves the name and picture as they were. A level without a
// thumbnail keeps the sprite the icon already has.
void LevelSelector::SetLevelDefinition(LevelDefinition* level) {
  ld = level;
  if (!ld) return;
  if (auto* t = levelNameText.Get()) t->SetText(ld->levelName);
  if (auto* i = icon.Get(); i && ld->thumbnail) i->sprite = ld->thumbnail;
}

void LevelSelector::OnEnable() {
  if (auto* b = button.Get()) b->onClick.AddListener([this] { OnLevelSelected(); }, this);
}

void LevelSelector::OnDisable() {
  // Removes only the listeners added under this entry as owner, matching the AddListener call in
  // OnEnable.
  if (auto* b = button.Get()) b->onClick.RemoveListeners(this);
}

void LevelSelector::OnLevelSelected() {
  // The entry is made at run time, after its screen collected its buttons: this is the only
  // click sound it gets.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
  if (UIManager* ui = UIManager::Instance()) ui->TransitionToLevel(ld);
  engine::Analytics::Instance().LogEvent(engine::analytics::kEventLevelStart, engine::analytics::kParameterCharacter,
                                         ld ? ld->levelName : std::string());
}

}  // namespace game
