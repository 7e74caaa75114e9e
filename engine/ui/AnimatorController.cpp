/*
 * Turns an animator record, as read from content, into the AnimatorGraph that playback uses.
 * Compile builds parameters, clips, states and transitions in that order, because states look up
 * clips by name and transitions look up states and parameters. Problems are collected as messages
 * while the rest goes on compiling. Content goes through graph(), which keeps the result and logs
 * the messages; FromJson compiles a temporary controller and hands the messages to its caller.
 */
#include "engine/ui/AnimatorController.h"

#include <algorithm>

#include "engine/content/ReadContext.h"
#include "engine/content/RecordRegistry.h"
#include "engine/core/Log.h"

namespace engine::ui {

// The strings here and below are the names that content uses, which may differ from the members,
// such as "default" for defaultValue and "bool" for boolParameter. Changing one changes the format
// of the records.
void AnimatorParameter::DeclareFields(Fields<AnimatorParameter>& f) {
  f.Add("name", &AnimatorParameter::name).Add("type", &AnimatorParameter::type).Add("default", &AnimatorParameter::defaultValue);
}
void AnimationEvent::DeclareFields(Fields<AnimationEvent>& f) {
  f.Add("time", &AnimationEvent::time).Add("method", &AnimationEvent::method);
}
void ColorKey::DeclareFields(Fields<ColorKey>& f) { f.Add("time", &ColorKey::time).Add("color", &ColorKey::color); }
void AnimationCurveDesc::DeclareFields(Fields<AnimationCurveDesc>& f) {
  f.Add("path", &AnimationCurveDesc::path).Add("property", &AnimationCurveDesc::property);
  f.Add("interpolation", &AnimationCurveDesc::interpolation).Add("keys", &AnimationCurveDesc::keys);
  f.Add("colorKeys", &AnimationCurveDesc::colorKeys);
}
void AnimationClipDesc::DeclareFields(Fields<AnimationClipDesc>& f) {
  f.Add("name", &AnimationClipDesc::name).Add("length", &AnimationClipDesc::length).Add("loop", &AnimationClipDesc::loop);
  f.Add("curves", &AnimationClipDesc::curves).Add("events", &AnimationClipDesc::events);
}
void AnimatorStateDesc::DeclareFields(Fields<AnimatorStateDesc>& f) {
  f.Add("name", &AnimatorStateDesc::name).Add("clip", &AnimatorStateDesc::clip).Add("speed", &AnimatorStateDesc::speed);
}
void AnimatorConditionDesc::DeclareFields(Fields<AnimatorConditionDesc>& f) {
  f.Add("trigger", &AnimatorConditionDesc::trigger).Add("bool", &AnimatorConditionDesc::boolParameter);
  f.Add("value", &AnimatorConditionDesc::value);
}
void AnimatorTransitionDesc::DeclareFields(Fields<AnimatorTransitionDesc>& f) {
  f.Add("from", &AnimatorTransitionDesc::from).Add("to", &AnimatorTransitionDesc::to);
  f.Add("conditions", &AnimatorTransitionDesc::conditions).Add("exitTime", &AnimatorTransitionDesc::exitTime);
  f.Add("duration", &AnimatorTransitionDesc::duration).Add("canTransitionToSelf", &AnimatorTransitionDesc::canTransitionToSelf);
}
void AnimatorController::DeclareFields(Fields<AnimatorController>& f) {
  f.Add("parameters", &AnimatorController::parameters).Add("entry", &AnimatorController::entry);
  f.Add("states", &AnimatorController::states).Add("transitions", &AnimatorController::transitions);
  f.Add("clips", &AnimatorController::clips);
}

namespace {

// "smooth" passes through each key with the slope of its neighbours and eases at the ends;
// "linear" joins the keys with straight lines.
void SetTangents(std::vector<Keyframe>& keys, CurveInterpolation mode) {
  if (mode == CurveInterpolation::Tangents) return;
  size_t n = keys.size();
  // Two keys at the same time give a slope of 0 instead of a division by zero.
  auto slope = [&](size_t a, size_t b) {
    float dt = keys[b].time - keys[a].time;
    return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    if (mode == CurveInterpolation::Linear) {
      // The end keys have a neighbour on one side only, so they use that segment's slope for both
      // tangents; a single key gets 0.
      keys[i].inTangent = i > 0 ? slope(i - 1, i) : (n > 1 ? slope(0, 1) : 0);
      keys[i].outTangent = i + 1 < n ? slope(i, i + 1) : keys[i].inTangent;
    } else {
      // For keys (0, 0), (1, 2) and (2, 2) the middle slope is (2 - 0) / (2 - 0) = 1, and both
      // ends get 0.
      keys[i].inTangent = keys[i].outTangent = (i > 0 && i + 1 < n) ? slope(i - 1, i + 1) : 0;
    }
  }
}

// Sorts first, because SetTangents takes neighbours in the list as neighbours in time. The sort is
// stable, so keys at the same time keep their listed order. The keys come by value, which leaves
// the record as it was.
AnimationCurve Prepared(std::vector<Keyframe> keys, CurveInterpolation mode) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  SetTangents(keys, mode);
  return AnimationCurve(std::move(keys));
}

// A bad curve adds a message and is left out, while the clip keeps its other curves.
void CompileCurves(const AnimationClipDesc& desc, AnimationClip& clip, const std::string& at,
                   std::vector<std::string>& errors) {
  for (size_t i = 0; i < desc.curves.size(); ++i) {
    const AnimationCurveDesc& c = desc.curves[i];
    std::string where = at + ": curves[" + std::to_string(i) + "]";
    if (c.property == "color") {
      if (c.colorKeys.empty()) {
        errors.push_back(where + ": \"color\" needs colorKeys");
        continue;
      }
      const AnimatedProperty channels[4] = {AnimatedProperty::ColorR, AnimatedProperty::ColorG, AnimatedProperty::ColorB,
                                            AnimatedProperty::ColorA};
      // An animated property is a single float, so one list of colour keys becomes four curves
      // with the same times.
      for (int ch = 0; ch < 4; ++ch) {
        std::vector<Keyframe> keys;
        for (const ColorKey& k : c.colorKeys) {
          const float v[4] = {k.color.r, k.color.g, k.color.b, k.color.a};
          // Colour keys carry no tangents, so with "tangents" as the interpolation both stay 0.
          keys.push_back({k.time, v[ch], 0, 0});
        }
        clip.curves.push_back({c.path, channels[ch], Prepared(std::move(keys), c.interpolation)});
      }
      continue;
    }
    std::vector<AnimatedProperty> targets;
    if (c.property == "scale") targets = {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY};
    else if (auto p = ParseAnimatedProperty(c.property)) targets = {*p};
    if (targets.empty()) {
      errors.push_back(where + ": unknown property \"" + c.property + "\"");
      continue;
    }
    // Compile calls back() on the keys of every curve, so an empty one must not get into the clip.
    if (c.keys.keys().empty()) {
      errors.push_back(where + ": \"keys\" must not be empty");
      continue;
    }
    for (AnimatedProperty p : targets) clip.curves.push_back({c.path, p, Prepared(c.keys.keys(), c.interpolation)});
  }
}

}  // namespace

// Leaving out a parameter or clip moves the later ones down, so indices have to come from lookups
// in `g`, not from positions in the record.
std::shared_ptr<const AnimatorGraph> AnimatorController::Compile(std::vector<std::string>& errors) const {
  auto g = std::make_shared<AnimatorGraph>();
  for (const AnimatorParameter& p : parameters) {
    if (p.name.empty()) errors.push_back("parameters: a parameter needs a \"name\"");
    else g->parameters.push_back(p);
  }

  for (size_t i = 0; i < clips.size(); ++i) {
    const AnimationClipDesc& d = clips[i];
    std::string at = "clips[" + std::to_string(i) + (d.name.empty() ? "" : ":" + d.name) + "]";
    if (d.name.empty()) {
      errors.push_back(at + ": a clip needs a \"name\"");
      continue;
    }
    AnimationClip clip;
    clip.name = d.name;
    clip.loop = d.loop;
    CompileCurves(d, clip, at, errors);
    clip.events = d.events;
    // Play walks the events in list order, so sorting makes them fire in time order; those at the
    // same time fire as listed.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // The curves are sorted by now, so back() is the latest key. With a last key at 0.3 and an
    // event at 0.5 the clip lasts 0.5, unless the record gives a length.
    float last = 0;
    for (auto& c : clip.curves) last = std::max(last, c.curve.keys().back().time);
    for (auto& e : clip.events) last = std::max(last, e.time);
    clip.length = d.length.value_or(last);
    if (clip.length < 0) {
      errors.push_back(at + ": \"length\" must not be negative");
      clip.length = last;
    }
    g->clips.push_back(std::move(clip));
  }

  for (const AnimatorStateDesc& d : states) {
    AnimatorState s;
    s.name = d.name;
    s.speed = d.speed;
    if (!d.clip.empty()) {
      // The loop runs on after a match, so of two clips with the same name the later is used.
      // FindState and FindParameter take the first.
      for (size_t i = 0; i < g->clips.size(); ++i) {
        if (g->clips[i].name == d.clip) s.clip = static_cast<int>(i);
      }
      // The state is kept with no clip, so transitions that name it still resolve.
      if (s.clip < 0) errors.push_back("states (" + d.name + "): unknown clip \"" + d.clip + "\"");
    }
    g->states.push_back(s);
  }
  if (g->states.empty()) {
    errors.push_back("an animator needs at least one state");
    return nullptr;
  }
  // A lookup that fails falls back to the first state, which exists because of the check above.
  g->entryState = entry.empty() ? 0 : g->FindState(entry);
  if (g->entryState < 0) {
    errors.push_back("entry: unknown state \"" + entry + "\"");
    g->entryState = 0;
  }

  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransitionDesc& d = transitions[i];
    std::string at = "transitions[" + std::to_string(i) + "]";
    AnimatorTransition t;
    t.from = d.from == "*" ? -1 : g->FindState(d.from);
    t.to = g->FindState(d.to);
    // An unknown state and "*" both give -1 for `from`, so the name has to be tested as well.
    // Otherwise a misspelt source would become a transition from any state.
    if ((d.from != "*" && t.from < 0) || t.to < 0) {
      errors.push_back(at + ": unknown state \"" + (t.to < 0 ? d.to : d.from) + "\"");
      continue;
    }
    t.duration = std::max(0.0f, d.duration);
    t.canTransitionToSelf = d.canTransitionToSelf;
    t.hasExitTime = d.exitTime.has_value();
    t.exitTime = d.exitTime.value_or(1);
    bool ok = true;
    for (const AnimatorConditionDesc& c : d.conditions) {
      bool isTrigger = !c.trigger.empty();
      // True when both names are given or neither is: with both, each side is true; with neither,
      // each side is false.
      if (isTrigger == !c.boolParameter.empty()) {
        errors.push_back(at + ": a condition names one \"trigger\" or one \"bool\"");
        ok = false;
        break;
      }
      // A trigger condition waits for the trigger to be set, whatever "value" the record gives.
      AnimatorCondition cond{isTrigger ? c.trigger : c.boolParameter, isTrigger ? true : c.value};
      int p = g->FindParameter(cond.parameter);
      if (p < 0 || (g->parameters[p].type == AnimatorParameterType::Trigger) != isTrigger) {
        errors.push_back(at + ": " + (p < 0 ? "unknown parameter \"" + cond.parameter + "\""
                                             : "parameter \"" + cond.parameter + "\" is not a " +
                                                   (isTrigger ? "trigger" : "bool")));
        // One bad condition drops the whole transition. Without that condition it would fire in
        // more cases than the record asks for.
        ok = false;
        break;
      }
      t.conditions.push_back(cond);
    }
    // One that nothing holds back would fire on every frame.
    if (ok && t.conditions.empty() && !t.hasExitTime) {
      errors.push_back(at + ": needs conditions or an \"exitTime\"");
      ok = false;
    }
    if (ok) g->transitions.push_back(t);
  }
  return g;
}

// compiled_ is separate from graph_ because Compile may return null. That result is kept too, so a
// broken record is not compiled and logged again on each call. Changes to the fields after the
// first call have no effect on the graph.
std::shared_ptr<const AnimatorGraph> AnimatorController::graph() const {
  if (!compiled_) {
    compiled_ = true;
    std::vector<std::string> errors;
    graph_ = Compile(errors);
    for (auto& e : errors) Log::Write(LogLevel::Error, "AnimatorController: " + e);
  }
  return graph_;
}

std::shared_ptr<const AnimatorGraph> AnimatorController::FromJson(const nlohmann::json& j,
                                                                  std::vector<std::string>& errors) {
  AnimatorController c;
  ReadContext ctx;
  ReadFields(DeclaredFields<AnimatorController>(), &c, j, ctx, "AnimatorController", {"record", "id"});
  // This assignment replaces what the caller had in `errors`, so it must come before Compile,
  // which appends to it.
  errors = ctx.TakeErrors();
  return c.Compile(errors);
}

}  // namespace engine::ui

REGISTER_RECORD(engine::ui::AnimatorController, "AnimatorController")
