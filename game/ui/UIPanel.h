// The base of every screen and dialog: wires each button beneath it to one click handler
// (the click sound first), and drives its enter and exit animations through two triggers.
//
// The content's animator plays the enter clip when the panel is shown and on "ENTER", the
// exit clip on "EXIT", and calls the four animation callbacks by name at each clip's start
// and end; the exit's end hides the panel.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Animator;
class Button;
}  // namespace engine::ui

namespace game {

class UIPanel : public engine::Component {
 public:
  static constexpr const char* ENTER = "ENTER";
  static constexpr const char* EXIT = "EXIT";

  engine::Handle<engine::ui::Animator> animator;
  static void DeclareFields(engine::Fields<UIPanel>& f);

  UIPanel();

  // Once for each panel, from UIManager::Init.
  virtual void Init() {}
  virtual void Show();
  virtual void Hide();

  virtual void OnEnterAnimationStarted() {}
  virtual void OnExitAnimationStarted() {}
  virtual void OnEnterAnimationFinished() {}
  virtual void OnExitAnimationFinished() { Hide(); }

  void StartEnterTransition();
  void StartExitTransition();
  // "ENTER" now, "EXIT" after `duration` seconds.
  void EnterForDurationAndExit(float duration);
  // Shown now, "EXIT" after `duration` seconds; the exit's end hides it.
  void ShowForDurationAndHide(float duration);

  // Whether an exit started since the panel was last shown or entered, and has not ended.
  bool isExiting() const { return exiting_; }
  const std::vector<engine::Handle<engine::ui::Button>>& collectedButtons() const { return buttons; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // A click of one of the collected buttons; overrides run this first (the click sound).
  virtual void OnButtonClicked(engine::ui::Button& b);
  // Whether clicks reach OnButtonClicked at all right now.
  virtual bool AcceptsClicks() const { return true; }

  void StartEnterAnimation() { StartEnterTransition(); }
  void StartExitAnimation() { StartExitTransition(); }

  // Collected once, when the panel is created: the panel's own object and everything below,
  // inactive ones included, parents before children.
  std::vector<engine::Handle<engine::ui::Button>> buttons;

 private:
  void SetTrigger(const char* name);
  bool exiting_ = false;
};

}  // namespace game
