// Walls, floors and platforms: they take hits without breaking, show impact and grinding
// effects, carry blood splats along chosen edges and give the level its play area.
#pragma once

#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Bounds.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ragdoll/DemageTaker.h"

namespace game {

class BloodSplat;

class Ground : public DemageTaker {
 public:
  engine::Handle<engine::SpriteRenderer> sr;
  engine::TemplateRef impactParticlesPf;
  engine::TemplateRef continuousDemageParticlesPf;
  float gap = 1;
  engine::TemplateRef splatPf;
  bool top = false, right = false, bottom = false, left = false;
  bool topRightCorner = false;

  std::vector<engine::Handle<BloodSplat>> splats;
  std::vector<engine::Handle<engine::ParticleSystem>> impactParticles;
  engine::Handle<engine::ParticleSystem> continuousDemageParticles;
  bool isContinuousDemage = false;
  // The sprite's world box when the piece was created.
  engine::Bounds bounds;
  float width = 0, height = 0;
  // Edge offsets from the box's centre.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  static void DeclareFields(engine::Fields<Ground>& f);

  float GetRightEdge() const { return transform().position().x + HalfWidth(); }
  float GetLeftEdge() const { return transform().position().x - HalfWidth(); }
  float GetTopEdge() const { return transform().position().y + HalfHeight(); }
  float GetBottomEdge() const { return transform().position().y - HalfHeight(); }

  // Grows the splat nearest to `p`.
  void AddSplatAt(engine::Vec3 p);
  void TakeImpactDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  void TakeContinuousDemage(engine::Vec3 p, engine::Vec3 normal, float demage) override;
  // The base's other damage calls stay no-ops: blasts and projectiles leave no mark here.
  using DemageTaker::TakeImpactDemage;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void MakeSplats();
  void AddSplat(float offsetX, float offsetY);
  // An edge of `length` carries floor(length / gap) + 1 splats; none when that is not finite.
  int SplatCount(float length) const;
  engine::ParticleSystem* FreeImpactEffect();
  engine::ParticleSystem* MakeEffect(const engine::TemplateRef& pf);
  static void PlaceEffect(engine::ParticleSystem& effect, engine::Vec3 p, engine::Vec3 normal);

  // Measured at the template's pose, then followed to the piece's actual scale so a level
  // that scales a piece still gets its real edges.
  float HalfWidth() const;
  float HalfHeight() const;
  engine::Vec3 measuredScale_{1, 1, 1};
  bool impactTemplateUnusable_ = false;
};

}  // namespace game
