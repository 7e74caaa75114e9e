// A real window: SDL events from the window's own queue reach the input layer through the
// app's event pump, and sound plays through the device (or the silent stand-in). Needs an X
// display (CI runs the tests under xvfb-run); skipped without one.
#include "engine/platform/DeviceSystems.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthPresets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/input/InputTestRig.h"

namespace engine {
namespace {

// Queues what a person would do in the window on the first frame, and quits on the fourth.
class Puppeteer : public Component {
 public:
  App* app = nullptr;
  Uint32 window = 0;
  int frames = 0;
  void Update() override {
    if (++frames == 4) app->Quit();
    if (frames != 1) return;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.x = 30;
    e.motion.y = 40;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&e);
  }
};

TEST(DeviceSystemsTest, AWindowedSceneReadsDevicesAndPlaysSound) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  LogCapture log;
  AppConfig config;
  config.width = 320;
  config.height = 240;
  App app(config);
  if (!app.Open()) GTEST_SKIP() << "no window could be opened";
  Scene scene;
  DeviceSystems devices = AddDeviceSystems(scene, app);
  ASSERT_TRUE(devices.input);
  ASSERT_TRUE(devices.audio);
  if (std::string(devices.audio->backend().name()) == "silent") {
    EXPECT_TRUE(log.Contains("No audio device")) << "a machine without sound says so once";
  }
  EXPECT_EQ(devices.input->screenWidth(), app.metrics().drawable.width);

  auto asset = InputActionAsset::FromJson(enginetest::ReadTestAsset());
  ASSERT_TRUE(asset);
  std::vector<std::string> calls;
  for (InputAction* a : asset->actions()) enginetest::InputTestRig::Watch(*a, calls);
  asset->Enable();

  synth::SoundDescription click;
  ASSERT_TRUE(synth::ParseDescriptionText(synth::presets::kClick, click, nullptr));
  auto* speaker = scene.CreateObject("speaker")->AddComponent<AudioSource>();
  speaker->clip = synth::Render(click);
  speaker->Play();
  EXPECT_TRUE(speaker->isPlaying());

  auto* puppet = scene.CreateObject("puppeteer")->AddComponent<Puppeteer>();
  puppet->app = &app;
  puppet->window = SDL_GetWindowID(app.window());
  app.Run(scene);

  ScreenMetrics m = app.metrics();
  EXPECT_EQ(devices.input->mousePosition(), m.WindowToScreen(30, 40));
  EXPECT_TRUE(devices.input->GetMouseButton(0));
  EXPECT_TRUE(devices.input->GetKey(SDL_SCANCODE_SPACE));
  auto has = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
  EXPECT_TRUE(has("Mouse/LeftClick started 1"));
  EXPECT_TRUE(has("Player/Jump performed 1"));
}

}  // namespace
}  // namespace engine
