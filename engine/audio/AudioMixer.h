// Mixer groups and their exposed volume parameters, in decibels.
//
// Groups form a tree under "Master"; a sound played through a group is scaled by that
// group's gain and every parent's. A parameter exposed on a group ("sfxMaster") sets the
// group's level: 0 dB is unity gain, -80 dB and below (and minus infinity) is silence.
//
// Content describes a mixer as
//   {"groups": [{"name": "SFX", "parent": "Master", "volume": 0, "exposed": "sfxMaster"}, ...]}
// with "parent" defaulting to "Master" and "volume" (dB) to 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
 public:
  static constexpr float kSilenceDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;
  static constexpr const char* kMasterGroup = "Master";

  // 10^(dB/20); 0 at or below -80 dB, for minus infinity and for NaN.
  static float DecibelsToGain(float db);

  AudioMixer();

  // False (logged) if the name is taken or the parent unknown.
  bool AddGroup(const std::string& name, const std::string& parent = kMasterGroup, float volumeDb = 0);
  // Exposes `parameter` as the level of `group`.
  bool ExposeParameter(const std::string& parameter, const std::string& group);
  bool HasGroup(std::string_view name) const { return FindGroup(name) >= 0; }

  // Sets an exposed parameter; false (logged) for a name that is not exposed.
  bool SetFloat(std::string_view parameter, float db);
  // The parameter's current value; false when it is not exposed.
  bool GetFloat(std::string_view parameter, float& db) const;
  // Back to the level the mixer was described with.
  bool ClearFloat(std::string_view parameter);

  // The product of the group's and its parents' gains; an unknown or empty name plays
  // through Master.
  float GroupGain(std::string_view group) const;
  // Changes every time a level changes, so voices can follow.
  uint64_t version() const { return version_; }

  // Adds the groups described by `json`; false with a reason (nothing added) if it is
  // not a mixer description.
  bool LoadJson(std::string_view json, std::string* error);

  std::vector<std::string> groupNames() const;

 private:
  struct Group {
    std::string name;
    int parent = -1;
    float db = 0;
    float describedDb = 0;
  };
  struct Parameter {
    std::string name;
    int group = 0;
  };
  int FindGroup(std::string_view name) const;
  const Parameter* FindParameter(std::string_view name) const;

  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
  uint64_t version_ = 1;
};

}  // namespace engine
