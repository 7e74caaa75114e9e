// Whether the machine could reach the internet: a usable non-loopback route on an interface
// that is up. Nothing is sent; this is what a phone's "reachability" answers.
#pragma once

#include <optional>

namespace engine {

bool IsNetworkReachable();

// Pins the answer for tests; nullopt goes back to the real check.
void SetNetworkReachableForTests(std::optional<bool> reachable);

}  // namespace engine
