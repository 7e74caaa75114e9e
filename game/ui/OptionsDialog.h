// Options: effects and music volume, applied while dragged and stored on release, and the
// privacy-policy page.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/DismissibleDialog.h"

namespace game {

class SliderExtended;

class OptionsDialog : public DismissibleDialog {
 public:
  engine::Handle<SliderExtended> sfxSlider;
  engine::Handle<SliderExtended> musicSlider;
  static void DeclareFields(engine::Fields<OptionsDialog>& f);

  void Init() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnButtonClicked(engine::ui::Button& b) override;

 private:
  void MusicValueChanged();
  void SfxValueChanged();
  void MusicSlider_OnSliderReleased();
  void SfxSlider_OnSliderReleased();
};

}  // namespace game
