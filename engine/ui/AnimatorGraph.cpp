/*
 * Looks up states and parameters by name, giving the first match or -1, and finds the clip of a
 * state.
 */
#include "engine/ui/AnimatorGraph.h"

namespace engine::ui {

int AnimatorGraph::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorGraph::FindParameter(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

// Takes any index: an Animator with no state passes -1, and a state without a clip holds -1; both
// give null.
const AnimationClip* AnimatorGraph::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int c = states[state].clip;
  return c >= 0 && c < static_cast<int>(clips.size()) ? &clips[c] : nullptr;
}

}  // namespace engine::ui
