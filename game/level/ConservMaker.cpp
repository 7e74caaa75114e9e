/*
 * Takes objects from the opening to finished results. The trigger callback sorts each object by
 * its component, and the kinds that count feed tallies per key; a tally that reaches its recipe's
 * count puts that recipe on a queue. Update then starts one spawn at a time, and a delayed call to
 * DequeAndSpawn makes the result. isSpawning ties those two together: it is raised when the sound
 * plays and dropped when the delayed call runs.
 */
#include "game/level/ConservMaker.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "game/core/Logger.h"
#include "game/core/SoundManager.h"
#include "game/level/ConservMakerTrigger.h"
#include "game/level/DestructibleObject.h"
#include "game/level/DestructibleObjectRemnant.h"
#include "game/level/RemnantPart.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/BloodSplat.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/weapons/ArrowProjectile.h"

namespace game {

REGISTER_COMPONENT(ConservMaker)

namespace {
constexpr const char* kSpawnEvent = "magic_box_spawn";
constexpr const char* kSkuParameter = "recipie_sku";
}  // namespace

// StartSpawning invokes this by name, so the string here and the one there must stay the same.
ConservMaker::ConservMaker() { RegisterInvokable("DequeAndSpawn", [this] { DequeAndSpawn(); }); }

void ConservMaker::DeclareFields(engine::Fields<ConservMaker>& f) {
  f.Add("splats", &ConservMaker::splats)
      .Check([](const ConservMaker& m, const engine::ReadContext&) -> std::string {
        return m.splats.empty() ? "the magic box needs at least one blood splat" : "";
      })
      .Add("trigger", &ConservMaker::trigger)
      .Add("maxBpCount", &ConservMaker::maxBpCount)
      .Add("maxBloodParticles", &ConservMaker::maxBloodParticles)
      .Add("bloodStartDelay", &ConservMaker::bloodStartDelay)
      .Add("bloodpf", &ConservMaker::bloodpf)
      .Add("top", &ConservMaker::top)
      .Add("spawnPoint", &ConservMaker::spawnPoint)
      .Add("deployClip", &ConservMaker::deployClip)
      .Add("recipies", &ConservMaker::recipies)
      .Check([](const ConservMaker& m, const engine::ReadContext&) -> std::string {
        return m.recipies.empty() ? "the magic box needs at least one recipe" : "";
      })
      .Add("spawnDelay", &ConservMaker::spawnDelay);
}

// ---- Creation.

void ConservMaker::Awake() {
  for (auto& h : splats) {
    if (BloodSplat* s = h.Get()) s->SetDecayProgress(0);
  }
  if (ConservMakerTrigger* relay = trigger.Get()) {
    relay->OnTrigger.Add([this](engine::Collider2D* c) { Trigger_OnTrigger(c); }, this);
  }
  for (int i = 0; i < maxBloodParticles; ++i) {
    engine::ParticleSystem* ps = MakeBloodParticles();
    if (!ps) break;
    bloodParticles.emplace_back(ps);
    // Each pass overwrites the layer and order, so the last effect made sets what swallowed
    // objects receive. If none is made, they keep their defaults.
    sortingLayerName = ps->sortingLayerName;
    sortingLayerOrder = ps->sortingOrder;
  }
}

engine::Vec3 ConservMaker::TopPosition() const {
  engine::GameObject* t = top.Get();
  return t ? t->transform().position() : transform().position();
}

engine::ParticleSystem* ConservMaker::MakeBloodParticles() {
  if (bloodpf.empty()) return nullptr;
  engine::GameObject* o = bloodpf.InstantiateAt(&transform(), TopPosition());
  return o ? o->GetComponentInChildren<engine::ParticleSystem>(/*includeInactive=*/true) : nullptr;
}

// ---- What falls in.

void ConservMaker::Trigger_OnTrigger(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject& o = other->gameObject();
  // The first matching component decides, so an object carrying several of these is handled once,
  // in this order.
  if (auto* part = o.GetComponent<DestructibleBodyPart>()) {
    Bleed();
    // The key is read before the part is consumed. A part with an empty key still bleeds and is
    // swallowed but adds to no tally.
    if (std::string sku = part->GetSku(); !sku.empty()) Count(sku);
    part->PartCunsumed();
  } else if (auto* remnant = o.GetComponent<BodyPartRemnant>()) {
    Count(kDebrisKey);
    Bleed();
    remnant->GetConsumed();
  } else if (auto* object = o.GetComponent<DestructibleObject>()) {
    // Its death effect shows at the opening in the box's blood layer; its debris where it was.
    Count(kDebrisKey);
    object->GetConsumed(TopPosition(), sortingLayerName, sortingLayerOrder);
  } else if (auto* objectRemnant = o.GetComponent<DestructibleObjectRemnant>()) {
    // Swallowed without adding to a tally, as arrows are below.
    objectRemnant->GetConsumed();
  } else if (auto* piece = o.GetComponent<RemnantPart>()) {
    Count(kDebrisKey);
    piece->GetConsumed(TopPosition(), sortingLayerName, sortingLayerOrder);
  } else if (auto* arrow = o.GetComponent<ArrowProjectile>()) {
    arrow->Die();
  }
}

void ConservMaker::Bleed() {
  // Limits the blood alone: parts falling in within the gap are still counted, since Count is
  // called separately. The timer starts at 0, so the box cannot bleed in its first 0.1 seconds
  // either.
  if (lastBloodParticleTimer < kBloodGap) return;
  if (!splats.empty()) {
    int i = engine::Random::Global().Range(0, static_cast<int>(splats.size()));
    if (BloodSplat* s = splats[static_cast<size_t>(i)].Get()) s->GetHit(kSplatGrowth);
  }
  engine::ParticleSystem* burst = nullptr;
  for (auto& h : bloodParticles) {
    if (engine::ParticleSystem* ps = h.Get(); ps && !ps->isPlaying()) {
      burst = ps;
      break;
    }
  }
  // When no existing effect is idle, one more is made and kept for reuse. With no blood template
  // nothing plays, yet the timer below still restarts.
  if (!burst && (burst = MakeBloodParticles())) {
    bloodParticles.emplace_back(burst);
    Logger::Wrn("Additional blood particles creatad " + std::to_string(bloodParticles.size()));
  }
  if (burst) burst->Play();
  lastBloodParticleTimer = 0;
}

void ConservMaker::Count(const std::string& key) {
  // A reference into the map, created at 0 for a new key, so the changes to n below are stored.
  int& n = events[key];
  ++n;
  if (recipies.empty()) return;
  // The fallback lends its count, but tallies stay separate per key. If it needs 3, two each of
  // two unnamed kinds queue nothing; a third of either does.
  MagicBoxRecipies* recipe = recipies.front().Get();
  for (auto& r : recipies) {
    if (r && r->sku == key) {
      recipe = r.Get();
      break;
    }
  }
  if (!recipe || n < recipe->count) return;
  spawnQueue.push_back(recipe);
  // Subtracts the recipe's count instead of clearing the tally, so anything above it carries over
  // to the next result.
  n -= recipe->count;
}

// ---- Results.

void ConservMaker::Update() {
  float dt = time().deltaTime;
  lastBloodParticleTimer += dt;
  spawnTimer -= dt;
  // The timer keeps falling while the box is idle, so the first recipe after a pause starts at the
  // next Update. With the default delay of 0.5 seconds, the 4 second wait behind isSpawning is
  // what spaces out queued results.
  if (spawnTimer <= 0 && !spawnQueue.empty() && !isSpawning) {
    StartSpawning();
    spawnTimer = spawnDelay;
  }
}

void ConservMaker::StartSpawning() {
  // The recipe stays on the queue during the wait; this flag keeps Update from starting a second
  // spawn for it.
  isSpawning = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayRagdollOneShot(deployClip, 1);
  Invoke("DequeAndSpawn", kResultDelay);
}

void ConservMaker::DequeAndSpawn() {
  // Cleared on every path, or one bad recipe would stop the box for good.
  isSpawning = false;
  if (spawnQueue.empty()) return;
  // Used below without a null check because Count, which fills the queue, refuses a null recipe.
  MagicBoxRecipies* recipe = spawnQueue.front();
  // Removed before the result is attempted, so a recipe that fails is dropped with its tally
  // already spent and the next one gets its turn.
  spawnQueue.pop_front();
  SpawnManager* spawn = SpawnManager::Instance();
  engine::GameObject* container = spawn ? spawn->GetSpawnContainer() : nullptr;
  engine::GameObject* made = recipe->resultPf.Instantiate(container ? &container->transform() : nullptr);
  if (!made) {
    Logger::Err("The magic box has no result to make for recipe '" + recipe->sku + "'");
    return;
  }
  // Logged after the failure check, so the event stands for results that were really made.
  engine::Analytics::Instance().LogEvent(kSpawnEvent, kSkuParameter, recipe->sku);
  engine::GameObject* out = spawnPoint.Get();
  made->transform().SetPosition(out ? out->transform().position() : transform().position());
}

}  // namespace game
