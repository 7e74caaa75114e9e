/*
 * Translates between key names and SDL scancodes through one table, built on first use and then
 * only read. Both directions search it from the front, so where a key has several names their
 * order decides which one KeyName returns.
 */
#include "engine/input/Keys.h"

#include <cctype>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A list rather than a map, because a key may appear under two names and the order carries
// meaning. Add an alias after the name that KeyName should give.
const std::vector<std::pair<std::string, SDL_Scancode>>& Table() {
  static const std::vector<std::pair<std::string, SDL_Scancode>> table = [] {
    std::vector<std::pair<std::string, SDL_Scancode>> t;
    // Relies on SDL numbering the letters A to Z without gaps.
    for (int i = 0; i < 26; ++i) {
      t.emplace_back(std::string(1, static_cast<char>('a' + i)), static_cast<SDL_Scancode>(SDL_SCANCODE_A + i));
    }
    // SDL numbers the digit row 1..9 then 0.
    for (int d = 0; d <= 9; ++d) {
      // Zero needs its own case, as it follows 9: d = 3 gives SDL_SCANCODE_1 + 2, the 3 key, but d
      // = 0 would give the code before 1.
      SDL_Scancode code = d == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + d - 1);
      // The long form goes in first, so KeyName answers "digit3" while KeyFromName accepts "3" as
      // well.
      t.emplace_back("digit" + std::to_string(d), code);
      t.emplace_back(std::to_string(d), code);
      // The keypad has the same order, with zero after nine.
      SDL_Scancode pad = d == 0 ? SDL_SCANCODE_KP_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + d - 1);
      t.emplace_back("numpad" + std::to_string(d), pad);
    }
    for (int f = 1; f <= 12; ++f) t.emplace_back("f" + std::to_string(f), static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + f - 1));
    const std::pair<const char*, SDL_Scancode> named[] = {
        {"space", SDL_SCANCODE_SPACE},          {"enter", SDL_SCANCODE_RETURN},
        {"tab", SDL_SCANCODE_TAB},              {"escape", SDL_SCANCODE_ESCAPE},
        {"backspace", SDL_SCANCODE_BACKSPACE},  {"delete", SDL_SCANCODE_DELETE},
        {"insert", SDL_SCANCODE_INSERT},        {"home", SDL_SCANCODE_HOME},
        {"end", SDL_SCANCODE_END},              {"pageUp", SDL_SCANCODE_PAGEUP},
        {"pageDown", SDL_SCANCODE_PAGEDOWN},    {"upArrow", SDL_SCANCODE_UP},
        {"downArrow", SDL_SCANCODE_DOWN},       {"leftArrow", SDL_SCANCODE_LEFT},
        {"rightArrow", SDL_SCANCODE_RIGHT},     {"leftShift", SDL_SCANCODE_LSHIFT},
        {"rightShift", SDL_SCANCODE_RSHIFT},    {"leftCtrl", SDL_SCANCODE_LCTRL},
        {"rightCtrl", SDL_SCANCODE_RCTRL},      {"leftAlt", SDL_SCANCODE_LALT},
        {"rightAlt", SDL_SCANCODE_RALT},        {"leftMeta", SDL_SCANCODE_LGUI},
        {"rightMeta", SDL_SCANCODE_RGUI},       {"capsLock", SDL_SCANCODE_CAPSLOCK},
        {"backquote", SDL_SCANCODE_GRAVE},      {"quote", SDL_SCANCODE_APOSTROPHE},
        {"semicolon", SDL_SCANCODE_SEMICOLON},  {"comma", SDL_SCANCODE_COMMA},
        {"period", SDL_SCANCODE_PERIOD},        {"slash", SDL_SCANCODE_SLASH},
        {"backslash", SDL_SCANCODE_BACKSLASH},  {"leftBracket", SDL_SCANCODE_LEFTBRACKET},
        {"rightBracket", SDL_SCANCODE_RIGHTBRACKET}, {"minus", SDL_SCANCODE_MINUS},
        {"equals", SDL_SCANCODE_EQUALS},        {"numpadEnter", SDL_SCANCODE_KP_ENTER},
        {"numpadPlus", SDL_SCANCODE_KP_PLUS},   {"numpadMinus", SDL_SCANCODE_KP_MINUS},
        {"numpadMultiply", SDL_SCANCODE_KP_MULTIPLY}, {"numpadDivide", SDL_SCANCODE_KP_DIVIDE},
        {"numpadPeriod", SDL_SCANCODE_KP_PERIOD},
    };
    for (auto& [name, code] : named) t.emplace_back(name, code);
    return t;
  }();
  return table;
}

// The casts matter: tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// Because case is ignored, any name KeyName returns, such as "upArrow", finds its key again.
std::optional<SDL_Scancode> KeyFromName(std::string_view name) {
  for (auto& [n, code] : Table()) {
    if (SameNoCase(n, name)) return code;
  }
  return std::nullopt;
}

std::string KeyName(SDL_Scancode key) {
  for (auto& [n, code] : Table()) {
    if (code == key) return n;  // the first name is the canonical one
  }
  return {};
}

}  // namespace engine
