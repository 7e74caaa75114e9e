// An animator as content describes it, a record of its own file:
//
//   {"record": "AnimatorController", "id": "ui/animators/panel",
//    "parameters": [{"name": "ENTER", "type": "trigger"}, {"name": "IsClosed", "type": "bool"}],
//    "entry": "Enter",
//    "states": [{"name": "Enter", "clip": "PanelEnter"}, {"name": "Exit", "clip": "PanelExit"}],
//    "transitions": [{"from": "*", "to": "Enter", "conditions": [{"trigger": "ENTER"}]},
//                    {"from": "Open", "to": "Closed", "duration": 0.1,
//                     "conditions": [{"bool": "IsClosed", "value": true}]},
//                    {"from": "Pop", "to": "Idle", "exitTime": 1}],
//    "clips": [{"name": "PanelEnter", "length": 0.3,
//               "curves": [{"path": "Window", "property": "scale", "keys": [[0, 0.85], [0.3, 1]]},
//                          {"path": "Window", "property": "color",
//                           "colorKeys": [{"time": 0, "color": "#ffffff00"}, {"time": 0.3, "color": "#ffffff"}]}],
//               "events": [{"time": 0, "method": "OnEnterAnimationStarted"}]}]}
//
// "from": "*" is any state; "entry" defaults to the first state. Properties are "position.x",
// "position.y", "scale" (both axes), "scale.x", "scale.y", "rotation", "alpha", "color" (with
// colorKeys) and "color.r" to "color.a". Keys are [time, value]; "interpolation" is "smooth"
// (the default: eased through each key), "linear", or "tangents" ([time, value, in, out] as
// given). A clip lasts "length" seconds, or until its last key or event.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/ui/AnimatorGraph.h"

namespace engine::ui {

enum class CurveInterpolation { Smooth, Linear, Tangents };

struct ColorKey {
  float time = 0;
  Color color;
  static void DeclareFields(Fields<ColorKey>& f);
};

struct AnimationCurveDesc {
  std::string path;
  std::string property;
  CurveInterpolation interpolation = CurveInterpolation::Smooth;
  AnimationCurve keys;
  std::vector<ColorKey> colorKeys;
  static void DeclareFields(Fields<AnimationCurveDesc>& f);
};

struct AnimationClipDesc {
  std::string name;
  std::optional<float> length;
  bool loop = false;
  std::vector<AnimationCurveDesc> curves;
  std::vector<AnimationEvent> events;
  static void DeclareFields(Fields<AnimationClipDesc>& f);
};

struct AnimatorStateDesc {
  std::string name;
  std::string clip;  // empty: the state plays nothing
  float speed = 1;
  static void DeclareFields(Fields<AnimatorStateDesc>& f);
};

struct AnimatorConditionDesc {
  std::string trigger;
  std::string boolParameter;  // "bool" in content
  bool value = true;
  static void DeclareFields(Fields<AnimatorConditionDesc>& f);
};

struct AnimatorTransitionDesc {
  std::string from = "*";
  std::string to;
  std::vector<AnimatorConditionDesc> conditions;
  std::optional<float> exitTime;
  float duration = 0;
  bool canTransitionToSelf = true;
  static void DeclareFields(Fields<AnimatorTransitionDesc>& f);
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::string entry;
  std::vector<AnimatorStateDesc> states;
  std::vector<AnimatorTransitionDesc> transitions;
  std::vector<AnimationClipDesc> clips;
  static void DeclareFields(Fields<AnimatorController>& f);

  // The playable form. Each problem (a state naming no clip, a transition to no state) is
  // added to `errors` and that part dropped; null when no state remains.
  std::shared_ptr<const AnimatorGraph> Compile(std::vector<std::string>& errors) const;
  // Compiled once and kept; problems are logged the first time.
  std::shared_ptr<const AnimatorGraph> graph() const;

  // Reads the record's fields from JSON and compiles them, for code and tests that have no
  // content database; `errors` gets the problems of both steps.
  static std::shared_ptr<const AnimatorGraph> FromJson(const nlohmann::json& j, std::vector<std::string>& errors);

 private:
  mutable std::shared_ptr<const AnimatorGraph> graph_;
  mutable bool compiled_ = false;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::CurveInterpolation> {
  static constexpr std::pair<engine::ui::CurveInterpolation, const char*> values[] = {
      {engine::ui::CurveInterpolation::Smooth, "smooth"},
      {engine::ui::CurveInterpolation::Linear, "linear"},
      {engine::ui::CurveInterpolation::Tangents, "tangents"}};
};

template <>
struct engine::EnumNames<engine::ui::AnimatorParameterType> {
  static constexpr std::pair<engine::ui::AnimatorParameterType, const char*> values[] = {
      {engine::ui::AnimatorParameterType::Trigger, "trigger"}, {engine::ui::AnimatorParameterType::Bool, "bool"}};
};
