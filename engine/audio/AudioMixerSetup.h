// Describes the scene's mixer in content: groups and the parameters exposed on them. Placed on
// an object of the main scene; it adds its groups to the scene's AudioSystem when it wakes.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace engine {

struct MixerGroupDesc {
  std::string name;
  std::string parent = "Master";
  float volume = 0;      // dB
  std::string exposed;   // parameter name, or empty

  static void DeclareFields(Fields<MixerGroupDesc>& f) {
    f.Add("name", &MixerGroupDesc::name)
        .Add("parent", &MixerGroupDesc::parent)
        .Add("volume", &MixerGroupDesc::volume)
        .Add("exposed", &MixerGroupDesc::exposed);
  }
};

class AudioMixerSetup : public Component {
 public:
  std::vector<MixerGroupDesc> groups;

  static void DeclareFields(Fields<AudioMixerSetup>& f) { f.Add("groups", &AudioMixerSetup::groups); }

 protected:
  void Awake() override;
};

}  // namespace engine
