/*
 * Runs the game's launch and level flow against a scene assembled in code, with scripted ads and
 * consent services, a recording audio backend and a preference file in a temporary folder. A test
 * calls Build once; the launch then happens in the first frame the loop runs, so its effects show
 * after Frames or Seconds has advanced time. OpenLevel goes through the UI manager and waits for
 * the tagged world object to appear. Results are read from the managers, the captured log and the
 * recorded analytics, which two free helpers reduce to comparable strings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Network.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScriptedAdsService.h"
#include "engine/platform/ScriptedConsentService.h"
#include "game/ads/AdsManager.h"
#include "game/core/BootstrapManager.h"
#include "game/core/Crypt.h"
#include "game/core/GameManager.h"
#include "game/core/MusicManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"
#include "game/input/CameraManager.h"
#include "game/level/SpawnManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelSuccessDialog.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/UIManager.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// The managers of the game's scene, built in code, with a level list from test content.
class GameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side from deleting each other's folder.
    dir_ = fs::temp_directory_path() / ("gameflow_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_.emplace((dir_ / "prefs.json").string());
    ASSERT_TRUE(content_.LoadDirectory(RAGDOLL_TEST_DATA "/gameflow")) << content_.errors().front();
  }
  void TearDown() override {
    // The network override is not part of the fixture and would carry over into the next test if
    // it were not dropped here.
    engine::SetNetworkReachableForTests(std::nullopt);
    fs::remove_all(dir_);
  }

  // Builds the scene; the launch runs at the first frame.
  void Build(bool online, std::optional<GameData> stored = std::nullopt) {
    // Must be set before the first frame, because the launch chooses between its online and
    // offline paths there.
    engine::SetNetworkReachableForTests(online);
    if (stored) {
      // Written under the key and encryption the storage manager reads, and flushed, so the launch
      // sees a returning player instead of a first launch.
      store_->SetString(StorageManager::DATA_PREFS, Crypt::Encrypt(stored->ToJson()));
      store_->Flush();
    }
    scene_.emplace();
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The pointer is taken before the move below hands the backend over; afterwards the fixture
    // only observes it and does not own it.
    audio_ = backend.get();
    auto* audioSystem = scene_->AddSystem(std::make_unique<engine::AudioSystem>(std::move(backend)));
    audioSystem->mixer().AddGroup("Sfx");
    audioSystem->mixer().AddGroup("Music");
    audioSystem->mixer().ExposeParameter("sfxMaster", "Sfx");
    audioSystem->mixer().ExposeParameter("musicMaster", "Music");
    scene_->AddSystem(std::make_unique<engine::Physics2D>(*scene_));
    // The whole tree is built inside one batch, so fields assigned after AddComponent, such as the
    // store, the spawn container and the level list, are filled in before EndBatch closes it.
    scene_->BeginBatch();
    auto* root = scene_->CreateObject("Managers");
    storage = root->scene().CreateObject("StorageManager", &root->transform())->AddComponent<StorageManager>();
    storage->SetStore(&*store_);
    sound = scene_->CreateObject("SoundManager", &root->transform())->AddComponent<SoundManager>();
    auto* musicObject = scene_->CreateObject("MusicManager", &root->transform());
    // The source goes onto the object before the manager. No line here assigns music->audioSource,
    // yet the music test expects it to be set.
    musicObject->AddComponent<engine::AudioSource>();
    music = musicObject->AddComponent<MusicManager>();
    scene_->CreateObject("AdsManager", &root->transform())->AddComponent<AdsManager>();
    auto* uiObject = scene_->CreateObject("UIManager", &root->transform());
    uiObject->AddComponent<UIManager>();
    // The screens the level flow goes through, with short enter and exit clips.
    auto panel = [&](const char* name) {
      auto* o = scene_->CreateObject(name, &uiObject->transform());
      // Every panel gets the same controller graph, so the enter and exit timing is the same for
      // all of them.
      o->AddComponent<engine::ui::Animator>()->SetGraph(content_.Get<engine::ui::AnimatorController>("panel")->graph());
      return o;
    };
    panel("Loading")->AddComponent<LoadingPanel>();
    hud = panel("Hud")->AddComponent<HudPanel>();
    success = panel("Success")->AddComponent<LevelSuccessDialog>();
    scene_->CreateObject("CameraManager", &root->transform())->AddComponent<CameraManager>();
    auto* spawn = scene_->CreateObject("SpawnManager", &root->transform())->AddComponent<SpawnManager>();
    spawn->spawnedContainer = scene_->CreateObject("Spawned");
    game = scene_->CreateObject("GameManager", &root->transform())->AddComponent<GameManager>();
    // The order matters: a level's position in this list is its id, so "levels/three" is id 2 and
    // the last one.
    for (const char* id : {"levels/one", "levels/two", "levels/three"}) {
      game->levels.emplace_back(id, content_.Get<LevelDefinition>(id));
    }
    scene_->CreateObject("BootstrapManager", &root->transform())->AddComponent<BootstrapManager>();
    scene_->EndBatch({root});
    loop_.emplace(*scene_);
  }

  void Frames(int n) { loop_->RunFrames(n); }
  // The loop was built on the scene and has to go first. The raw manager pointers of the fixture
  // must not be used after this call.
  void Destroy() {
    loop_.reset();
    scene_.reset();
  }
  // Chooses a level as level select does and runs until the loading screen has built it.
  void OpenLevel(int index) {
    UIManager::Instance()->TransitionToLevel(game->levels[index].Get());
    // The cap of 120 frames turns a level that never appears into a failed assertion instead of an
    // endless loop. That assertion leaves only this helper; the calling test goes on.
    for (int n = 0; n < 120 && WorldCount() == 0; ++n) Frames(1);
    ASSERT_EQ(WorldCount(), 1);
  }
  void Seconds(float s) { loop_->RunSeconds(s); }
  // Counts by tag, so a world left behind by an earlier level shows up as 2.
  int WorldCount() { return static_cast<int>(scene_->FindGameObjectsWithTag("World").size()); }

  // Installed before any scene and removed after the last.
  engine::ScopedService<engine::IAdsService, engine::ScriptedAdsService> sdk;
  engine::ScopedService<engine::IConsentService, engine::ScriptedConsentService> consent;
  fs::path dir_;
  // Members are destroyed in reverse order: the loop first, then the scene, then the store. The
  // storage manager holds a pointer to the store, so the store is declared before the scene.
  std::optional<engine::PreferenceStore> store_;
  engine::ContentDatabase content_;
  std::optional<engine::Scene> scene_;
  std::optional<engine::GameLoop> loop_;
  engine::RecordingAudioBackend* audio_ = nullptr;
  StorageManager* storage = nullptr;
  SoundManager* sound = nullptr;
  MusicManager* music = nullptr;
  GameManager* game = nullptr;
  HudPanel* hud = nullptr;
  LevelSuccessDialog* success = nullptr;
};

std::vector<std::string> Texts(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (auto& l : log.lines()) {
    // Drop the time stamp of the game's line format.
    auto dash = l.text.find(" - ");
    // A stamp such as "2024-03-05 14:03:07.250" is 23 characters long, so a separator at 23 marks
    // a stamped line. Only that first separator is cut: "First launch - creating initial game
    // data" keeps its own, and an unstamped line passes through whole.
    out.push_back(dash != std::string::npos && dash == 23 ? l.text.substr(dash + 3) : l.text);
  }
  return out;
}

// Joins each event name with its parameter values, for example "app_open:noInternetOnStart". A
// parameter that is not a string makes std::get throw, which fails the test.
std::vector<std::string> EventNames(const engine::ScopedRecordingAnalytics& a) {
  std::vector<std::string> out;
  for (auto& e : a.events()) {
    std::string s = e.name;
    for (auto& p : e.parameters) s += ":" + std::get<std::string>(p.value);
    out.push_back(s);
  }
  return out;
}

}  // namespace

TEST_F(GameFlow, OfflineLaunchReachesTheMenuInTheSameFrame) {
  // Capturing starts before Build so that the very first line of the launch is included.
  engine::LogCapture log;
  engine::ScopedRecordingAnalytics analytics;
  Build(/*online=*/false);
  Frames(1);
  std::vector<std::string> expected = {
      "******************* Botstraping application **************************",
      "----------- Initializing StorageManager -----------",
      "First launch - creating initial game data",
      "----------- Initializing SoundManager -----------",
      "----------- Initializing MusicManager -----------",
      "Internet connection not available in Start",
      "----------- Initializing UIManager -----------",
      "----------- Initializing GameManager -----------",
  };
  auto lines = Texts(log);
  ASSERT_GE(lines.size(), expected.size());
  // Only the start of the log is compared, in order; lines logged after the managers are up may
  // vary.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
  EXPECT_EQ(EventNames(analytics), (std::vector<std::string>{"app_open", "app_open:noInternetOnStart",
                                                             "screen_view:transitionToMenu"}));
  EXPECT_TRUE(CameraManager::Instance()->initialized);
  EXPECT_EQ(scene_->time.targetFrameRate, 60);
  EXPECT_EQ(WorldCount(), 0);  // the main menu opens; no level is built until one is chosen
}

TEST_F(GameFlow, OnlineLaunchStartsAdsAndOpensTheMenuTwoSecondsLater) {
  engine::LogCapture log;
  engine::ScopedRecordingAnalytics analytics;
  Build(/*online=*/true);
  Frames(1);
  EXPECT_TRUE(log.Contains("----------- Initializing AdsManager -----------"));
  EXPECT_EQ(EventNames(analytics), (std::vector<std::string>{"app_open"}));
  // The menu waits two seconds when online: at 1.9 it must not be there yet, and the further 0.15
  // takes the time to about 2.05.
  Seconds(1.9f);
  EXPECT_FALSE(log.Contains("Initializing UIManager"));
  Seconds(0.15f);
  EXPECT_TRUE(log.Contains("Initializing UIManager"));
  EXPECT_EQ(EventNames(analytics), (std::vector<std::string>{"app_open", "screen_view:transitionToMenu"}));
}

TEST_F(GameFlow, AdvertisingStartedAtLaunchIsAnnouncedOnceAndLogged) {
  engine::LogCapture log;
  Build(/*online=*/true);
  int raised = 0;
  // Added before the first frame, and the launch runs in that frame, so the handler cannot miss
  // the event.
  BootstrapManager::Instance()->OnAdsInitialized.Add([&] { ++raised; });
  Frames(10);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(log.Contains("Ads initialized"));
  // The launch's own handler on the class-wide event is gone again once the event has been raised.
  EXPECT_FALSE(AdsManager::OnAdsInitialized.HasSubscribers());
}

// The advertising manager's event belongs to its class: a launch whose scene is gone before
// advertising starts must not leave its handler behind.
TEST_F(GameFlow, TheLaunchLeavesNoHandlerOnTheAdvertisingEventOnceItsSceneIsGone) {
  // With the consent answer held back, advertising does not start, so the launch is still
  // subscribed when its scene is destroyed.
  consent->delivery().mode = engine::ScriptedDelivery::Mode::Held;
  Build(/*online=*/true);
  Frames(1);
  EXPECT_TRUE(AdsManager::OnAdsInitialized.HasSubscribers());
  Destroy();
  EXPECT_FALSE(AdsManager::OnAdsInitialized.HasSubscribers());
  // Raising the event with no scene left would call into destroyed objects if a handler had stayed
  // behind.
  AdsManager::OnAdsInitialized.Raise();
}

TEST_F(GameFlow, StoredAdsOffSkipsAdvertisingButStillOpensTheMenu) {
  GameData stored = GameData::FirstLaunch();
  stored.adsEnabled = false;
  engine::LogCapture log;
  Build(/*online=*/true, stored);
  // Long enough to pass the two-second wait of the online launch, so the missing ads line cannot
  // be a matter of checking too early.
  Seconds(2.1f);
  EXPECT_FALSE(log.Contains("Initializing AdsManager"));
  EXPECT_TRUE(log.Contains("Initializing GameManager"));
}

TEST_F(GameFlow, LevelBuildsUnderWorldWithItsPlayArea) {
  Build(false);
  Frames(1);
  OpenLevel(0);
  LevelDefinition* ld = game->currentLevelDefinition;
  ASSERT_NE(ld, nullptr);
  // These sides are narrower than the confiner's -10 to 10 checked below, so they come from the
  // level itself and not from the fallback that open levels use.
  EXPECT_FLOAT_EQ(ld->minX, -9);
  EXPECT_FLOAT_EQ(ld->maxX, 9);
  EXPECT_FLOAT_EQ(ld->minY, 0);
  EXPECT_FLOAT_EQ(ld->maxY, 8);
  engine::GameObject* world = scene_->FindWithTag("World");
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->name(), "World");
  EXPECT_EQ(world->transform().childCount(), 5);
  // Confiner spans -5..5 at scale 2, placed at x 0: -10..10.
  EXPECT_FLOAT_EQ(CameraManager::Instance()->confinerBox.minX, -10);
  EXPECT_FLOAT_EQ(CameraManager::Instance()->confinerBox.maxX, 10);
  EXPECT_TRUE(CameraManager::Instance()->cameraControlsEnabled);
}

TEST_F(GameFlow, StatesPassFromInitToPlayToGameOverOnce) {
  engine::LogCapture log;
  Build(false);
  Frames(1);
  OpenLevel(0);
  auto* sm = game->gameStateMachine.Get();
  ASSERT_NE(sm, nullptr);
  EXPECT_TRUE(sm->IsCurrentStateOfType<GameInitState>());
  game->WinConditionReached();  // too early: ignored
  EXPECT_TRUE(sm->IsCurrentStateOfType<GameInitState>());
  // The start delay ends between 0.75 and 0.85 seconds after the world appears; the two checks
  // bracket it.
  Seconds(0.75f);
  EXPECT_TRUE(sm->IsCurrentStateOfType<GameInitState>());
  Seconds(0.1f);
  EXPECT_TRUE(sm->IsCurrentStateOfType<GamePlayState>());
  EXPECT_TRUE(UIManager::Instance()->IsHudActive());
  game->WinConditionReached();
  // The second call arrives when the game is already over and must not enter that state again,
  // which the single "game over" line proves.
  game->WinConditionReached();
  EXPECT_TRUE(sm->IsCurrentStateOfType<GameOverState>());
  int gameOvers = 0;
  for (auto& t : Texts(log)) gameOvers += t == "game over";
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(success->gameObject().activeSelf());
  // The HUD stays active beneath the success dialog.
  EXPECT_TRUE(hud->gameObject().activeSelf());
}

TEST_F(GameFlow, ReplayLeavesOneWorldAndNextStopsAtTheLastLevel) {
  engine::LogCapture log;
  Build(false);
  Frames(1);
  OpenLevel(0);
  Seconds(1.2f);  // playing, the loading screen gone
  // A handle turns false once its object is destroyed, which a raw pointer could not show. It lets
  // the test tell a rebuilt world from the old one left in place.
  engine::Handle<engine::GameObject> first = scene_->FindWithTag("World");
  game->ReplayCurrentLevel();
  Seconds(1.5f);  // the loading screen covers, the level is rebuilt, the screen clears
  EXPECT_EQ(WorldCount(), 1);
  EXPECT_FALSE(first);
  // Two steps lead from id 0 to id 2; the third call further down finds no next level, logs that
  // and leaves id and world as they are.
  game->ProceedToNextLevel();
  Seconds(1.5f);
  game->ProceedToNextLevel();
  Seconds(1.5f);
  EXPECT_EQ(game->currentLevelId, 2);
  EXPECT_EQ(game->currentLevelDefinition->levelName, "Level three");
  game->ProceedToNextLevel();
  Seconds(1.5f);
  EXPECT_TRUE(log.Contains("2 is last level"));
  EXPECT_EQ(game->currentLevelId, 2);
  EXPECT_EQ(WorldCount(), 1);
}

TEST_F(GameFlow, LeavingDuringTheStartDelayCancelsTheStart) {
  Build(false);
  Frames(1);
  OpenLevel(0);
  // Still inside the start delay, which ends after more than 0.75 seconds. The further second
  // after unloading goes well past it, so a start that was not cancelled would show as the play
  // state.
  Seconds(0.5f);
  game->UnloadCurrentLevel();
  Seconds(1.0f);
  EXPECT_TRUE(game->gameStateMachine->IsCurrentStateOfType<GameInitState>());
  game->WinConditionReached();
  EXPECT_FALSE(game->gameStateMachine->IsCurrentStateOfType<GameOverState>());
}

TEST_F(GameFlow, UnknownLevelIsRefused) {
  engine::LogCapture log;
  Build(false);
  Frames(1);
  // A definition that is not in game->levels; refusing it must leave both the id and the current
  // definition untouched.
  LevelDefinition stranger;
  int before = game->currentLevelId;
  game->SetLevelDefinition(&stranger);
  EXPECT_EQ(game->currentLevelId, before);
  EXPECT_NE(game->currentLevelDefinition, &stranger);
}

TEST_F(GameFlow, OpenSidesFallBackToTheConfiner) {
  engine::LogCapture log;
  Build(false);
  Frames(1);
  LevelDefinition* open = content_.Get<LevelDefinition>("levels/open");
  // The level has to be in the list first, since SetLevelDefinition refuses one it does not know.
  game->levels.emplace_back("levels/open", open);
  game->SetLevelDefinition(open);
  // Called directly in place of the loading screen, so the level is built at once and no frames
  // have to run.
  game->OnLoadingScreenReady();
  EXPECT_FLOAT_EQ(open->minY, 0);
  EXPECT_FLOAT_EQ(open->minX, -10);
  EXPECT_FLOAT_EQ(open->maxX, 10);
  EXPECT_FLOAT_EQ(open->maxY, 9);
  EXPECT_TRUE(log.Contains("Level Open has no ground enclosing it"));
}

TEST_F(GameFlow, SoundChannelsThrottleAndVolumes) {
  engine::LogCapture log;
  Build(false);
  Frames(1);
  auto clip = std::make_shared<engine::AudioClip>("thud", std::vector<float>(2000, 0.1f));
  std::vector<engine::AudioClipPtr> clips{clip};
  // Real sources for the throttled channels.
  auto* src = scene_->CreateObject("Sources");
  sound->impactsAudioSource = src->AddComponent<engine::AudioSource>();
  sound->ragdollsAudioSource = src->AddComponent<engine::AudioSource>();
  audio_->ClearJournal();
  float t0 = scene_->time.time;
  // Sets the last impact to the present moment, so the gap in the next call is exactly 0.
  sound->lastImpactTime = t0;
  sound->PlayImpactRandomOneShot(clips, 1, 0.1f);  // gap 0 < 0.1: dropped
  EXPECT_EQ(audio_->Calls(engine::RecordingAudioBackend::Call::Play).size(), 0u);
  Seconds(0.1f);
  sound->PlayImpactRandomOneShot(clips, 0.5f, 0.1f);
  sound->PlayRagdollRandomOneShot(clips, 1, 0);  // separate clock
  auto plays = audio_->Calls(engine::RecordingAudioBackend::Call::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_NEAR(plays[0].gain, 0.8f * 0.5f, 1e-4);  // the stored effects volume × the multiplier
  // An empty clip list must not move the clock; otherwise a call that plays nothing would hold
  // back the next real impact.
  float clock = sound->lastImpactTime;
  sound->PlayImpactRandomOneShot({}, 1, 0.1f);
  EXPECT_TRUE(log.Contains("Audio clips are empty"));
  EXPECT_EQ(sound->lastImpactTime, clock);
  sound->ChangeVolume(1.5f);
  EXPECT_EQ(sound->GetVolume(), 0);
  EXPECT_EQ(VolumeToDecibels(0), -std::numeric_limits<float>::infinity());
  // The result is 20 times the natural logarithm of the volume: ln 0.8 = -0.22314 gives -4.4629,
  // and ln 0.01 = -4.60517 gives -92.1034.
  EXPECT_NEAR(VolumeToDecibels(0.8f), -4.4629f, 1e-3);
  EXPECT_NEAR(VolumeToDecibels(0.01f), -92.1034f, 1e-3);
}

TEST_F(GameFlow, MusicSliderPausesAtZeroAndResumesAsItRises) {
  Build(false);
  Frames(1);
  engine::AudioSource* source = music->audioSource.Get();
  ASSERT_NE(source, nullptr);
  music->ChangeVolume(0);
  music->SaveCurrentMusicVolume();
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(storage->GetMusicVolume(), 0);
  // Raising the volume is enough to resume the source; no save is needed in between.
  music->ChangeVolume(0.2f);
  EXPECT_FALSE(source->isPaused());
}
