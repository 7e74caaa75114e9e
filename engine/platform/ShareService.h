// The phone's share sheet, reached the way its operating system is: an intent to send some
// text, wrapped in a chooser with a title, handed to the running activity.
//
// Forms: the desktop stand-in (copies the text to the clipboard and says so on screen) and a
// scripted one for tests. Reach the installed one with ShareService::Instance().
#pragma once

#include <map>
#include <string>

#include "engine/platform/Service.h"

namespace engine {

struct Intent {
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";

  std::string action;
  std::string type;
  std::map<std::string, std::string> extras;

  void SetAction(std::string a) { action = std::move(a); }
  void SetType(std::string t) { type = std::move(t); }
  void PutExtra(const std::string& key, std::string value) { extras[key] = std::move(value); }
  std::string Extra(const std::string& key) const {
    auto it = extras.find(key);
    return it == extras.end() ? std::string() : it->second;
  }

  struct Chooser;
  static Chooser CreateChooser(Intent target, std::string title);
};

struct Intent::Chooser {
  Intent target;
  std::string title;
};

inline Intent::Chooser Intent::CreateChooser(Intent target, std::string title) {
  return {std::move(target), std::move(title)};
}

class IShareService {
 public:
  virtual ~IShareService() = default;
  // What the app learns: nothing. The sheet opens, the user shares or not.
  virtual void StartActivity(const Intent::Chooser& chooser) = 0;
};

using ShareService = Service<IShareService>;

}  // namespace engine
