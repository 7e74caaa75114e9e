/*
 * Drives a level from loading to its end. OnLoadingScreenReady clears the old level and builds the
 * one at currentLevelId, then a coroutine waits briefly before entering GamePlayState; a win or a
 * loss moves on to GameOverState, and the next unload returns to GameInitState. currentLevelId and
 * currentLevelDefinition describe the same choice and have to change together, because loading
 * goes by the index while the measured bounds go to the definition. Other managers are looked up
 * at each use, and a step whose manager is absent is skipped.
 */
#include "game/core/GameManager.h"

#include <cmath>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "game/ads/AdsManager.h"
#include "game/core/MusicManager.h"
#include "game/core/Utils.h"
#include "game/input/CameraManager.h"
#include "game/level/Confiner.h"
#include "game/level/Ground.h"
#include "game/level/SpawnManager.h"
#include "game/ui/ScoreWidget.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_COMPONENT(GameManager)

namespace {
// Seconds between building a level and entering GamePlayState.
constexpr float kLevelStartDelay = 0.8f;
}

GameManager::GameManager() {
  currentGameStats = GameStats{};
}

void GameManager::DeclareFields(engine::Fields<GameManager>& f) {
  f.Add("levels", &GameManager::levels).Add("scoreWidget", &GameManager::scoreWidget);
}

void GameManager::Init() {
  AbstractSingleton::Init();
  gameStateMachine = gameObject().AddComponent<GameStateMachine>();
  gameStateMachine->SwitchState(gameStateMachine->GetState<GameInitState>());
}

void GameManager::TransitionToMainMenu() {
  engine::Analytics::Instance().LogEvent(engine::analytics::kEventScreenView, engine::analytics::kParameterCharacter,
                                         "transitionToMenu");
  if (auto* music = MusicManager::Instance()) music->PlayMain();
  if (auto* ui = UIManager::Instance()) ui->ShowMainMenuOnApplicationStarted();
  if (auto* ads = AdsManager::Instance()) ads->ShowBanner();
}

// Matches by pointer, and the first match gives the index. A null or unknown level is logged and
// leaves the previous choice in place; the test on `ld` keeps null from matching an empty entry.
void GameManager::SetLevelDefinition(LevelDefinition* ld) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (levels[i].Get() == ld && ld) {
      currentLevelDefinition = ld;
      currentLevelId = static_cast<int>(i);
      return;
    }
  }
  Logger::Err("SetLevelDefinition: the level is not one of the game's levels");
}

std::vector<LevelDefinition*> GameManager::GetLevelDefinitions() const {
  std::vector<LevelDefinition*> out;
  // Empty references stay in as null, so positions here agree with currentLevelId.
  for (auto& l : levels) out.push_back(l.Get());
  return out;
}

engine::Transform* GameManager::GetWorldNode() const { return world ? &world->transform() : nullptr; }

void GameManager::OnLoadingScreenReady() {
  UnloadCurrentLevel();
  LoadCurrentLevel();
}

void GameManager::StopLevelStart() {
  if (levelStart_) StopCoroutine(levelStart_);
  // Cleared so that a second call finds nothing to stop.
  levelStart_ = {};
}

void GameManager::UnloadCurrentLevel() {
  // A start still waiting belongs to the level being left.
  StopLevelStart();
  // Skipped when already in GameInitState, so the state isn't entered a second time.
  if (gameStateMachine && !gameStateMachine->IsCurrentStateOfType<GameInitState>()) {
    gameStateMachine->SwitchState(gameStateMachine->GetState<GameInitState>());
  }
  if (auto* camera = CameraManager::Instance()) camera->ResetCamera();
  if (auto* spawn = SpawnManager::Instance()) spawn->ClearItems();
  // Goes by tag rather than through `world`, so every object carrying the tag is removed.
  // LoadLevel has to set this same tag, or its level would outlive the unload.
  for (engine::GameObject* o : scene().FindGameObjectsWithTag(worldNodeTag)) engine::Destroy(o);
  if (auto* camera = CameraManager::Instance()) camera->DisableCameraControls();
}

void GameManager::LoadCurrentLevel() {
  // The range tests come first because they guard the indexing in the last one. On failure no
  // level is built and no start is scheduled, so GamePlayState isn't entered.
  if (currentLevelId < 0 || currentLevelId >= static_cast<int>(levels.size()) || !levels[currentLevelId]) {
    Logger::Err("No level to load at index " + std::to_string(currentLevelId));
    return;
  }
  LoadLevel(*levels[currentLevelId], world);
  levelStart_ = StartCoroutine(LevelStartSequence(kLevelStartDelay));
}

void GameManager::LoadLevel(LevelDefinition& levelDefinition, engine::Handle<engine::GameObject>& worldGO) {
  engine::GameObject* w = scene().CreateObject("World");
  w->SetTag(worldNodeTag);
  worldGO = w;

  // Each infinity loses to the first real edge in the min and max below, and one that survives
  // marks a side without ground.
  const float inf = std::numeric_limits<float>::infinity();
  float right = inf, left = -inf, top = inf, bottom = -inf;
  Confiner* confiner = nullptr;
  for (const SpawnableLevelObject& placed : levelDefinition.spawnables) {
    engine::GameObject* o = placed.spawnablePrefab.Instantiate(&w->transform());
    if (!o) continue;
    o->transform().SetPosition(placed.position);
    o->transform().SetEulerAngles(placed.eulerAngles);
    o->transform().SetLocalScale(placed.scale);
    if (auto* c = o->GetComponent<Confiner>()) {
      // With several confiners the last one placed wins, both for the camera and for the fallback
      // below.
      confiner = c;
      if (auto* camera = CameraManager::Instance()) camera->SetConfiner(c);
    }
    // Keeps the inner faces of the surrounding ground. With walls spanning x -10 to -9 and 9 to
    // 10, the smallest right edge is -9 and the largest left edge is 9, so the play area runs from
    // -9 to 9. That is why `right` ends up as minX and `left` as maxX.
    if (auto* g = o->GetComponent<Ground>()) {
      bottom = std::max(bottom, g->GetBottomEdge());
      top = std::min(top, g->GetTopEdge());
      left = std::max(left, g->GetLeftEdge());
      right = std::min(right, g->GetRightEdge());
    }
  }

  // A side the ground leaves open falls back to the confiner, so the play area stays finite.
  // An axis is open when its edges are missing or crossed (a lone floor gives its own outer
  // edges); then each edge is kept only if it lies on its own half of the confiner.
  BoxBounds box = confiner ? confiner->GetBoxBounds() : BoxBounds{};
  auto mend = [&](float& lo, float& hi, float boxLo, float boxHi, const char* axis) {
    if (std::isfinite(lo) && std::isfinite(hi) && lo < hi) return;
    Logger::Wrn("Level " + levelDefinition.levelName + " has no ground enclosing it along " + axis +
                "; the camera confiner stands in");
    float centre = (boxLo + boxHi) * 0.5f;
    // Take a lone floor from y -6 to -5 in a confiner from -8 to 8. It arrives as lo -5 and hi -6,
    // which are crossed. The centre is 0, so lo stays at -5, the floor's top, and hi becomes 8.
    if (!std::isfinite(lo) || lo >= centre) lo = boxLo;
    if (!std::isfinite(hi) || hi <= centre) hi = boxHi;
  };
  mend(right, left, box.minX, box.maxX, "x");
  mend(top, bottom, box.minY, box.maxY, "y");

  // The bounds go to the selected definition when there is one, and to the argument only when none
  // has been selected.
  LevelDefinition* target = currentLevelDefinition ? currentLevelDefinition : &levelDefinition;
  target->minX = right;
  target->maxX = left;
  target->minY = top;
  target->maxY = bottom;

  if (auto* camera = CameraManager::Instance()) camera->EnableCameraControls();
}

engine::Coroutine GameManager::LevelStartSequence(float delay) {
  co_await engine::WaitForSeconds(delay);
  // Forgotten before the calls below, so an unload they might trigger doesn't try to stop this
  // coroutine while it is running.
  levelStart_ = {};
  if (gameStateMachine) gameStateMachine->SwitchState(gameStateMachine->GetState<GamePlayState>());
  if (auto* ui = UIManager::Instance()) ui->OnLevelLoaded();
}

void GameManager::WinConditionReached() {
  // Only the first result counts: the switch to GameOverState makes any later win or loss return
  // here. Results during the start delay are ignored too.
  if (!gameStateMachine || !gameStateMachine->IsCurrentStateOfType<GamePlayState>()) return;
  gameStateMachine->SwitchState(gameStateMachine->GetState<GameOverState>());
  if (auto* ui = UIManager::Instance()) ui->ShowLevelSuccessDialog();
}

void GameManager::LoseConditionReached() {
  if (!gameStateMachine || !gameStateMachine->IsCurrentStateOfType<GamePlayState>()) return;
  gameStateMachine->SwitchState(gameStateMachine->GetState<GameOverState>());
  if (auto* ui = UIManager::Instance()) ui->ShowLevelFailedDialog();
}

void GameManager::ReplayCurrentLevel() {
  if (auto* ui = UIManager::Instance()) ui->TransitionFromLevelFailedToReplayLevel();
}

void GameManager::ProceedToNextLevel() {
  // With 3 levels, index 1 moves on to 2, but at 2 the test 3 < 3 fails and both index and
  // definition stay. The transition below still runs, with the last level selected.
  if (currentLevelId + 1 < static_cast<int>(levels.size())) {
    ++currentLevelId;
    currentLevelDefinition = levels[currentLevelId].Get();
  } else {
    Logger::Inf(std::to_string(currentLevelId) + " is last level");
  }
  if (auto* ui = UIManager::Instance()) ui->TransitionFromLevelSuccessToNextLevel();
}

void GameManager::IncreaseHudScoreBy(int value) {
  // The total is kept even without a widget, and it stops at the int limit instead of overflowing.
  currentGameStats.totalScore = Utils::SaturatingAdd(currentGameStats.totalScore, value);
  if (auto* w = scoreWidget.Get()) w->IncreaseScoreByWithAnimator(value);
}

// Only forwards to the widget; totalScore isn't changed here.
void GameManager::IncreaseScoreByFromOrigin(int value, engine::Vec3 origin) {
  if (auto* w = scoreWidget.Get()) w->IncreaseScoreByFromOrigin(value, origin);
}

}  // namespace game
