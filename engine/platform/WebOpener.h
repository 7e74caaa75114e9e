// Opens a web page in the user's browser. Only http and https addresses are accepted, and
// the browser is started directly (never through a shell), so an address cannot run code.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// True if `url` is an http or https address with a host and nothing a browser would
// misread (no blanks or control characters).
bool IsOpenableWebAddress(std::string_view url);

// Opens the page; false (logged) if the address is refused or the browser cannot start.
bool OpenWebPage(const std::string& url);

// Replaces the browser for tests (nullptr restores it). Only accepted addresses reach it.
void SetWebOpenerForTests(std::function<bool(const std::string&)> opener);

}  // namespace engine
