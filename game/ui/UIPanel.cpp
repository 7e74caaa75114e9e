/*
 * Gathers the buttons below a panel when it wakes, hooks their clicks while it is enabled, and
 * turns enter and exit requests into animator triggers. Control comes back from the clips through
 * names registered in the constructor, and the timed exits use the same route. `exiting_` is
 * raised by an exit request and cleared by an enter request, by enabling and by the end of the
 * exit clip.
 */
#include "game/ui/UIPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"

namespace game {

REGISTER_COMPONENT(UIPanel)

void UIPanel::DeclareFields(engine::Fields<UIPanel>& f) { f.Add("animator", &UIPanel::animator); }

UIPanel::UIPanel() {
  // The content's clips call these by name.
  RegisterInvokable("OnEnterAnimationStarted", [this] { OnEnterAnimationStarted(); });
  RegisterInvokable("OnExitAnimationStarted", [this] { OnExitAnimationStarted(); });
  RegisterInvokable("OnEnterAnimationFinished", [this] { OnEnterAnimationFinished(); });
  // The flag is cleared here and not in the virtual callback, so an override that doesn't call the
  // base still ends the exit. It goes first, so the callback already sees `isExiting()` as false.
  RegisterInvokable("OnExitAnimationFinished", [this] {
    exiting_ = false;
    OnExitAnimationFinished();
  });
  RegisterInvokable("StartExitTransition", [this] { StartExitTransition(); });
}

void UIPanel::Awake() {
  // An animator set in the content wins over the one on the panel's own object.
  if (!animator) animator = GetComponent<engine::ui::Animator>();
  for (engine::ui::Button* b : GetComponentsInChildren<engine::ui::Button>(true)) buttons.emplace_back(b);
}

void UIPanel::OnEnable() {
  // A panel hidden halfway through its exit comes back as not exiting.
  exiting_ = false;
  for (auto& h : buttons) {
    engine::ui::Button* b = h.Get();
    if (!b) continue;
    // The listener keeps a handle, not the raw pointer, and resolves it at click time.
    // `AcceptsClicks` is also asked per click, so a changed answer needs no new hookup.
    engine::Handle<engine::ui::Button> handle = h;
    b->onClick.AddListener(
        [this, handle] {
          if (engine::ui::Button* clicked = handle.Get(); clicked && AcceptsClicks()) OnButtonClicked(*clicked);
        },
        this);
  }
}

void UIPanel::OnDisable() {
  // Every run-time listener goes, also those added by components below the panel: they
  // add theirs again in their own enable. The content's bindings stay.
  for (auto& h : buttons) {
    if (engine::ui::Button* b = h.Get()) b->onClick.RemoveAllListeners();
  }
}

void UIPanel::OnButtonClicked(engine::ui::Button&) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
}

void UIPanel::Show() { gameObject().SetActive(true); }
void UIPanel::Hide() { gameObject().SetActive(false); }

void UIPanel::SetTrigger(const char* name) {
  if (engine::ui::Animator* a = animator.Get()) a->SetTrigger(name);
}

void UIPanel::StartEnterTransition() {
  exiting_ = false;
  SetTrigger(ENTER);
}

void UIPanel::StartExitTransition() {
  exiting_ = true;
  SetTrigger(EXIT);
}

void UIPanel::EnterForDurationAndExit(float duration) {
  StartEnterTransition();
  // The name must match the one registered in the constructor.
  Invoke("StartExitTransition", duration);
}

void UIPanel::ShowForDurationAndHide(float duration) {
  Show();
  Invoke("StartExitTransition", duration);
}

}  // namespace game
