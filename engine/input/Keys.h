// Keyboard keys by the names binding paths use ("<Keyboard>/w", "space", "upArrow"). Keys are
// physical positions (scancodes), so W-A-S-D stays in place on any layout.
#pragma once

#include <SDL_scancode.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Case-insensitive; nullopt for a name no key has.
std::optional<SDL_Scancode> KeyFromName(std::string_view name);
// The name binding paths use for the key; "" for keys without one.
std::string KeyName(SDL_Scancode key);

}  // namespace engine
