// An animator's states, clips and transitions in the form playback uses: names resolved
// to indices. Built from an AnimatorController record (AnimatorController.h).
//
// A transition fires when all its conditions hold (and, with an exit time, once the state has
// played that fraction of its clip); the triggers it tests are then used up. During a
// cross-fade no other transition starts: triggers set meanwhile wait and are taken by the next
// state's transitions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/ui/AnimationClip.h"

namespace engine::ui {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultValue = false;
  static void DeclareFields(Fields<AnimatorParameter>& f);
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // for a bool; a trigger must be set
};

struct AnimatorTransition {
  int from = -1;  // state index; -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;   // fraction of the source clip
  float duration = 0;   // seconds of cross-fade
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into clips; -1 plays nothing
  float speed = 1;
};

struct AnimatorGraph {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationClip> clips;
  int entryState = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  const AnimationClip* ClipOf(int state) const;
};

}  // namespace engine::ui
