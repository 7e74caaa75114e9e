// Ready-made descriptions of the game's kinds of sound, as starting points for content and
// as sounds for tools and tests. Each is the JSON text a content file would hold.
#pragma once

#include <string_view>
#include <vector>

namespace engine::synth::presets {

// A soft interface tick.
extern const std::string_view kClick;
// A body landing: a low, short punch.
extern const std::string_view kThud;
// Air moving past: a filtered noise swell.
extern const std::string_view kWhoosh;
// Something wet giving way.
extern const std::string_view kSquelch;
// An explosion: crack, roar and rumble.
extern const std::string_view kBang;
// Eight bars of a relaxed pad, bass, arpeggio and light drums that loop seamlessly.
extern const std::string_view kMusicLoop;

struct Named {
  const char* name;
  std::string_view json;
};
const std::vector<Named>& All();

}  // namespace engine::synth::presets
