// The HUD coin counter. A hit sends a burst of up to five coins from the hit point to the
// coin icon, taken from a fixed pool; each coin that lands adds its worth to the stored
// balance (unsaved) and to the count, and the end of a burst logs the earnings and saves.
// Coins fly in the world, outside the HUD, so a burst still lands and is saved when the HUD
// is hidden mid-flight.
#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/ui/Widget.h"

namespace engine {
class GameObject;
namespace ui {
class Animator;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class AnimatedTextCounter;
class CollectedCoin;

class ScoreWidget : public Widget {
 public:
  static constexpr const char* COIN_POP = "Pop";
  static constexpr int kCoinsPerHit = 5;

  engine::Handle<engine::ui::Text> scoreText;
  engine::Handle<AnimatedTextCounter> textAnimator;
  float spawnRadius = 0.5f;
  int maxSpawnables = 10;
  float scoreMultiplier = 0.1f;
  engine::TemplateRef collectablePf;
  // The coin icon; its position is a screen point.
  engine::Handle<engine::GameObject> iconLocation;
  engine::Handle<engine::ui::Animator> animator;
  engine::Handle<engine::GameObject> coinHolder;
  int currentValue = 0;
  std::vector<engine::Handle<CollectedCoin>> coinInstances;
  bool isCurrentlySpawning = false;
  bool spawnStarted = false;
  int currentCoinEarned = 0;
  // The sum of every hit's value asked of the counter, whatever the pool could carry: what
  // tests of the earning side count.
  int displayedScore = 0;
  static void DeclareFields(engine::Fields<ScoreWidget>& f);

  // Flies coins worth `value` from a world point to the counter.
  void IncreaseScoreByFromOrigin(int value, engine::Vec3 origin);
  // Counts the shown number by `value` (negative counts down); the stored balance is left to
  // the caller.
  void IncreaseScoreByWithAnimator(int value);
  void SetScore(int value);
  void IncreaseScoreBy(int value);
  void SpawnCoins(int count, engine::Vec3 position, int coinValue);
  bool HasMovingCoins() const;
  // The worth of one coin of a hit of `value`.
  int CoinWorth(int value) const;

  void Coin_OnFinishedMove(CollectedCoin* coin);
  void TextAnimator_OnCountEvent(int value);
  bool IsCounting() const;
  void TextAnimator_OnFinishedCounting() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { CheckBurstEnd(); }
  void OnDestroy() override;

 private:
  void CheckBurstEnd();
  void EndBurst();
  void ShowValue(int value);
  // Where the running count ends; what the counter gained since then is added to its steps,
  // so the count always ends on the counter's value.
  int countTarget_ = 0;
};

}  // namespace game
