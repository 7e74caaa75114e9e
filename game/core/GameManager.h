// Owns the levels and the level being played: builds it under the "World" object, measures
// its play area, runs the game states and forwards coin gains to the HUD counter.
#pragma once

#include <string>
#include <vector>

#include "engine/content/RecordRef.h"
#include "game/core/AbstractSingleton.h"
#include "game/core/ContentRecords.h"
#include "game/core/states/GameStates.h"

namespace game {

class ScoreWidget;

struct LevelStats {
  int levelScore = 0;
};

struct GameStats {
  int totalScore = 0;
  LevelStats* currentLevelStats = nullptr;  // declared for per-level figures; never set
};

class GameManager : public AbstractSingleton<GameManager> {
 public:
  GameManager();

  int currentLevelId = 0;
  std::vector<engine::RecordRef<LevelDefinition>> levels;
  std::string worldNodeTag = "World";
  engine::Handle<ScoreWidget> scoreWidget;
  GameStats currentGameStats;
  engine::Handle<GameStateMachine> gameStateMachine;
  engine::Handle<engine::GameObject> world;
  LevelDefinition* currentLevelDefinition = nullptr;

  static void DeclareFields(engine::Fields<GameManager>& f);

  void Init() override;
  void TransitionToMainMenu();
  void SetLevelDefinition(LevelDefinition* ld);
  std::vector<LevelDefinition*> GetLevelDefinitions() const;
  LevelDefinition* GetCurrentLevelDefinition() const { return currentLevelDefinition; }
  engine::Transform* GetWorldNode() const;
  void OnLoadingScreenReady();
  void UnloadCurrentLevel();
  void LoadCurrentLevel();
  void LoadLevel(LevelDefinition& levelDefinition, engine::Handle<engine::GameObject>& worldGO);
  void WinConditionReached();
  void LoseConditionReached();
  void ReplayCurrentLevel();
  void ProceedToNextLevel();
  void IncreaseHudScoreBy(int value);
  void IncreaseScoreByFromOrigin(int value, engine::Vec3 origin);

 private:
  engine::Coroutine LevelStartSequence(float delay);
  void StopLevelStart();
  engine::CoroutineHandle levelStart_;
};

}  // namespace game
