// The game's executable. Until the game's own start-up exists it shows a demo scene: outlined
// shapes falling onto a ground under a torch light.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/VirtualCamera.h"

namespace {

namespace pal = engine::palette;
using engine::Vec3;

constexpr float kGroundTop = -3.2f;

// Falls, bounces on the ground and tumbles; starts over from the top after a while.
class DemoFaller : public engine::Component {
 public:
  float radius = 0.5f;
  Vec3 velocity;
  float spin = 0;
  float age = 0;
  engine::Handle<engine::ParticleSystem> dust;

  void Update() override {
    float dt = time().deltaTime;
    age += dt;
    velocity.y -= 9.81f * dt;
    Vec3 p = transform().position() + velocity * dt;
    if (p.y - radius < kGroundTop) {
      p.y = kGroundTop + radius;
      if (velocity.y < -2 && dust) {
        dust->transform().SetPosition({p.x, kGroundTop, 0});
        dust->Emit(static_cast<int>(-velocity.y * 2));
      }
      velocity.y = std::fabs(velocity.y) * 0.45f;
      velocity.x *= 0.8f;
      spin *= 0.7f;
    }
    transform().SetPosition(p);
    transform().Rotate({0, 0, spin * dt});
    if (age > 9) Respawn();
  }

  void Respawn() {
    auto& rnd = engine::Random::Global();
    age = rnd.Range(0.0f, 3.0f);
    transform().SetPosition({rnd.Range(-7.0f, 7.0f), rnd.Range(5.5f, 9.0f), 0});
    velocity = {rnd.Range(-1.5f, 1.5f), 0, 0};
    spin = rnd.Range(-120.0f, 120.0f);
  }
};

std::shared_ptr<engine::Sprite> ShapeSprite(engine::ShapeKind kind, engine::Vec2 size, engine::Color fill,
                                            std::vector<engine::Vec2> points = {}) {
  engine::ShapeDesc d;
  d.kind = kind;
  d.size = size;
  d.radius = std::min(size.x, size.y) * 0.12f;
  d.points = std::move(points);
  d.fill = fill;
  d.outlineWidth = 0.05f;
  return engine::RasterizeShape(d);
}

void BuildDemo(engine::Scene& scene) {
  engine::GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 0, -10});
  camObj->AddComponent<engine::Camera>()->backgroundColor = pal::kBackdrop;
  engine::GameObject* vcam = scene.CreateObject("CM vcam");
  vcam->transform().SetPosition({0, 0.5f, -10});
  vcam->AddComponent<engine::VirtualCamera>()->orthographicSize = 5;
  vcam->AddComponent<engine::CameraNoise>();

  engine::ShapeDesc ground;
  ground.kind = engine::ShapeKind::RoundedBox;
  ground.size = {22, 2};
  ground.radius = 0.15f;
  ground.fill = pal::kGroundTop;
  ground.gradient = pal::kGround;
  ground.outlineWidth = 0.07f;
  ground.pixelsPerUnit = 50;
  engine::GameObject* g = scene.CreateObject("Ground");
  g->transform().SetPosition({0, kGroundTop - 1, 0});
  g->AddComponent<engine::SpriteRenderer>()->sprite = engine::RasterizeShape(ground, "ground");

  struct Kind {
    engine::ShapeKind kind;
    engine::Vec2 size;
    engine::Color fill;
    std::vector<engine::Vec2> points;
  };
  const std::vector<Kind> kinds = {
      {engine::ShapeKind::RoundedBox, {1.2f, 1.2f}, pal::kWood, {}},
      {engine::ShapeKind::Circle, {1, 1}, pal::kRed, {}},
      {engine::ShapeKind::Capsule, {1.6f, 0.6f}, pal::kBlue, {}},
      {engine::ShapeKind::Polygon, {1, 1}, pal::kYellow, {{-0.6f, -0.5f}, {0.6f, -0.5f}, {0, 0.6f}}},
      {engine::ShapeKind::Circle, {0.7f, 0.7f}, pal::kGreen, {}},
      {engine::ShapeKind::RoundedBox, {1.8f, 0.5f}, pal::kStone, {}},
      {engine::ShapeKind::Polygon, {1, 1}, pal::kPurple, {{-0.5f, -0.4f}, {0.5f, -0.5f}, {0.6f, 0.3f}, {0, 0.6f}, {-0.6f, 0.2f}}},
  };
  engine::GameObject* dustObj = scene.CreateObject("Dust");
  auto* dust = dustObj->AddComponent<engine::ParticleSystem>();
  dust->simulationSpace = engine::SimulationSpace::World;
  dust->rateOverTime = 0;
  dust->looping = true;
  dust->shapeAngle = 70;
  dust->shapeRadius = 0.3f;
  dust->startSpeed = {1, 3};
  dust->startLifetime = {0.4f, 0.9f};
  dust->startSize = {0.08f, 0.18f};
  dust->startColor = pal::kBone;
  dust->startColor2 = pal::kGroundTop;
  dust->gravityModifier = 0.6f;
  dust->endSize = 0.3f;
  dust->sortingOrder = 100;

  for (int i = 0; i < 14; ++i) {
    const Kind& k = kinds[static_cast<size_t>(i) % kinds.size()];
    engine::GameObject* o = scene.CreateObject("Shape");
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = ShapeSprite(k.kind, k.size, k.fill, k.points);
    sr->sortingOrder = i;
    auto* f = o->AddComponent<DemoFaller>();
    f->dust = dust;
    f->radius = std::min(k.size.x, k.size.y) * 0.5f;
    f->Respawn();
    // Start low enough that the first second already shows shapes.
    o->transform().SetPosition({-7.0f + i * 1.05f, -1.5f + (i % 4) * 1.6f, 0});
  }

  engine::GameObject* torch = scene.CreateObject("Torch");
  torch->transform().SetPosition({-6, 1.5f, 0});
  auto* light = torch->AddComponent<engine::Light2D>();
  light->color = pal::kFire;
  light->intensity = 3;
  light->pointLightOuterRadius = 4;
}

}  // namespace

int main() {
  engine::App app;
  if (!app.Open()) return 1;
  engine::Scene scene;
  auto* rs = scene.AddSystem(std::make_unique<engine::RenderSystem>(app.renderer()));
  rs->AddOverlay(0, [](engine::IRenderer& out) {
    engine::ScreenSize s = out.outputSize();
    float scale = s.height / 720.0f;
    engine::Text::Draw(out, "Ragdoll Sandbox", {s.width * 0.5f, s.height - 80 * scale}, static_cast<int>(44 * scale),
                       pal::kText, engine::TextAlign::Center, true);
  });
  scene.time.targetFrameRate = 60;
  BuildDemo(scene);
  app.Run(scene);
  return 0;
}
