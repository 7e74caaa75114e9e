// The share sheet's desktop stand-in: the text to share goes to the clipboard, and a notice
// at the bottom of the window says so (or that the clipboard could not take it). No program
// is started and nothing is sent.
#pragma once

#include "engine/platform/ShareService.h"

namespace engine {

class DesktopShareService : public IShareService {
 public:
  static constexpr float kNoticeSeconds = 4;
  void StartActivity(const Intent::Chooser& chooser) override;
};

}  // namespace engine
