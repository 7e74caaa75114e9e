// The game's managers and a screen registry built in code, with short test clips on every
// panel, over test content in tests/data/game_ui: for tests of the registry, the transitions
// and the screens' handlers without the real layouts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Network.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdsManager.h"
#include "game/core/BootstrapManager.h"
#include "game/core/GameManager.h"
#include "game/core/MusicManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/input/CameraManager.h"
#include "game/input/InputManager.h"
#include "game/level/SpawnManager.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Slider.h"
#include "game/ui/BgPanel.h"
#include "game/ui/CurtainPanel.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelFailedDialog.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelSuccessDialog.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/ShopDialog.h"
#include "game/ui/SliderExtended.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockDialog.h"

namespace uitest {

// Sets up the game's managers and interface root in code, so that a test can add the panels it
// needs and step the loop in exact 10 ms frames. SetUp prepares the folder, the store and the
// content; the scene does not exist until a test calls Build, and the launch follows at the first
// frame. The scene owns the objects behind the plain pointers here, while the store and content it
// uses belong to the fixture. AllScreens builds on this with a full set of screens and a shortcut
// into a level.
class ScreenFixture : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("screens_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store_.emplace((dir_ / "prefs.json").string());
    // The message after the macro is evaluated on failure alone, so the list of errors is not
    // touched when loading succeeds.
    ASSERT_TRUE(content_.LoadDirectory(RAGDOLL_TEST_DATA "/game_ui")) << content_.errors().front();
    // A setting for the whole process, not for this scene, which is why TearDown has to give it
    // back.
    engine::SetNetworkReachableForTests(false);
  }
  void TearDown() override {
    // Dropped first, while the store that the storage manager points to is still there and the
    // folder still exists.
    scene_.reset();
    engine::SetNetworkReachableForTests(std::nullopt);
    std::filesystem::remove_all(dir_);
  }

  // The managers, and the registry with whatever panels `addPanels` puts under `uiRoot`; the
  // launch runs at the first frame.
  template <class F>
  void Build(F&& addPanels) {
    scene_.emplace();
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // Taken before the move: afterwards the unique_ptr is empty and the audio system owns the
    // backend. Clicks reads the recorded calls through this pointer.
    audio_ = backend.get();
    auto* audioSystem = scene_->AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    // The groups come first, since each exposed parameter names the group it belongs to.
    audioSystem->mixer().AddGroup("Sfx");
    audioSystem->mixer().AddGroup("Music");
    audioSystem->mixer().ExposeParameter("sfxMaster", "Sfx");
    audioSystem->mixer().ExposeParameter("musicMaster", "Music");
    scene_->AddSystem(std::make_unique<engine::Physics2D>(*scene_));
    input_ = scene_->AddSystem(std::make_unique<engine::InputSystem>());
    ui_ = scene_->AddSystem(std::make_unique<engine::ui::UISystem>(*scene_));
    loop_.emplace(*scene_);
    loop_->SetRenderingEnabled(false);

    // Objects, components and references are wired up inside one batch, so the managers are
    // complete when EndBatch receives their root.
    scene_->BeginBatch();
    auto* managers = scene_->CreateObject("Managers");
    auto* t = &managers->transform();
    storage = scene_->CreateObject("StorageManager", t)->AddComponent<game::StorageManager>();
    // The manager gets a pointer into the fixture's optional, which must stay filled for as long
    // as the scene lives.
    storage->SetStore(&*store_);
    auto* soundObject = scene_->CreateObject("SoundManager", t);
    sound = soundObject->AddComponent<game::SoundManager>();
    sound->uiAudioSource = scene_->CreateObject("Ui", &soundObject->transform())->AddComponent<engine::AudioSource>();
    sound->audioClipsSO = {"click_sounds", content_.Get<game::AudioClipsSO>("click_sounds")};
    auto* musicObject = scene_->CreateObject("MusicManager", t);
    // Put on the same object before the manager, with no field set to hand it over.
    musicObject->AddComponent<engine::AudioSource>();
    music = musicObject->AddComponent<game::MusicManager>();
    scene_->CreateObject("AdsManager", t)->AddComponent<game::AdsManager>();
    // Has to be set before addPanels runs, because AddPanel places a panel here when it is given
    // no parent.
    uiRoot = scene_->CreateObject("UI", t);
    uiRoot->AddComponent<engine::ui::RectTransform>();
    uiRoot->AddComponent<engine::ui::Canvas>();
    uiRoot->AddComponent<game::UIManager>();
    // Called inside the batch, so panels can have their fields filled in before the scene is
    // completed.
    addPanels();
    scene_->CreateObject("InputManager", t)->AddComponent<game::InputManager>();
    auto* cameraObject = scene_->CreateObject("Main Camera", t);
    cameraObject->transform().SetPosition({0, 4, -10});
    auto* cam = cameraObject->AddComponent<engine::Camera>();
    cam->orthographicSize = 6;
    // Nothing is drawn, but the camera needs a definite size for TapWorld to turn a world point
    // into mouse pixels.
    cam->SetPixelSize({1920, 1080});
    scene_->CreateObject("CameraManager", t)->AddComponent<game::CameraManager>()->cam = cam;
    auto* spawn = scene_->CreateObject("SpawnManager", t)->AddComponent<game::SpawnManager>();
    // Made without a parent, so spawned things are not below the managers' root.
    spawn->spawnedContainer = scene_->CreateObject("Spawned");
    game = scene_->CreateObject("GameManager", t)->AddComponent<game::GameManager>();
    // The order here is the index IntoLevel takes: 0 is levels/first and 1 is levels/second.
    for (const char* id : {"levels/first", "levels/second"}) {
      game->levels.emplace_back(id, content_.Get<game::LevelDefinition>(id));
    }
    scene_->CreateObject("BootstrapManager", t)->AddComponent<game::BootstrapManager>();
    scene_->EndBatch({managers});
  }

  // A panel of class T under the interface root (or `parent`), filling it, playing `controller`.
  template <class T>
  T* AddPanel(const std::string& name, const char* controller = "panel", engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene_->CreateObject(name, &(parent ? parent : uiRoot)->transform());
    // Stretched over its parent, so a panel's size follows from the root and needs no numbers of
    // its own.
    o->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* animator = o->AddComponent<engine::ui::Animator>();
    // The controller must exist in the test content, as its graph is read without a check. The
    // animator is ready before the panel component joins the object.
    animator->SetGraph(content_.Get<engine::ui::AnimatorController>(controller)->graph());
    return o->AddComponent<T>();
  }
  // The name matters: ButtonOf finds the button again by it, and it must match what the panel's
  // own code expects.
  engine::ui::Button* AddButton(engine::Component* panel, const std::string& name) {
    engine::GameObject* o = scene_->CreateObject(name, &panel->transform());
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->sizeDelta = {100, 100};
    o->AddComponent<engine::ui::Image>();
    return o->AddComponent<engine::ui::Button>();
  }

  void Frames(int n) { loop_->RunFrames(n, kStep); }
  // Adding a half rounds to the nearest frame, so a quotient such as 29.99 gives 30 frames and not
  // 29. A wait of 0.8 s is 80 frames.
  void Seconds(float s) { loop_->RunFrames(static_cast<int>(s / kStep + 0.5f), kStep); }
  // Counts from the building of the scene onwards, so a test that wants the clicks of one action
  // compares the number before and after.
  int Clicks() const {
    int n = 0;
    for (auto& e : audio_->Calls(engine::RecordingAudioBackend::Call::Play)) n += e.clip == "click";
    return n;
  }
  // A tap on the world at a world point, through the mouse, as the spawn manager hears it.
  void TapWorld(engine::Vec3 world) {
    engine::Vec3 screen = game::CameraManager::Instance()->GetCam()->WorldToScreenPoint(world);
    // Move, press and release each get a frame of their own, so the input is seen as a click in
    // sequence and not as one merged change.
    input_->InjectMouseMove({screen.x, screen.y});
    Frames(1);
    input_->InjectMouseButton(0, true);
    Frames(1);
    input_->InjectMouseButton(0, false);
    Frames(1);
  }
  // Counts the tagged objects, so a test can tell no world from one, and one from two left
  // standing together.
  int WorldCount() { return static_cast<int>(scene_->FindGameObjectsWithTag("World").size()); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
  // Name of the state the panel's animator is in, or an empty string if the object has no
  // animator. The component itself must not be null.
  static std::string State(const engine::Component* c) {
    auto* a = c->GetComponent<engine::ui::Animator>();
    return a ? a->currentStateName() : "";
  }
  // Dereferenced without a check, so it may be used once Build has made the manager, not before.
  game::UIManager& ui() { return *game::UIManager::Instance(); }

  // Steps of 10 ms, so the transitions' times fall between frames.
  static constexpr float kStep = 0.01f;

  // Members are destroyed from the bottom up, so the store and content declared above the scene
  // outlive it even without TearDown.
  std::filesystem::path dir_;
  std::optional<engine::PreferenceStore> store_;
  engine::ContentDatabase content_;
  std::optional<engine::Scene> scene_;
  std::optional<engine::GameLoop> loop_;
  // Null until Build fills them, and pointing into the scene from then on.
  engine::RecordingAudioBackend* audio_ = nullptr;
  engine::ui::UISystem* ui_ = nullptr;
  engine::InputSystem* input_ = nullptr;
  engine::GameObject* uiRoot = nullptr;
  game::StorageManager* storage = nullptr;
  game::SoundManager* sound = nullptr;
  game::MusicManager* music = nullptr;
  game::GameManager* game = nullptr;
};

// Every screen and dialog the transitions use, each with its named buttons.
class AllScreens : public ScreenFixture {
 public:
  // The lambda runs inside Build, when the interface root exists and the batch is still open, so
  // references between panels can be set freely.
  void BuildAll() {
    Build([&] {
      menu = AddPanel<game::MainMenuPanel>("MainMenu");
      for (const char* b : {"StartButton", "OptionsButton", "ShopButton"}) AddButton(menu, b);
      // A plain object beside the menu, not below it, so its active flag can be checked apart from
      // the menu's.
      menuBackdrop = scene_->CreateObject("MenuBackdrop", &uiRoot->transform());
      menu->mainMenuBg = menuBackdrop;
      menu->volume = scene_->CreateObject("Volume", &uiRoot->transform())->AddComponent<engine::PostProcessVolume>();
      select = AddPanel<game::LevelSelectPanel>("LevelSelect");
      AddButton(select, "BackButton");
      AddButton(select, "HelpButton");
      auto* list = scene_->CreateObject("List", &select->transform());
      list->AddComponent<engine::ui::RectTransform>();
      // The list starts empty; the entries for levels and rating come from the templates named by
      // the ids below, which must exist in the test content.
      select->content = list;
      select->levelSelectorPf.id = "level_entry";
      select->ratePf.id = "rate_entry";
      hud = AddPanel<game::HudPanel>("Hud");
      AddButton(hud, "BackButton");
      loading = AddPanel<game::LoadingPanel>("Loading");
      failed = AddPanel<game::LevelFailedDialog>("Failed");
      for (const char* b : {"ExitButton", "ReplayButton", "DismissButton"}) AddButton(failed, b);
      success = AddPanel<game::LevelSuccessDialog>("Success");
      for (const char* b : {"ExitButton", "NextButton", "GetRewardButton", "DismissButton"}) AddButton(success, b);
      options = AddPanel<game::OptionsDialog>("Options");
      for (const char* b : {"PrivacyButton", "DismissButton"}) AddButton(options, b);
      // The two sliders are handed over as fields, unlike the buttons, which are known by name.
      options->musicSlider = AddSlider(options, "Music");
      options->sfxSlider = AddSlider(options, "Sfx");
      unlock = AddPanel<game::UnlockDialog>("Unlock");
      for (const char* b : {"UnlockButton", "DismissButton"}) AddButton(unlock, b);
      shop = AddPanel<game::ShopDialog>("Shop");
      AddButton(shop, "DismissButton");
      shop->rewadWidgetPf.id = "reward_entry";
      curtain = AddPanel<game::CurtainPanel>("Curtain");
      // The one panel here that plays a controller other than the default "panel".
      cover = AddPanel<game::BgPanel>("Cover", "cover");
      // The panel component exists by now, so the image is added to its object afterwards and
      // assigned by hand.
      cover->image = cover->gameObject().AddComponent<engine::ui::Image>();
    });
  }
  game::SliderExtended* AddSlider(engine::Component* panel, const std::string& name) {
    engine::GameObject* o = scene_->CreateObject(name, &panel->transform());
    o->AddComponent<engine::ui::RectTransform>();
    // The plain slider goes on first, so it is already on the object when the extended one is
    // added.
    o->AddComponent<engine::ui::Slider>();
    return o->AddComponent<game::SliderExtended>();
  }
  engine::ui::Button& ButtonOf(engine::Component* panel, const std::string& name) {
    // Neither the lookup nor the component is checked, so the name must be one that was given to
    // this panel in BuildAll.
    return *panel->transform().Find(name)->gameObject().GetComponent<engine::ui::Button>();
  }
  // Calls the button directly, without the mouse, so neither its place on screen nor anything
  // lying over it plays a part.
  void Press(engine::Component* panel, const std::string& name) { ButtonOf(panel, name).Press(); }
  // Launch, then the level chosen from level select, built and playing.
  void IntoLevel(int index = 0) {
    // The launch happens in this frame, and a transition can be asked for after it.
    Frames(1);
    ui().TransitionToLevelSelect();
    Seconds(0.8f);
    // The index is not checked; with the levels from Build it may be 0 or 1.
    ui().TransitionToLevel(game->levels[index].Get());
    // The stages of the transition one after another: 1.65 s in total, or 165 frames of 10 ms.
    // With less time the level would not yet be playing.
    Seconds(0.3f + 0.25f + 0.8f + 0.3f);
  }

  // Null until BuildAll has run; the scene owns the panels, so these end with it.
  game::MainMenuPanel* menu = nullptr;
  engine::GameObject* menuBackdrop = nullptr;
  game::LevelSelectPanel* select = nullptr;
  game::HudPanel* hud = nullptr;
  game::LoadingPanel* loading = nullptr;
  game::LevelFailedDialog* failed = nullptr;
  game::LevelSuccessDialog* success = nullptr;
  game::OptionsDialog* options = nullptr;
  game::UnlockDialog* unlock = nullptr;
  game::ShopDialog* shop = nullptr;
  game::CurtainPanel* curtain = nullptr;
  game::BgPanel* cover = nullptr;
};


}  // namespace uitest
