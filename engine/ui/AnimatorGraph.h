// The states of an animator, the clips they play and the transitions between them, as
// content describes them:
//
//   {"parameters": [{"name": "ENTER", "type": "trigger"}, {"name": "IsClosed", "type": "bool"}],
//    "entry": "Enter",
//    "states": [{"name": "Enter", "clip": "PanelEnter"}, {"name": "Exit", "clip": "PanelExit"}],
//    "transitions": [{"from": "*", "to": "Enter", "conditions": [{"trigger": "ENTER"}]},
//                    {"from": "Open", "to": "Closed", "duration": 0.1,
//                     "conditions": [{"bool": "IsClosed", "value": true}]},
//                    {"from": "Pop", "to": "Idle", "exitTime": 1}],
//    "clips": [{"name": "PanelEnter", "length": 0.3,
//               "curves": [{"path": "Window", "property": "scale", "interpolation": "smooth",
//                           "keys": [[0, 0.85], [0.3, 1]]}],
//               "events": [{"time": 0, "method": "OnEnterAnimationStarted"}]}]}
//
// "from": "*" is any state. A transition fires when all its conditions hold (and, with
// "exitTime", once the state has played that fraction of its clip); the triggers it tests are
// then used up. During a transition ("duration" seconds of cross-fade) no other transition
// starts: triggers set meanwhile wait and are taken by the next state's transitions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/AnimationClip.h"

namespace engine::ui {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool defaultValue = false;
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

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationClip> clips;
  int entryState = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  const AnimationClip* ClipOf(int state) const;

  // Reads the description above; each problem is added to `errors` and the part dropped,
  // so a bad clip never takes the rest down. Null when nothing usable remains.
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, std::vector<std::string>& errors);
};

}  // namespace engine::ui
