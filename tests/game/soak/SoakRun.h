// A long, seeded, headless run of the whole game driven only by injected mouse and keyboard
// input, as a restless player would: through the screens by their buttons, into every level,
// every item of every group unlocked (with coins, through the real unlock dialog) and placed,
// then random taps, drags, flings, zooms, walks, jumps, punches, fire, joystick, flips, deletes,
// clears and trips back to the menu. It checks as it goes and keeps what went wrong.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace uitest {
class RealGame;
}
namespace engine {
class GameObject;
}

namespace soak {

struct SoakReport {
  int frames = 0;
  int events = 0;       // injected device events
  int spawns = 0;       // items placed by a click in the world
  int unlocks = 0;
  int clears = 0;
  int levelsEntered = 0;
  int boxFeeds = 0;     // things carried into the magic box's opening
  size_t peakObjects = 0;
  size_t peakRssKb = 0;
  // What the menus offer, and what of it the run reached (by item and level name).
  std::set<std::string> itemsOffered, itemsSpawned;
  std::set<std::string> levelsOffered, levelsVisited;
  std::vector<std::string> faults;  // empty when all went well

  // Items and levels offered but never spawned or entered.
  std::vector<std::string> Unreached() const;
  std::string Summary() const;
};

class SoakRun {
 public:
  explicit SoakRun(uint32_t seed, int width = 1280, int height = 720);
  ~SoakRun();

  bool started() const;
  // Plays for `gameSeconds` of game time (at the game's fixed step), then returns what it saw.
  const SoakReport& Run(float gameSeconds);

 private:
  // Screens.
  void GoToLevel(int index);
  bool InLevel();
  void SpawnEveryItem();
  bool ChooseItem(engine::GameObject* itemButton);
  // One random thing a player might do in a level.
  void RandomAction();
  void ClickRandomButton();
  void SpawnRandomItem();
  // Reports whether the tap placed the chosen item.
  bool TapWorld();
  void Drag(bool fling);
  void DragSomething();
  void Zoom();
  void ZoomOut();
  void HoldKey();
  void HoldAControl();
  void Clear();

  // Input, a frame at a time.
  void Frames(int n);
  void ClickAt(engine::Vec2 p);
  void MoveMouse(engine::Vec2 p);
  void Button(bool down);
  engine::Vec2 RandomWorldPoint();
  engine::Vec2 CentreOf(engine::GameObject* o);
  std::vector<engine::GameObject*> ClickableButtons();

  // Checks.
  void Check();
  void CheckSavedRecord();
  void Fault(std::string what);

  float Uniform(float lo, float hi);
  int Pick(int n);

  std::unique_ptr<uitest::RealGame> game_;
  std::unique_ptr<engine::LogCapture> log_;
  size_t logChecked_ = 0;
  std::mt19937 rng_;
  engine::Vec2 screen_;
  SoakReport report_;
  size_t baselineObjects_ = 0;
  float endTime_ = 0;
  int startFrame_ = 0;
  int recordCheckedAt_ = 0;
};

}  // namespace soak
