/*
 * Flies pooled coins from a hit to the HUD icon and keeps the shown number in step with the stored
 * balance. Awake builds the pool; a hit goes through IncreaseScoreByFromOrigin and SpawnCoins, a
 * landing coin of some worth returns through Coin_OnFinishedMove to IncreaseScoreBy, and
 * CheckBurstEnd, run from Update, closes the burst in EndBurst. currentValue is the counter's real
 * value, while the text animator only supplies steps towards it.
 */
#include "game/ui/ScoreWidget.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/StorageManager.h"
#include "game/core/Utils.h"
#include "game/input/CameraManager.h"
#include "game/ui/AnimatedTextCounter.h"
#include "game/ui/CollectedCoin.h"

namespace game {

REGISTER_COMPONENT(ScoreWidget)

void ScoreWidget::DeclareFields(engine::Fields<ScoreWidget>& f) {
  f.Inherit<Widget>()
      .Add("scoreText", &ScoreWidget::scoreText)
      .Add("textAnimator", &ScoreWidget::textAnimator)
      .Add("spawnRadius", &ScoreWidget::spawnRadius)
      .Add("maxSpawnables", &ScoreWidget::maxSpawnables)
      .Add("scoreMultiplier", &ScoreWidget::scoreMultiplier)
      .Add("collectablePf", &ScoreWidget::collectablePf)
      .Add("iconLocation", &ScoreWidget::iconLocation)
      .Add("animator", &ScoreWidget::animator)
      .Add("coinHolder", &ScoreWidget::coinHolder);
}

void ScoreWidget::Awake() {
  // Without a template the pool stays empty, and SpawnCoins then launches nothing.
  if (!collectablePf) return;
  engine::Transform* parent = coinHolder ? &coinHolder->transform() : nullptr;
  for (int i = 0; i < maxSpawnables; ++i) {
    engine::GameObject* o = collectablePf.Instantiate(parent);
    auto* coin = o ? o->GetComponent<CollectedCoin>() : nullptr;
    if (!coin) continue;
    coin->OnFinishedMove.Add([this](CollectedCoin* c) { Coin_OnFinishedMove(c); }, this);
    coinInstances.emplace_back(coin);
  }
}

void ScoreWidget::OnDestroy() {
  for (auto& h : coinInstances) {
    // The handlers capture this, and the coins may sit under coinHolder, so a coin that outlives
    // the counter must not call back into it.
    if (CollectedCoin* c = h.Get()) c->OnFinishedMove.RemoveAll(this);
  }
}

void ScoreWidget::OnEnable() {
  if (auto* a = textAnimator.Get()) {
    a->OnCountEvent.Add([this](int v) { TextAnimator_OnCountEvent(v); }, this);
    a->OnFinishedCounting.Add([this] { TextAnimator_OnFinishedCounting(); }, this);
  }
  // The balance may have changed while the widget was off, so it is read again on enabling.
  if (StorageManager* storage = StorageManager::Instance()) SetScore(storage->GetScore());
}

void ScoreWidget::OnDisable() {
  if (auto* a = textAnimator.Get()) {
    a->OnCountEvent.RemoveAll(this);
    a->OnFinishedCounting.RemoveAll(this);
  }
}

void ScoreWidget::ShowValue(int value) {
  if (auto* t = scoreText.Get()) t->SetFormatted("{0}", value);
}

void ScoreWidget::SetScore(int value) {
  currentValue = value;
  // During a count the next step already works from the new currentValue; writing it here would
  // make the number jump.
  if (!IsCounting()) ShowValue(value);
}

void ScoreWidget::IncreaseScoreByFromOrigin(int value, engine::Vec3 origin) {
  displayedScore = Utils::SaturatingAdd(displayedScore, value);
  // The value is not split among the coins: with a multiplier of 0.1 a hit of 25 makes each coin
  // worth 3, so five coins pay 15.
  SpawnCoins(kCoinsPerHit, origin, value);
}

void ScoreWidget::IncreaseScoreByWithAnimator(int value) {
  // Both values are set before the count starts, so that even a step raised inside IncreaseValue
  // finds them ready.
  countTarget_ = Utils::SaturatingAdd(currentValue, value);
  int from = currentValue;
  currentValue = countTarget_;
  if (auto* a = textAnimator.Get(); a && a->isActiveAndEnabled()) {
    a->IncreaseValue(from, value);
  } else {
    ShowValue(currentValue);
  }
}

void ScoreWidget::TextAnimator_OnCountEvent(int value) {
  // Shifts the animator's step by what currentValue gained since the count began. In a count from
  // 100 to 150, a landing coin worth 3 makes currentValue 153, so step 120 shows 123 and step 150
  // shows 153. The sum is taken in 64 bits so that it cannot overflow before Saturate.
  ShowValue(Utils::Saturate(int64_t{value} + currentValue - countTarget_));
}

bool ScoreWidget::IsCounting() const {
  const AnimatedTextCounter* a = textAnimator.Get();
  return a && a->isCounting();
}

int ScoreWidget::CoinWorth(int value) const {
  // Single precision, stored before rounding up: in double, 0.1f × 10 rounds up to 2.
  const float worth = scoreMultiplier * static_cast<float>(value);
  return static_cast<int>(std::ceil(worth));
}

bool ScoreWidget::HasMovingCoins() const {
  for (const auto& h : coinInstances) {
    if (CollectedCoin* c = h.Get(); c && c->isMoving()) return true;
  }
  return false;
}

void ScoreWidget::SpawnCoins(int count, engine::Vec3 position, int coinValue) {
  isCurrentlySpawning = true;
  const int worth = CoinWorth(coinValue);
  for (int i = 0; i < count; ++i) {
    CollectedCoin* coin = nullptr;
    for (auto& h : coinInstances) {
      if (CollectedCoin* c = h.Get(); c && !c->isMoving()) {
        coin = c;
        break;
      }
    }
    // A full pool drops the coin: it neither flies nor pays.
    if (!coin) continue;
    engine::Vec3 start = position + engine::Random::Global().InsideUnitSphere() * spawnRadius;
    engine::Vec3 screen = iconLocation ? iconLocation->transform().position() : engine::Vec3{};
    CameraManager* camera = CameraManager::Instance();
    // The icon's position is a screen point but coins fly in the world, so the camera converts it,
    // once per launch.
    engine::Vec3 target = camera ? camera->GetMouseWorldPosition(screen) : screen;
    coin->MoveToTarget(start, target, worth);
    // Earnings are counted at launch, whereas the balance grows at landing.
    currentCoinEarned += worth;
  }
  // Nothing could fly (no free coin, no pool yet): there is no burst to wait for.
  if (!HasMovingCoins()) isCurrentlySpawning = false;
}

void ScoreWidget::Coin_OnFinishedMove(CollectedCoin* coin) {
  if (coin && coin->value >= 1) {
    if (auto* a = animator.Get()) a->SetTrigger(COIN_POP);
    IncreaseScoreBy(coin->value);
  }
  // A worthless coin lands too; the burst must not wait for it.
  isCurrentlySpawning = HasMovingCoins();
  // Hidden, the counter has no frames of its own: the burst ends with its last coin.
  if (!isActiveAndEnabled() && !isCurrentlySpawning) EndBurst();
}

void ScoreWidget::IncreaseScoreBy(int value) {
  currentValue = Utils::SaturatingAdd(currentValue, value);
  // A running count takes the gain into its remaining steps.
  if (!IsCounting()) ShowValue(currentValue);
  // By amounts, so coins granted elsewhere in the meantime are kept.
  if (StorageManager* storage = StorageManager::Instance()) storage->IncreaseCoinsBy(value);
  isCurrentlySpawning = HasMovingCoins();
}

void ScoreWidget::CheckBurstEnd() {
  // A frame that sees the burst under way sets spawnStarted, and the first later frame that finds
  // it over calls EndBurst. Hits whose flights overlap therefore share one event and one save.
  if (isCurrentlySpawning) {
    spawnStarted = true;
  } else if (spawnStarted) {
    EndBurst();
  }
}

void ScoreWidget::EndBurst() {
  engine::Analytics::Instance().LogEvent(engine::analytics::kEventEarnVirtualCurrency, "coins", currentCoinEarned);
  spawnStarted = false;
  isCurrentlySpawning = false;
  currentCoinEarned = 0;
  if (StorageManager* storage = StorageManager::Instance()) {
    storage->SaveCurrentGameData();
    // The stored balance is the truth; a count still running catches up with it.
    if (storage->GetScore() != currentValue) SetScore(storage->GetScore());
  }
}

}  // namespace game
