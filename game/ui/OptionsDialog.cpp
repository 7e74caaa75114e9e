/*
 * Connects the two volume sliders to MusicManager and SoundManager. Init copies the managers'
 * volumes into the sliders; while the dialog is enabled, each value change goes straight to the
 * manager, and a release makes the manager save. All slider access goes through SliderOf, which
 * copes with sliders that are not set up yet.
 */
#include "game/ui/OptionsDialog.h"

#include "GameSettings.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/WebOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdsManager.h"
#include "game/core/MusicManager.h"
#include "game/core/SoundManager.h"
#include "game/ui/SliderExtended.h"

namespace game {

REGISTER_COMPONENT(OptionsDialog)

void OptionsDialog::DeclareFields(engine::Fields<OptionsDialog>& f) {
  f.Inherit<DismissibleDialog>().Add("sfxSlider", &OptionsDialog::sfxSlider).Add("musicSlider", &OptionsDialog::musicSlider);
}

namespace {
// The dialog may be set up before its sliders were ever shown, so before they looked up
// their own slider.
engine::ui::Slider* SliderOf(const engine::Handle<SliderExtended>& h) {
  SliderExtended* s = h.Get();
  if (!s) return nullptr;
  // Stored in the component's own field, so later calls find it without another lookup. It can
  // still be empty if the object has no Slider, which is why callers check the result.
  if (!s->slider) s->slider = s->GetComponent<engine::ui::Slider>();
  return s->slider.Get();
}
}  // namespace

void OptionsDialog::Init() {
  DismissibleDialog::Init();
  // No listener is attached yet, so this changes no volume.
  if (auto* s = SliderOf(musicSlider); s && MusicManager::Instance()) s->SetValue(MusicManager::Instance()->GetVolume());
  if (auto* s = SliderOf(sfxSlider); s && SoundManager::Instance()) s->SetValue(SoundManager::Instance()->GetVolume());
}

void OptionsDialog::OnEnable() {
  DismissibleDialog::OnEnable();
  if (auto* s = SliderOf(musicSlider)) s->onValueChanged.AddListener([this](float) { MusicValueChanged(); }, this);
  // Saving hangs on the release and not on the value change, because one drag can raise many value
  // changes and each would otherwise write to storage.
  if (auto* m = musicSlider.Get()) m->OnSliderReleased.Add([this] { MusicSlider_OnSliderReleased(); }, this);
  if (auto* s = SliderOf(sfxSlider)) s->onValueChanged.AddListener([this](float) { SfxValueChanged(); }, this);
  if (auto* m = sfxSlider.Get()) m->OnSliderReleased.Add([this] { SfxSlider_OnSliderReleased(); }, this);
}

void OptionsDialog::OnDisable() {
  DismissibleDialog::OnDisable();
  if (auto* s = SliderOf(musicSlider)) s->onValueChanged.RemoveAllListeners();
  if (auto* m = musicSlider.Get()) m->OnSliderReleased.RemoveAll(this);
  if (auto* s = SliderOf(sfxSlider)) s->onValueChanged.RemoveAllListeners();
  if (auto* m = sfxSlider.Get()) m->OnSliderReleased.RemoveAll(this);
}

// The listener drops the value it is given, and the current one is read back from the slider here.
// Without a manager the slider moves but nothing follows it.
void OptionsDialog::MusicValueChanged() {
  if (auto* s = SliderOf(musicSlider); s && MusicManager::Instance()) MusicManager::Instance()->ChangeVolume(s->value());
}

void OptionsDialog::SfxValueChanged() {
  if (auto* s = SliderOf(sfxSlider); s && SoundManager::Instance()) SoundManager::Instance()->ChangeVolume(s->value());
}

void OptionsDialog::MusicSlider_OnSliderReleased() {
  // No volume is passed: the value changes during the drag have already given it to the manager.
  if (MusicManager* music = MusicManager::Instance()) music->SaveCurrentMusicVolume();
}

void OptionsDialog::SfxSlider_OnSliderReleased() {
  if (SoundManager* sound = SoundManager::Instance()) sound->SaveCurrentSfxVolume();
}

void OptionsDialog::OnButtonClicked(engine::ui::Button& b) {
  DismissibleDialog::OnButtonClicked(b);
  const std::string& name = b.gameObject().name();
  if (name == "PrivacyButton") {
    // The page address comes from the game's settings header, not from the dialog's content.
    engine::OpenWebPage(settings::kPrivacyUrl);
  } else if (name == kDismissButton) {
    // Counterpart of MainMenuPanel, which hides the banner when it opens this dialog.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  }
}

}  // namespace game
