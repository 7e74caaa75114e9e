// Slides the spawn menu open and closed through the animator's "IsClosed".
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Animator;
class Button;
}  // namespace engine::ui

namespace game {

class SideMenu : public engine::Component {
 public:
  static constexpr const char* OPEN_CLOSE_PARAM = "IsClosed";

  engine::Handle<engine::ui::Button> toggleButton;
  engine::Handle<engine::ui::Animator> animator;
  static void DeclareFields(engine::Fields<SideMenu>& f) {
    f.Add("toggleButton", &SideMenu::toggleButton).Add("animator", &SideMenu::animator);
  }

  void OnMenuToggle();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
