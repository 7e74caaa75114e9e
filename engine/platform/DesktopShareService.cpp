/*
 * Copies the chooser's text to the SDL clipboard, then shows the outcome on a panel that closes
 * itself. The copy comes first because the notice's wording and colour depend on its result, and a
 * failed copy is logged even when no panel can be opened.
 */
#include "engine/platform/DesktopShareService.h"

#include <SDL.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/StandInPanel.h"
#include "engine/render/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

template <>
std::unique_ptr<IShareService> Service<IShareService>::MakeDesktop() {
  return std::make_unique<DesktopShareService>();
}

void DesktopShareService::StartActivity(const Intent::Chooser& chooser) {
  const std::string text = chooser.target.Extra(Intent::EXTRA_TEXT);
  // The clipboard is tried only when SDL's video subsystem is up, since SDL's clipboard belongs to
  // it.
  bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
  if (!copied) Log::Write(LogLevel::Warning, std::string("Could not copy the shared text: ") + SDL_GetError());
  StandInPanel* p = StandInPanel::Open("Stand-in share notice");
  if (!p) return;
  GameObject* card = p->Box(nullptr, "Notice", {0.5f, 0}, {0, 60}, {1200, 220}, palette::kPanel, 36,
                            palette::Hex(0x46556e));
  card->GetComponent<ui::Image>()->raycastTarget = false;
  p->Label(card, chooser.title + (copied ? ": copied to the clipboard" : ": the clipboard is not available"), 40,
           copied ? palette::kText : palette::kRed, {0.5f, 1}, {0, -24}, {1120, 60}, true);
  p->Label(card, text, 32, palette::kTextDim, {0.5f, 1}, {0, -92}, {1120, 110});
  // Held through a shared pointer so that copies of the callback count down the same time. With 4
  // seconds and steps of 0.5, the eighth update reaches 0 and closes the panel.
  auto left = std::make_shared<float>(kNoticeSeconds);
  Handle<StandInPanel> panel(p);
  p->onUpdate = [left, panel](float dt) {
    *left -= dt;
    if (*left <= 0) {
      if (StandInPanel* open = panel.Get()) open->Close();
    }
  };
}

}  // namespace engine
