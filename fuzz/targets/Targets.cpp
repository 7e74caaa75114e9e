/*
 * Lists the entries by name in a function-local static, built on first use and then shared by its
 * callers.
 */
#include "fuzz/FuzzTargets.h"

namespace fuzz {

const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"saved_record", SavedRecord},        {"content_file", ContentFile}, {"input_actions", InputActionAsset},
      {"synth_description", SynthDescription}, {"preference_file", PreferenceFile}, {"sprite_image", SpriteImage},
  };
  return targets;
}

}  // namespace fuzz
