/*
 * Keeps a tree of volume groups in decibels and works out the gain a voice gets from its group and
 * that group's ancestors. Groups live in a list and point to their parent by index, with the
 * master at index 0. Exposed parameters are names bound to a group, through which its level can be
 * set, read and put back to its described value. LoadJson adds groups and parameters from text,
 * all or nothing. Changes to groups or levels raise version_.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"

namespace engine {

float AudioMixer::DecibelsToGain(float db) {
  // NaN is caught here because it would pass through min and pow and spoil every gain multiplied
  // with it. Between the limits, 20 dB is a factor of ten, so -20 gives 0.1.
  if (std::isnan(db) || db <= kSilenceDb) return 0.0f;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

// The master must stay first: its parent of -1 ends the walk in GroupGain, and index 0 is the
// fallback for unknown names.
AudioMixer::AudioMixer() { groups_.push_back({kMasterGroup, -1, 0, 0}); }

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (auto& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool AudioMixer::AddGroup(const std::string& name, const std::string& parent, float volumeDb) {
  if (name.empty() || FindGroup(name) >= 0) {
    Log::Write(LogLevel::Error, "Mixer group \"" + name + "\" already exists or has no name");
    return false;
  }
  // The parent must already exist, so a parent's index is always lower than its child's and the
  // tree cannot contain a loop.
  int p = FindGroup(parent.empty() ? kMasterGroup : parent);
  if (p < 0) {
    Log::Write(LogLevel::Error, "Mixer group \"" + name + "\" names an unknown parent \"" + parent + "\"");
    return false;
  }
  // The volume is stored twice: the current level, and the described one that ClearFloat returns
  // to.
  groups_.push_back({name, p, volumeDb, volumeDb});
  ++version_;
  return true;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, const std::string& group) {
  int g = FindGroup(group);
  if (g < 0 || parameter.empty() || FindParameter(parameter)) {
    Log::Write(LogLevel::Error, "Cannot expose mixer parameter \"" + parameter + "\" on group \"" + group + "\"");
    return false;
  }
  // No gain changes here, so version_ stays as it is.
  parameters_.push_back({parameter, g});
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  const Parameter* p = FindParameter(parameter);
  if (!p) {
    Log::Write(LogLevel::Warning, "The mixer has no exposed parameter \"" + std::string(parameter) + "\"");
    return false;
  }
  // The level is stored as given; limits apply when it is turned into a gain, so GetFloat returns
  // exactly what was set. Two parameters on one group share this value.
  groups_[p->group].db = db;
  ++version_;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  const Parameter* p = FindParameter(parameter);
  // On an unknown parameter the caller's db is left untouched.
  if (!p) return false;
  db = groups_[p->group].db;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const Parameter* p = FindParameter(parameter);
  if (!p) return false;
  groups_[p->group].db = groups_[p->group].describedDb;
  ++version_;
  return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
  int g = group.empty() ? 0 : FindGroup(group);
  // An unknown group plays at the master's level instead of falling silent.
  if (g < 0) g = 0;
  float gain = 1;
  // Gains multiply up to the master: a group at 0.5 under a master at 0.5 yields 0.25, and one
  // silent ancestor silences everything below it.
  for (; g >= 0; g = groups_[g].parent) gain *= DecibelsToGain(groups_[g].db);
  return gain;
}

std::vector<std::string> AudioMixer::groupNames() const {
  std::vector<std::string> out;
  for (auto& g : groups_) out.push_back(g.name);
  return out;
}

bool AudioMixer::LoadJson(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  Json doc;
  std::string parseError;
  if (!ParseJson(text, doc, &parseError)) return fail(parseError);
  if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array()) {
    return fail("a mixer is an object with a \"groups\" list");
  }
  // Checked on a copy so a bad description adds nothing.
  AudioMixer trial = *this;
  const Json& list = doc["groups"];
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& g = list[i];
    std::string where = "groups[" + std::to_string(i) + "]";
    if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) return fail(where + ": needs a \"name\"");
    std::string name = g["name"].get<std::string>();
    std::string parent = g.value("parent", std::string(kMasterGroup));
    if (g.contains("volume") && !g["volume"].is_number()) return fail(where + ".volume: expected decibels");
    float volume = g.value("volume", 0.0f);
    // The master already exists, so an entry for it sets its level instead of adding a group;
    // without a "volume" that level becomes 0 dB.
    if (name == kMasterGroup) {
      trial.groups_[0].db = trial.groups_[0].describedDb = volume;
    } else {
      // The copy also holds groups from before this load, so a name already in the mixer is
      // refused as well.
      if (trial.FindGroup(name) >= 0) return fail(where + ": group \"" + name + "\" appears twice");
      // Parents must come earlier in the list or already be in the mixer, which keeps parent
      // indices below their children's.
      if (trial.FindGroup(parent) < 0) return fail(where + ": unknown parent \"" + parent + "\"");
      trial.groups_.push_back({name, trial.FindGroup(parent), volume, volume});
    }
    if (g.contains("exposed")) {
      if (!g["exposed"].is_string()) return fail(where + ".exposed: expected a parameter name");
      std::string parameter = g["exposed"].get<std::string>();
      if (trial.FindParameter(parameter)) return fail(where + ": parameter \"" + parameter + "\" exposed twice");
      trial.parameters_.push_back({parameter, trial.FindGroup(name)});
    }
  }
  // The copy started from the current version, so one step up marks the whole load as a single
  // change.
  ++trial.version_;
  *this = std::move(trial);
  return true;
}

}  // namespace engine
