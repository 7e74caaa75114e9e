// Gives a scene shown in a window its real devices: the input system fed from the window's
// events and the sound device (or, without one, the silent backend).
//
//   engine::App app;
//   app.Open();
//   engine::Scene scene;
//   engine::AddDeviceSystems(scene, app);
//   app.Run(scene);
#pragma once

namespace engine {

class App;
class AudioSystem;
class InputSystem;
class Scene;

struct DeviceSystems {
  InputSystem* input = nullptr;
  AudioSystem* audio = nullptr;
};

// Adds both systems to `scene` (input first, so each frame reads devices before anything
// else) and routes `app`'s events to whichever input system is current.
DeviceSystems AddDeviceSystems(Scene& scene, App& app);

}  // namespace engine
