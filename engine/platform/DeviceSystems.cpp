#include "engine/platform/DeviceSystems.h"

#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"

namespace engine {

DeviceSystems AddDeviceSystems(Scene& scene, App& app) {
  DeviceSystems out;
  out.input = scene.AddSystem(std::make_unique<InputSystem>());
  out.input->ConnectToSdl();
  ScreenMetrics m = app.metrics();
  if (m.window.width > 0) out.input->SetScreenSize(m.window.width, m.window.height, m.drawable.width, m.drawable.height);
  // Looked up per event rather than captured: the scene may go before the app does.
  app.AddEventListener([](const SDL_Event& e) {
    if (InputSystem* input = InputSystem::Current()) input->HandleEvent(e);
  });
  out.audio = scene.AddSystem(AudioSystem::ForDevice());
  return out;
}

}  // namespace engine
