/*
 * Checks an address before anything is started, then hands it to the test opener if one is set,
 * otherwise to SDL. Refusals and SDL failures are logged and return false; a test opener's result
 * is returned as it is.
 */
#include "engine/platform/WebOpener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::function<bool(const std::string&)>& TestOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableWebAddress(std::string_view url) {
  size_t rest;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  for (unsigned char c : url) {
    // Refuses blanks, control characters and DEL anywhere in the address; bytes above 0x7f pass.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  // A host must follow the scheme.
  size_t hostEnd = url.find_first_of("/?#", rest);
  std::string_view host = url.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest);
  size_t at = host.rfind('@');
  if (at != std::string_view::npos) host = host.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

bool OpenWebPage(const std::string& url) {
  if (!IsOpenableWebAddress(url)) {
    Log::Write(LogLevel::Warning, "Refused to open \"" + url + "\": only http and https pages are opened");
    return false;
  }
  if (TestOpener()) return TestOpener()(url);
  // SDL starts xdg-open (or the platform's equivalent) with the address as its argument.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Write(LogLevel::Warning, "Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SetWebOpenerForTests(std::function<bool(const std::string&)> opener) {
  TestOpener() = std::move(opener);
}

}  // namespace engine
