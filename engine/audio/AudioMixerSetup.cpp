/*
 * On waking, copies the described groups into the mixer of the scene's AudioSystem in list order
 * and exposes their parameters.
 */
#include "engine/audio/AudioMixerSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

REGISTER_COMPONENT(AudioMixerSetup)

void AudioMixerSetup::Awake() {
  auto* audio = scene().GetSystem<AudioSystem>();
  if (!audio) {
    Log::Write(LogLevel::Warning, "AudioMixerSetup: the scene has no audio system");
    return;
  }
  for (const MixerGroupDesc& g : groups) {
    // AddGroup refuses an unknown parent, so a parent has to be listed before its children.
    if (!audio->mixer().HasGroup(g.name)) audio->mixer().AddGroup(g.name, g.parent, g.volume);
    if (!g.exposed.empty()) audio->mixer().ExposeParameter(g.exposed, g.name);
  }
}

}  // namespace engine
