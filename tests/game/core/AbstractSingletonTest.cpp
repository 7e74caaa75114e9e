// Scene singletons: finding, creating and registering the one instance of a manager type.
#include "game/core/AbstractSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/GameLoop.h"
#include "engine/core/Log.h"
#include "tests/game/core/LogClock.h"

namespace gametest {
namespace {

using engine::GameObject;

// The base is a template over the deriving class, so each of these two types has an instance of
// its own.
class SoundManager : public game::AbstractSingleton<SoundManager> {};
class MusicManager : public game::AbstractSingleton<MusicManager> {};

// Asks for a manager from its own creation call, as managers do of each other.
class EarlyCaller : public engine::Component {
 public:
  SoundManager* got = nullptr;

 protected:
  void Awake() override { got = SoundManager::Instance(); }
};

// The fixed clock makes the time in log lines exact, so whole lines can be compared. Clock and log
// are declared before the scene and so exist before it and outlive it.
class AbstractSingletonTest : public ::testing::Test {
 protected:
  FixedLogClock clock;
  engine::LogCapture log;
  engine::Scene scene;
  engine::GameLoop loop{scene};

  // Outside a batch the component wakes inside AddComponent, so it has registered, or warned, by
  // the time this returns.
  SoundManager* Place(const char* name) { return scene.CreateObject(name)->AddComponent<SoundManager>(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& l : log.lines()) out.push_back(l.text);
    return out;
  }
};

TEST_F(AbstractSingletonTest, InstanceCreatesAnObjectNamedAfterTheTypeOnce) {
  EXPECT_FALSE(MusicManager::IsInstanceAvailable());
  MusicManager* first = MusicManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "MusicManager");
  EXPECT_EQ(scene.Find("MusicManager"), &first->gameObject());
  EXPECT_EQ(MusicManager::Instance(), first);
  EXPECT_EQ(scene.objectCount(), 1u);
  EXPECT_TRUE(MusicManager::IsInstanceAvailable());
  EXPECT_TRUE(log.lines().empty());  // the new one registered itself without a duplicate warning
}

TEST_F(AbstractSingletonTest, SecondObjectWarnsAndStaysUnregistered) {
  SoundManager* first = Place("SoundManager");
  SoundManager* second = Place("SoundManager (1)");
  // The warning names the second object, not the type or the instance already registered.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"2024-03-05 14:03:07.250 - instance SoundManager (1) already exist"}));
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(SoundManager::Instance(), first);
  loop.RunFrames(1);
  EXPECT_TRUE(second->IsAlive());  // neither destroyed nor disabled
  EXPECT_TRUE(second->isActiveAndEnabled());
  EXPECT_EQ(SoundManager::Instance(), first);
}

TEST_F(AbstractSingletonTest, DestroyedInstanceIsLookedUpAgain) {
  // The component is gone once the frame has run, so it is held by a handle and not by a raw
  // pointer.
  engine::Handle<SoundManager> first(Place("First"));
  SoundManager* duplicate = Place("Duplicate");
  engine::Destroy(&first->gameObject());
  EXPECT_EQ(SoundManager::Instance(), first.Get());  // still answers until the end of the frame
  loop.RunFrames(1);
  // False although Duplicate is alive: this only reports a registered instance, while Instance()
  // also searches the scene and, if that finds nothing, creates an object.
  EXPECT_FALSE(SoundManager::IsInstanceAvailable());
  EXPECT_EQ(SoundManager::Instance(), duplicate);  // found in the scene
  engine::Destroy(&duplicate->gameObject());
  loop.RunFrames(1);
  SoundManager* fresh = SoundManager::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject().name(), "SoundManager");
}

TEST_F(AbstractSingletonTest, InstanceFoundBeforeItsOwnAwakeRegistersQuietly) {
  // Both objects are in the scene before either wakes, and the caller is listed first. Its Awake
  // therefore finds a manager that has not woken yet, and the manager's own Awake must not take
  // itself for a duplicate.
  scene.BeginBatch();
  GameObject* caller = scene.CreateObject("Caller");
  auto* early = caller->AddComponent<EarlyCaller>();
  GameObject* manager = scene.CreateObject("Sound");
  auto* sound = manager->AddComponent<SoundManager>();
  scene.EndBatch({caller, manager});
  EXPECT_EQ(early->got, sound);
  EXPECT_EQ(SoundManager::Instance(), sound);
  EXPECT_EQ(scene.objectCount(), 2u);
  // The message is evaluated only if the check fails, when there is at least one line to index.
  EXPECT_TRUE(log.lines().empty()) << Texts()[0];
}

TEST_F(AbstractSingletonTest, InitLogsTheInitialisingLine) {
  SoundManager* s = Place("SoundManager");
  s->Init();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"2024-03-05 14:03:07.250 - ----------- Initializing SoundManager -----------"}));
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
}

// A plain TEST, because the fixture would create a scene. The first assertion makes sure that no
// earlier test has left one current.
TEST(AbstractSingletonNoScene, InstanceWithoutASceneLogsAndReturnsNothing) {
  ASSERT_EQ(engine::Scene::Current(), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace gametest
