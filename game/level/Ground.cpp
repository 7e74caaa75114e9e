/*
 * Measures the sprite's box when the piece wakes, lines the chosen edges with splats and answers
 * hits with particles. Awake must run first, because the splats stand at offsets taken from its
 * measurement; Start then sets their progress to 0 and builds one hidden grinding effect. Impact
 * effects are made on demand and reused once they stop playing. The grinding effect is switched on
 * by a hit and off by an Update that has seen no hit since the last one.
 */
#include "game/level/Ground.h"

#include <cmath>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Random.h"
#include "game/core/Extensions.h"
#include "game/core/Logger.h"
#include "game/ragdoll/BloodSplat.h"

namespace game {

REGISTER_COMPONENT(Ground)

void Ground::DeclareFields(engine::Fields<Ground>& f) {
  f.Inherit<DemageTaker>();
  f.Add("sr", &Ground::sr)
      .Add("impactParticlesPf", &Ground::impactParticlesPf)
      .Add("continuousDemageParticlesPf", &Ground::continuousDemageParticlesPf)
      .Add("gap", &Ground::gap)
      .Add("splatPf", &Ground::splatPf)
      .Add("top", &Ground::top)
      .Add("right", &Ground::right)
      .Add("bottom", &Ground::bottom)
      .Add("left", &Ground::left)
      .Add("topRightCorner", &Ground::topRightCorner);
}

// Without a sprite the sizes stay 0 and no splats are made. Extents are half sizes: an extent of 3
// gives a width of 6 and edges at -3 and 3. MakeSplats comes last because it reads these offsets.
void Ground::Awake() {
  engine::SpriteRenderer* renderer = sr.Get();
  if (!renderer) return;
  bounds = renderer->bounds();
  width = bounds.extents.x * 2;
  height = bounds.extents.y * 2;
  minX = -width / 2;
  maxX = width / 2;
  minY = -height / 2;
  maxY = height / 2;
  measuredScale_ = transform().lossyScale();
  MakeSplats();
}

// ---- Splats.

int Ground::SplatCount(float length) const {
  // Both ends count: length 6 with gap 1 gives 7 splats. Length 2.5 gives 3, at -1.25, -0.25 and
  // 0.75, short of the far end at 1.25.
  float steps = std::floor(length / gap);
  // A gap of 0 makes the quotient infinite or NaN, which must not reach the cast to int; a
  // negative gap ends here too.
  if (!std::isfinite(steps) || steps < 0) return 0;
  return static_cast<int>(steps) + 1;
}

void Ground::MakeSplats() {
  if (splatPf.empty()) return;
  // The rows start at the left and bottom ends and may stop short of this corner, so it has a
  // splat of its own.
  if (topRightCorner) AddSplat(maxX, maxY);
  if (top) {
    for (int i = 0, n = SplatCount(width); i < n; ++i) AddSplat(minX + gap * i, maxY);
  }
  if (right) {
    for (int i = 0, n = SplatCount(height); i < n; ++i) AddSplat(maxX, minY + gap * i);
  }
  if (bottom) {
    for (int i = 0, n = SplatCount(width); i < n; ++i) AddSplat(minX + gap * i, minY);
  }
  if (left) {
    for (int i = 0, n = SplatCount(height); i < n; ++i) AddSplat(minX, minY + gap * i);
  }
}

void Ground::AddSplat(float offsetX, float offsetY) {
  engine::GameObject* o = splatPf.Instantiate(&transform());
  if (!o) return;
  // Placed in world space from the box's centre, which need not be the piece's own position.
  o->transform().SetPosition({bounds.center.x + offsetX, bounds.center.y + offsetY, 0});
  o->transform().SetEulerAngles({0, 0, engine::Random::Global().Range(0.0f, 360.0f)});
  BloodSplat* splat = o->GetComponent<BloodSplat>();
  if (!splat) return;
  // One order above the sprite, so the splat draws over it. `sr` resolves here because Awake
  // returns before MakeSplats when it doesn't.
  splat->SetSortingOrder(sr->sortingOrder + 1);
  splats.emplace_back(splat);
}

void Ground::AddSplatAt(engine::Vec3 p) {
  BloodSplat* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  // The splats hang from this piece: its frame, taken once, places each of them exactly as
  // their own world position would, without rebuilding it for every splat and every drop.
  const engine::Mat4 frame = transform().localToWorldMatrix();
  for (auto& h : splats) {
    BloodSplat* s = h.Get();
    if (!s) continue;
    const engine::Transform& t = s->transform();
    engine::Vec3 at = t.parent() == &transform() ? frame.MultiplyPoint(t.localPosition()) : t.position();
    // Squared distance is enough to rank the splats and saves a root for each; on a tie the
    // earlier splat wins.
    float d = (at - p).SqrLength();
    if (d < best) {
      best = d;
      nearest = s;
    }
  }
  if (nearest) nearest->GetHit();
}

// ---- Effects.

void Ground::Start() {
  for (auto& h : splats) {
    if (BloodSplat* s = h.Get()) s->SetProgress(0);
  }
  if (engine::ParticleSystem* effect = MakeEffect(continuousDemageParticlesPf)) {
    continuousDemageParticles = effect;
    // The active flag doubles as the record of whether grinding is under way, so the effect must
    // start inactive.
    effect->gameObject().SetActive(false);
  }
}

engine::ParticleSystem* Ground::MakeEffect(const engine::TemplateRef& pf) {
  if (pf.empty()) return nullptr;
  engine::GameObject* o = pf.Instantiate(&transform());
  if (!o) return nullptr;
  engine::ParticleSystem* effect = o->GetComponentInChildren<engine::ParticleSystem>(/*includeInactive=*/true);
  // An effect template without particles shows nothing; its object must not pile up under us.
  if (!effect) {
    Logger::Wrn("Effect template " + pf.id + " of " + gameObject().name() + " has no particle system");
    scene().Destroy(o);
  }
  return effect;
}

void Ground::PlaceEffect(engine::ParticleSystem& effect, engine::Vec3 p, engine::Vec3 normal) {
  engine::Transform& t = effect.transform();
  t.SetPosition(p);
  engine::Vec3 e = t.eulerAngles();
  // Only the turn about z follows the surface; the other two angles are kept. A normal at 90
  // degrees leaves the effect at 0.
  t.SetEulerAngles({e.x, e.y, Extensions::GetXYAngle(normal) - 90});
}

// Reuses the first effect that has finished and builds another only when all are busy, so the pool
// grows to the largest number that ever played at once.
engine::ParticleSystem* Ground::FreeImpactEffect() {
  for (auto& h : impactParticles) {
    if (engine::ParticleSystem* ps = h.Get(); ps && !ps->isPlaying()) return ps;
  }
  if (impactTemplateUnusable_) return nullptr;
  engine::ParticleSystem* made = MakeEffect(impactParticlesPf);
  if (made) {
    impactParticles.emplace_back(made);
  } else {
    impactTemplateUnusable_ = true;  // it will not change; don't build and drop it on every hit
  }
  return made;
}

void Ground::TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float) {
  if (impactParticlesPf.empty()) return;
  engine::ParticleSystem* effect = FreeImpactEffect();
  if (!effect) return;
  PlaceEffect(*effect, p, normal);
  effect->Play();
}

void Ground::TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float) {
  if (engine::ParticleSystem* effect = continuousDemageParticles.Get()) {
    // Placed only when it switches on: while hits keep coming, the effect stays where the grinding
    // began.
    if (!effect->gameObject().activeSelf()) {
      PlaceEffect(*effect, p, normal);
      effect->gameObject().SetActive(true);
    }
  }
  isContinuousDemage = true;
}

void Ground::Update() {
  engine::ParticleSystem* effect = continuousDemageParticles.Get();
  // The flag is tested before it is cleared, so a hit since the last Update keeps the effect for
  // this one. Clearing it first would hide the effect on every frame.
  if (effect && effect->gameObject().activeSelf() && !isContinuousDemage) effect->gameObject().SetActive(false);
  isContinuousDemage = false;
}

// ---- Edges.

namespace {
// The absolute value keeps half sizes positive for a mirrored piece, and a measured scale of 0
// counts as unchanged instead of dividing by zero.
float ScaleRatio(float now, float then) { return then != 0 ? std::fabs(now / then) : 1.0f; }
}  // namespace

// A piece measured 4 wide at scale 1 and now at scale 3 has a half width of 2 * 3 = 6.
float Ground::HalfWidth() const { return width / 2 * ScaleRatio(transform().lossyScale().x, measuredScale_.x); }
float Ground::HalfHeight() const { return height / 2 * ScaleRatio(transform().lossyScale().y, measuredScale_.y); }

}  // namespace game
