/*
 * Drives a live scene with injected mouse moves and buttons and checks what a tap on the world
 * selects, places, logs and counts. Input runs from Press, MoveTo and Release, with a frame after
 * each, to the spawn manager, which hangs placed objects under a container that the helpers then
 * read. The fixture builds a new scene, camera, preference store and floor for each test. Requests
 * for ads and the rating prompt show up as log lines, which the pacing tests count.
 */
#include "game/level/SpawnManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/content/ContentDatabase.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/ContentRecords.h"
#include "game/core/StorageManager.h"
#include "game/input/CameraManager.h"
#include "game/input/PointerOverUI.h"
#include "game/ragdoll/SpawnableObject.h"
#include "tests/game/input/InputSceneRig.h"

using engine::Vec2;
using engine::Vec3;
using namespace game;
namespace fs = std::filesystem;

namespace spawntest {

// A ragdoll riding a vehicle answers the vehicle as its parent.
class Rider : public SpawnableObject {
 public:
  // While this handle is unset the rider has no parent, so a pick stays on the rider itself.
  engine::Handle<ISpawnable> vehicle;
  ISpawnable* GetParentSpawnable() override { return vehicle.Get(); }
};

// A part with no SpawnableObject of its own: a pick on it has to be redirected through
// GetMainGameObject to the object it belongs to.
class Wheel : public engine::Component, public ISpawnableSubpart {
 public:
  engine::Handle<engine::GameObject> owner;
  engine::GameObject* GetMainGameObject() override { return owner.Get(); }
};

}  // namespace spawntest

namespace {

// 60 pixels per unit, the origin at the centre of the 800 x 600 screen; a floor of ground
// (not selectable) whose top is at y = 0.
class SpawnManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message is evaluated only when the load fails, so a successful load does not call
    // front() on an empty list.
    ASSERT_TRUE(content_.LoadDirectory(RAGDOLL_TEST_DATA "/level")) << content_.errors().front();
    dir_ = fs::temp_directory_path() / ("spawn_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_.emplace((dir_ / "prefs.json").string());
    rig_.emplace();
    engine::Scene& s = rig_->scene;
    engine::Physics2D::Of(s);
    auto* camObject = s.CreateObject("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    camObject->AddComponent<engine::Camera>()->SetPixelSize({800, 600});
    camera = s.CreateObject("CameraManager")->AddComponent<CameraManager>();
    storage = s.CreateObject("StorageManager")->AddComponent<StorageManager>();
    storage->SetStore(&*store_);
    storage->Init();
    // With ads off, a request for an interstitial ends in an "Ads disabled" log line, which the
    // pacing test counts.
    storage->gameData.adsEnabled = false;
    container = s.CreateObject("SpawnedItems");
    spawn = s.CreateObject("SpawnManager")->AddComponent<SpawnManager>();
    spawn->spawnedContainer = container;
    spawn->selectableLayers = engine::LayerMask::GetMask("BodyPart", "Item");
    content_.templates().Instantiate("floor", s)->transform().SetPosition({0, -0.5f, 0});
    rig_->Frame();
    crate = content_.Get<SpawnableItemSO>("items/crate");
    ASSERT_NE(crate, nullptr);
  }
  void TearDown() override {
    // The override does not belong to the scene, so if it stayed set it would carry over into
    // later tests.
    SetPointerOverUIForTests(std::nullopt);
    // The scene goes before the folder and before store_, because its StorageManager was given a
    // pointer to that store.
    rig_.reset();
    fs::remove_all(dir_);
  }

  // World (2, 3) becomes pixel (520, 480). The formula holds while the camera stays at x = y = 0
  // and keeps its size.
  static Vec2 Screen(Vec2 world) { return {400 + 60 * world.x, 300 + 60 * world.y}; }
  void Press(Vec2 world) {
    rig_->input->InjectMouseMove(Screen(world));
    rig_->input->InjectMouseButton(0, true);
    rig_->Frame();
  }
  void MoveTo(Vec2 world) {
    rig_->input->InjectMouseMove(Screen(world));
    rig_->Frame();
  }
  // Releases wherever the pointer was last moved, so a MoveTo between Press and Release can turn a
  // tap into a drag.
  void Release() {
    rig_->input->InjectMouseButton(0, false);
    rig_->Frame();
  }
  void Tap(Vec2 world) {
    Press(world);
    Release();
  }
  int Placed() const { return container->transform().childCount(); }
  engine::GameObject* LastPlaced() const {
    int n = container->transform().childCount();
    return n ? &container->transform().GetChild(n - 1)->gameObject() : nullptr;
  }
  // Makes a one-unit box on a layer that can be picked. Unless a parent is given it sits outside
  // the container, so Placed() does not count it.
  engine::GameObject* Object(const char* name, Vec2 at, engine::Transform* parent = nullptr) {
    engine::GameObject* o = rig_->scene.CreateObject(name, parent);
    o->transform().SetPosition({at.x, at.y, 0});
    o->SetLayer(engine::LayerMask::NameToLayer("Item"));
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    return o;
  }
  static int Count(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    for (auto& l : log.lines()) n += l.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  engine::ContentDatabase content_;
  fs::path dir_;
  std::optional<engine::PreferenceStore> store_;
  std::optional<gametest::InputSceneRig> rig_;
  CameraManager* camera = nullptr;
  StorageManager* storage = nullptr;
  engine::GameObject* container = nullptr;
  SpawnManager* spawn = nullptr;
  SpawnableItemSO* crate = nullptr;
};

TEST_F(SpawnManagerTest, ATapOnTheFloorPlacesTheChosenItemThereLogsItAndSelectsIt) {
  engine::ScopedRecordingAnalytics analytics;
  spawn->SetItemToSpawnSo(crate);
  Press({2, 3});
  EXPECT_TRUE(camera->panCamera);
  Release();
  EXPECT_FALSE(camera->panCamera);
  ASSERT_EQ(Placed(), 1);
  engine::GameObject* placed = LastPlaced();
  Vec3 at = placed->transform().position();
  // Placed in the release's frame, so one physics step of falling at most.
  EXPECT_NEAR(at.x, 2, 1e-3);
  EXPECT_NEAR(at.y, 3, 0.01);
  EXPECT_EQ(at.z, 0);
  auto* s = placed->GetComponent<SpawnableObject>();
  EXPECT_EQ(s->GetItemSo(), crate);
  EXPECT_EQ(spawn->GetCurrentSelection(), s);
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].name, engine::analytics::kEventSelectItem);
  ASSERT_EQ(analytics.events()[0].parameters.size(), 1u);
  EXPECT_EQ(analytics.events()[0].parameters[0].name, engine::analytics::kParameterCharacter);
  EXPECT_EQ(std::get<std::string>(analytics.events()[0].parameters[0].value), "Crate");
  // The chosen item stays chosen.
  Tap({-2, 3});
  EXPECT_EQ(Placed(), 2);
}

TEST_F(SpawnManagerTest, OnlyAReleaseWithinHalfAUnitOfThePressPlaces) {
  spawn->SetItemToSpawnSo(crate);
  Press({0, 2});
  // Half a unit is 30 pixels here, from (400, 420) to (430, 420); the limit itself is included.
  MoveTo({0.5f, 2});
  Release();
  EXPECT_EQ(Placed(), 1) << "exactly 0.5 still counts as a tap";
  Press({0, 4});
  // 36 pixels, just past the limit: the press has become a drag, so the count stays at one though
  // the crate is still chosen.
  MoveTo({0.6f, 4});
  EXPECT_TRUE(camera->panCamera);
  Release();
  EXPECT_EQ(Placed(), 1);
  EXPECT_FALSE(camera->panCamera);
}

TEST_F(SpawnManagerTest, WithoutAChosenItemATapPlacesNothing) {
  spawn->SetItemToSpawnSo(crate);
  spawn->ClearItemToSpawnSo();
  Tap({0, 2});
  EXPECT_EQ(Placed(), 0);
}

TEST_F(SpawnManagerTest, APressOnAPlacedItemSelectsItAndPlacesNothing) {
  spawn->SetItemToSpawnSo(crate);
  Tap({0, 3});
  ASSERT_EQ(Placed(), 1);
  auto* first = LastPlaced()->GetComponent<SpawnableObject>();
  Tap({-3, 3});
  ASSERT_EQ(Placed(), 2);
  // The second crate has taken the selection, so finding the first one selected below has to come
  // from the press.
  ASSERT_NE(spawn->GetCurrentSelection(), first);
  Press({0.2f, 3.1f});
  EXPECT_FALSE(camera->panCamera);
  EXPECT_EQ(spawn->GetCurrentSelection(), first);
  Release();
  EXPECT_EQ(Placed(), 2);
}

TEST_F(SpawnManagerTest, ARiderOrAWheelSelectsTheirVehicle) {
  engine::GameObject* car = Object("Car", {0, 3});
  auto* vehicle = car->AddComponent<SpawnableObject>();
  // A pick selects an object only if it has an item definition, as the next test shows.
  vehicle->SetItemSo(crate);
  auto* rider = Object("Rider", {0, 5})->AddComponent<spawntest::Rider>();
  rider->SetItemSo(crate);
  // A child of the car, but three units from its one-unit box, so a tap at (3, 3) hits just the
  // wheel.
  auto* wheel = Object("Wheel", {3, 3}, &car->transform())->AddComponent<spawntest::Wheel>();
  wheel->owner = car;
  rig_->Frame();

  Tap({0, 5});
  EXPECT_EQ(spawn->GetCurrentSelection(), rider) << "a free rider is selected itself";
  rider->vehicle = vehicle;
  spawn->ClearCurrentSelection();
  Tap({0, 5});
  EXPECT_EQ(spawn->GetCurrentSelection(), vehicle);
  // The vehicle is already selected; without clearing, the wheel's check would pass even if its
  // tap did nothing.
  spawn->ClearCurrentSelection();
  Tap({3, 3});
  EXPECT_EQ(spawn->GetCurrentSelection(), vehicle);
}

TEST_F(SpawnManagerTest, APickWithoutItemDefinitionSelectsNothingButStillPlacesNothing) {
  Object("Scenery", {0, 3})->AddComponent<SpawnableObject>();
  spawn->SetItemToSpawnSo(crate);
  Tap({0, 3});
  EXPECT_EQ(Placed(), 0);
  EXPECT_EQ(spawn->GetCurrentSelection(), nullptr);
}

TEST_F(SpawnManagerTest, TappingTheInterfaceNeverReachesTheWorld) {
  spawn->SetItemToSpawnSo(crate);
  // A world press, then a press over a control released off it.
  Press({1, 1});
  SetPointerOverUIForTests(true);
  Release();
  EXPECT_EQ(Placed(), 0) << "a release over the interface places nothing";
  Press({1, 1});
  // The first press began a pan, so false here also means that this pan has ended by now.
  EXPECT_FALSE(camera->panCamera) << "the press over the interface changed nothing";
  SetPointerOverUIForTests(false);
  Release();
  EXPECT_EQ(Placed(), 0) << "the release of a press over the interface places nothing";
  Tap({1, 1});
  EXPECT_EQ(Placed(), 1);
}

TEST_F(SpawnManagerTest, ClearingRemovesEverythingPlacedButKeepsTheChosenItem) {
  spawn->SetItemToSpawnSo(crate);
  Tap({0, 2});
  Tap({3, 2});
  spawn->ClearItems();
  rig_->Frame();
  EXPECT_EQ(Placed(), 0);
  EXPECT_EQ(spawn->GetCurrentSelection(), nullptr);
  Tap({0, 2});
  EXPECT_EQ(Placed(), 1);
}

TEST_F(SpawnManagerTest, PacingPassesOnWholeMultiplesAndAZeroIntervalTurnsItOff) {
  struct Case {
    int interval;
    std::vector<int> passing;  // counts 1..10
  };
  // The sign is ignored: for interval -3 the count 6 passes because 6 divides by 3. Zero has to be
  // handled apart, since a remainder by zero is undefined in C++.
  const Case cases[] = {{5, {5, 10}}, {0, {}}, {-1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {-3, {3, 6, 9}}};
  for (const Case& c : cases) {
    std::vector<int> got;
    for (int n = 1; n <= 10; ++n) {
      if (SpawnManager::PacingPasses(n, c.interval)) got.push_back(n);
    }
    EXPECT_EQ(got, c.passing) << "interval " << c.interval;
  }
}

TEST_F(SpawnManagerTest, EveryFifthRagdollAndTenthExplosiveAsksForAnInterstitial) {
  engine::LogCapture log;
  spawn->SetItemToSpawnSo(content_.Get<SpawnableItemSO>("items/doll"));
  for (int i = 1; i <= 10; ++i) {
    // The taps move one unit right at a time, from x = -4 to 5, because a tap that hits a placed
    // doll would select it instead of placing another.
    Tap({-5 + float(i), 2});
    EXPECT_EQ(Count(log, "Ads disabled"), i / 5) << "ragdoll " << i;
  }
  EXPECT_EQ(spawn->ragdollsSpawned, 10);
  log.Clear();
  spawn->SetItemToSpawnSo(content_.Get<SpawnableItemSO>("items/mine"));
  for (int i = 1; i <= 10; ++i) Tap({-5 + float(i), 4});
  EXPECT_EQ(spawn->explosivesSpawned, 10);
  EXPECT_EQ(Count(log, "Ads disabled"), 1);
  // One that is both advances both counters and may ask twice.
  spawn->explosiveInterstitialInterval = -1;
  log.Clear();
  spawn->SetItemToSpawnSo(content_.Get<SpawnableItemSO>("items/both"));
  // Both counters go from 10 to 15. Interval -1 lets counts 11 to 15 pass, which makes five
  // requests; the ragdoll interval passes just 15, one more.
  for (int i = 1; i <= 5; ++i) Tap({-5 + float(i), 6});
  EXPECT_EQ(spawn->ragdollsSpawned, 15);
  EXPECT_EQ(spawn->explosivesSpawned, 15);
  EXPECT_EQ(Count(log, "Ads disabled"), 5 + 1) << "five as explosives, one as the fifteenth ragdoll";
}

TEST_F(SpawnManagerTest, EveryThirtiethSpawnConsidersThePrompt) {
  engine::LogCapture log;
  storage->gameData.remindMeLaterCount = 1;
  spawn->SetItemToSpawnSo(crate);
  const std::string line = "Will not show rate and share - remindMeCount 1 didRate False didShare False";
  auto placeOne = [this] {
    // Emptying the container first keeps the spot free for the tap. The spawn counter is not reset
    // by this and still reaches 60.
    spawn->ClearItems();
    rig_->Frame();
    Tap({0, 2});
  };
  for (int i = 1; i <= 60; ++i) {
    placeOne();
    EXPECT_EQ(Count(log, line), i / 30) << "spawn " << i;
  }
  EXPECT_EQ(spawn->itemsSpawned, 60);
  // Now the share flag alone has to hold the prompt back. Spawns 61 to 90 contain one multiple of
  // 30, so one line.
  storage->gameData.remindMeLaterCount = 0;
  storage->gameData.didRequestShare = true;
  for (int i = 61; i <= 90; ++i) placeOne();
  EXPECT_EQ(Count(log, "remindMeCount 0 didRate False didShare True"), 1);
}

}  // namespace
