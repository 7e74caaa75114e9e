// The main menu: start, options and shop. While it is shown its backdrop is up and the world
// behind it is blurred.
#pragma once

#include "engine/core/Handle.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class PostProcessVolume;
struct DepthOfField;
}  // namespace engine

namespace game {

class MainMenuPanel : public UIPanel {
 public:
  engine::Handle<engine::GameObject> mainMenuBg;
  engine::Handle<engine::PostProcessVolume> volume;
  // The volume's depth of field, found by Init; none when its profile has none.
  engine::DepthOfField* depthOfField = nullptr;
  static void DeclareFields(engine::Fields<MainMenuPanel>& f);

  void Init() override;
  void Show() override;
  void Hide() override;

 protected:
  void OnButtonClicked(engine::ui::Button& b) override;

 private:
  void SetBackdrop(bool on);
};

}  // namespace game
