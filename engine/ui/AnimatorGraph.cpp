#include "engine/ui/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine::ui {

namespace {

using nlohmann::json;

// Tangents for keys given as points: "linear" joins them with straight lines, "smooth"
// (the default) passes through each with the slope of its neighbours and eases at the ends.
void SetTangents(std::vector<Keyframe>& keys, bool linear) {
  size_t n = keys.size();
  for (size_t i = 0; i < n; ++i) {
    auto slope = [&](size_t a, size_t b) {
      float dt = keys[b].time - keys[a].time;
      return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    if (linear) {
      keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0;
      keys[i].outTangent = i + 1 < n ? slope(i, i + 1) : 0;
      if (i == 0) keys[i].inTangent = keys[i].outTangent;
      if (i + 1 == n) keys[i].outTangent = keys[i].inTangent;
    } else {
      float t = (i > 0 && i + 1 < n) ? slope(i - 1, i + 1) : 0;
      keys[i].inTangent = keys[i].outTangent = t;
    }
  }
}

// Keys as [time, v...] arrays (with `width` values) or {"time", "value", "in", "out"}.
bool ReadKeys(const json& jkeys, size_t width, bool linear, std::vector<std::vector<Keyframe>>& out,
              std::string& error) {
  if (!jkeys.is_array() || jkeys.empty()) {
    error = "\"keys\" must be a non-empty array";
    return false;
  }
  out.assign(width, {});
  bool explicitTangents = false;
  for (const json& k : jkeys) {
    if (k.is_array() && k.size() == width + 1 && std::all_of(k.begin(), k.end(), [](const json& v) { return v.is_number(); })) {
      for (size_t c = 0; c < width; ++c) out[c].push_back({k[0].get<float>(), k[c + 1].get<float>(), 0, 0});
    } else if (k.is_object() && width == 1 && k.contains("time") && k.contains("value") && k["time"].is_number() &&
               k["value"].is_number()) {
      Keyframe f{k["time"].get<float>(), k["value"].get<float>(), k.value("in", 0.0f), k.value("out", 0.0f)};
      explicitTangents = explicitTangents || k.contains("in") || k.contains("out");
      out[0].push_back(f);
    } else {
      error = "a key must be [time, " + std::string(width == 1 ? "value" : "r, g, b, a") + "]";
      return false;
    }
  }
  for (auto& channel : out) {
    std::stable_sort(channel.begin(), channel.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!explicitTangents) SetTangents(channel, linear);
  }
  return true;
}

void ReadCurves(const json& jclip, AnimationClip& clip, const std::string& where, std::vector<std::string>& errors) {
  if (!jclip.contains("curves")) return;
  if (!jclip["curves"].is_array()) {
    errors.push_back(where + ": \"curves\" must be an array");
    return;
  }
  for (size_t i = 0; i < jclip["curves"].size(); ++i) {
    const json& jc = jclip["curves"][i];
    std::string at = where + ": curves[" + std::to_string(i) + "]";
    if (!jc.is_object() || !jc.contains("property") || !jc["property"].is_string()) {
      errors.push_back(at + ": needs a \"property\"");
      continue;
    }
    std::string prop = jc["property"].get<std::string>();
    std::string path = jc.contains("path") && jc["path"].is_string() ? jc["path"].get<std::string>() : "";
    std::string interpolation = jc.contains("interpolation") && jc["interpolation"].is_string()
                                    ? jc["interpolation"].get<std::string>()
                                    : "smooth";
    if (interpolation != "smooth" && interpolation != "linear") {
      errors.push_back(at + ": unknown interpolation \"" + interpolation + "\" (smooth, linear)");
      continue;
    }
    // "scale" moves both axes and "color" all four channels with one set of keys.
    std::vector<AnimatedProperty> targets;
    if (prop == "scale") {
      targets = {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY};
    } else if (prop == "color") {
      targets = {AnimatedProperty::ColorR, AnimatedProperty::ColorG, AnimatedProperty::ColorB, AnimatedProperty::ColorA};
    } else if (auto p = ParseAnimatedProperty(prop)) {
      targets = {*p};
    } else {
      errors.push_back(at + ": unknown property \"" + prop + "\"");
      continue;
    }
    size_t width = prop == "color" ? 4 : 1;
    std::vector<std::vector<Keyframe>> channels;
    std::string error;
    if (!ReadKeys(jc.value("keys", json()), width, interpolation == "linear", channels, error)) {
      errors.push_back(at + ": " + error);
      continue;
    }
    for (size_t t = 0; t < targets.size(); ++t) {
      clip.curves.push_back({path, targets[t], AnimationCurve(channels[width == 1 ? 0 : t])});
    }
  }
}

void ReadEvents(const json& jclip, AnimationClip& clip, const std::string& where, std::vector<std::string>& errors) {
  if (!jclip.contains("events")) return;
  if (!jclip["events"].is_array()) {
    errors.push_back(where + ": \"events\" must be an array");
    return;
  }
  for (size_t i = 0; i < jclip["events"].size(); ++i) {
    const json& je = jclip["events"][i];
    if (!je.is_object() || !je.contains("time") || !je["time"].is_number() || !je.contains("method") ||
        !je["method"].is_string()) {
      errors.push_back(where + ": events[" + std::to_string(i) + "]: needs a \"time\" and a \"method\"");
      continue;
    }
    clip.events.push_back({je["time"].get<float>(), je["method"].get<std::string>()});
  }
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

bool ReadClip(const json& jclip, AnimationClip& clip, const std::string& where, std::vector<std::string>& errors) {
  if (!jclip.is_object() || !jclip.contains("name") || !jclip["name"].is_string()) {
    errors.push_back(where + ": a clip needs a \"name\"");
    return false;
  }
  clip.name = jclip["name"].get<std::string>();
  std::string at = where + " (" + clip.name + ")";
  clip.loop = jclip.value("loop", false);
  ReadCurves(jclip, clip, at, errors);
  ReadEvents(jclip, clip, at, errors);
  // Without a length the clip lasts until its last key or event.
  float last = 0;
  for (auto& c : clip.curves) {
    if (!c.curve.keys().empty()) last = std::max(last, c.curve.keys().back().time);
  }
  for (auto& e : clip.events) last = std::max(last, e.time);
  clip.length = jclip.contains("length") && jclip["length"].is_number() ? jclip["length"].get<float>() : last;
  if (clip.length < 0) {
    errors.push_back(at + ": \"length\" must not be negative");
    clip.length = last;
  }
  return true;
}

int ReadParameterIndex(const AnimatorController& c, const json& jcond, AnimatorCondition& cond, std::string& error) {
  for (const char* kind : {"trigger", "bool"}) {
    if (!jcond.contains(kind) || !jcond[kind].is_string()) continue;
    cond.parameter = jcond[kind].get<std::string>();
    int p = c.FindParameter(cond.parameter);
    bool wantTrigger = std::string(kind) == "trigger";
    if (p < 0) {
      error = "unknown parameter \"" + cond.parameter + "\"";
      return -1;
    }
    if ((c.parameters[p].type == AnimatorParameterType::Trigger) != wantTrigger) {
      error = "parameter \"" + cond.parameter + "\" is not a " + kind;
      return -1;
    }
    cond.value = wantTrigger ? true : jcond.value("value", true);
    return p;
  }
  error = "a condition is {\"trigger\": name} or {\"bool\": name, \"value\": true|false}";
  return -1;
}

}  // namespace

int AnimatorController::FindState(const std::string& n) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == n) return static_cast<int>(i);
  }
  return -1;
}

const AnimationClip* AnimatorController::ClipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int c = states[state].clip;
  return c >= 0 && c < static_cast<int>(clips.size()) ? &clips[c] : nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, std::vector<std::string>& errors) {
  if (!j.is_object()) {
    errors.push_back("an animator is a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name = j.value("name", "");

  for (const json& jp : j.value("parameters", json::array())) {
    if (!jp.is_object() || !jp.contains("name") || !jp["name"].is_string()) {
      errors.push_back("parameters: each needs a \"name\"");
      continue;
    }
    AnimatorParameter p;
    p.name = jp["name"].get<std::string>();
    std::string type = jp.value("type", "trigger");
    if (type == "bool") p.type = AnimatorParameterType::Bool;
    else if (type != "trigger") {
      errors.push_back("parameters (" + p.name + "): type \"" + type + "\" is neither \"trigger\" nor \"bool\"");
      continue;
    }
    p.defaultValue = jp.value("default", false);
    c->parameters.push_back(p);
  }

  const json clipsJson = j.value("clips", json::array());
  for (size_t i = 0; i < clipsJson.size(); ++i) {
    AnimationClip clip;
    if (ReadClip(clipsJson[i], clip, "clips[" + std::to_string(i) + "]", errors)) c->clips.push_back(std::move(clip));
  }

  for (const json& js : j.value("states", json::array())) {
    if (!js.is_object() || !js.contains("name") || !js["name"].is_string()) {
      errors.push_back("states: each needs a \"name\"");
      continue;
    }
    AnimatorState s;
    s.name = js["name"].get<std::string>();
    s.speed = js.value("speed", 1.0f);
    if (js.contains("clip")) {
      std::string clipName = js["clip"].is_string() ? js["clip"].get<std::string>() : "";
      for (size_t i = 0; i < c->clips.size(); ++i) {
        if (c->clips[i].name == clipName) s.clip = static_cast<int>(i);
      }
      if (s.clip < 0) errors.push_back("states (" + s.name + "): unknown clip \"" + clipName + "\"");
    }
    c->states.push_back(s);
  }
  if (c->states.empty()) {
    errors.push_back("an animator needs at least one state");
    return nullptr;
  }

  std::string entry = j.value("entry", c->states.front().name);
  c->entryState = c->FindState(entry);
  if (c->entryState < 0) {
    errors.push_back("entry: unknown state \"" + entry + "\"");
    c->entryState = 0;
  }

  const json transitionsJson = j.value("transitions", json::array());
  for (size_t i = 0; i < transitionsJson.size(); ++i) {
    const json& jt = transitionsJson[i];
    std::string at = "transitions[" + std::to_string(i) + "]";
    if (!jt.is_object()) {
      errors.push_back(at + ": must be an object");
      continue;
    }
    AnimatorTransition t;
    std::string from = jt.value("from", "*"), to = jt.value("to", "");
    t.from = from == "*" ? -1 : c->FindState(from);
    t.to = c->FindState(to);
    if ((from != "*" && t.from < 0) || t.to < 0) {
      errors.push_back(at + ": unknown state \"" + (t.to < 0 ? to : from) + "\"");
      continue;
    }
    t.duration = std::max(0.0f, jt.value("duration", 0.0f));
    t.canTransitionToSelf = jt.value("canTransitionToSelf", true);
    if (jt.contains("exitTime")) {
      t.hasExitTime = true;
      t.exitTime = jt.value("exitTime", 1.0f);
    }
    bool ok = true;
    for (const json& jcond : jt.value("conditions", json::array())) {
      AnimatorCondition cond;
      std::string error;
      if (ReadParameterIndex(*c, jcond, cond, error) < 0) {
        errors.push_back(at + ": " + error);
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
    if (ok) c->transitions.push_back(t);
  }
  return c;
}

}  // namespace engine::ui
