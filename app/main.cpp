// The game's executable. Until the game's own start-up exists it shows a demo scene: outlined
// shapes falling onto a ground under a torch light, kicking up dust where they land.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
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
using engine::Vec2;
using engine::Vec3;

constexpr float kGroundTop = -3.2f;

// Kicks up dust on hard landings and goes back to the sky after a while.
class DemoShape : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> dust;
  float age = 0;

  void Update() override {
    age += time().deltaTime;
    if (age > 12) Respawn();
  }

  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    float speed = c.relativeVelocity.Length();
    if (speed < 2.5f || !dust || c.contacts.empty()) return;
    dust->transform().SetPosition(c.contacts[0].point);
    dust->Emit(static_cast<int>(speed * 2));
  }

  void Respawn() {
    auto& rnd = engine::Random::Global();
    age = rnd.Range(0.0f, 4.0f);
    transform().SetPosition({rnd.Range(-6.5f, 6.5f), rnd.Range(5.5f, 8.0f), 0});
    transform().SetEulerAngles({0, 0, rnd.Range(0.0f, 360.0f)});
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
      rb->SetVelocity({rnd.Range(-1.5f, 1.5f), 0});
      rb->SetAngularVelocity(rnd.Range(-180.0f, 180.0f));
    }
  }
};

std::vector<Vec2> CapsuleOutline(Vec2 size) {
  std::vector<Vec2> pts;
  float r = size.y * 0.5f, half = size.x * 0.5f - r;
  for (int end = 0; end < 2; ++end) {
    for (int i = 0; i <= 6; ++i) {
      float a = (end == 0 ? -90.0f : 90.0f) + i * 30.0f;
      float cx = end == 0 ? half : -half;
      pts.push_back({cx + r * std::cos(a * engine::kDeg2Rad), r * std::sin(a * engine::kDeg2Rad)});
    }
  }
  return pts;
}

void AddStatic(engine::Scene& scene, const char* name, Vec3 at, Vec2 size) {
  engine::GameObject* o = scene.CreateObject(name);
  o->transform().SetPosition(at);
  o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

void BuildDemo(engine::Scene& scene) {
  engine::Physics2D::Of(scene);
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
  g->AddComponent<engine::BoxCollider2D>()->SetSize(ground.size);
  AddStatic(scene, "Left wall", {-9.5f, 2, 0}, {1, 14});
  AddStatic(scene, "Right wall", {9.5f, 2, 0}, {1, 14});

  engine::GameObject* dustObj = scene.CreateObject("Dust");
  auto* dust = dustObj->AddComponent<engine::ParticleSystem>();
  dust->simulationSpace = engine::SimulationSpace::World;
  dust->rateOverTime = 0;
  dust->looping = true;
  dust->shapeAngle = 70;
  dust->shapeRadius = 0.2f;
  dust->startSpeed = {1, 3};
  dust->startLifetime = {0.4f, 0.9f};
  dust->startSize = {0.08f, 0.18f};
  dust->startColor = pal::kBone;
  dust->startColor2 = pal::kGroundTop;
  dust->gravityModifier = 0.6f;
  dust->endSize = 0.3f;
  dust->sortingOrder = 100;

  struct Kind {
    engine::ShapeKind kind;
    Vec2 size;
    engine::Color fill;
    std::vector<Vec2> points;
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
  for (int i = 0; i < 14; ++i) {
    const Kind& k = kinds[static_cast<size_t>(i) % kinds.size()];
    engine::ShapeDesc d;
    d.kind = k.kind;
    d.size = k.size;
    d.radius = std::min(k.size.x, k.size.y) * 0.12f;
    d.points = k.points;
    d.fill = k.fill;
    d.outlineWidth = 0.05f;
    engine::GameObject* o = scene.CreateObject("Shape");
    // Start low enough that the first second already shows shapes.
    o->transform().SetPosition({-7.0f + i * 1.05f, -1.5f + (i % 4) * 1.6f, 0});
    o->transform().SetEulerAngles({0, 0, i * 37.0f});
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::RasterizeShape(d);
    sr->sortingOrder = i;
    switch (k.kind) {
      case engine::ShapeKind::Circle: o->AddComponent<engine::CircleCollider2D>()->SetRadius(k.size.x * 0.5f); break;
      case engine::ShapeKind::RoundedBox: o->AddComponent<engine::BoxCollider2D>()->SetSize(k.size); break;
      case engine::ShapeKind::Capsule: o->AddComponent<engine::PolygonCollider2D>()->SetPoints(CapsuleOutline(k.size)); break;
      case engine::ShapeKind::Polygon: o->AddComponent<engine::PolygonCollider2D>()->SetPoints(k.points); break;
    }
    o->AddComponent<engine::Rigidbody2D>();
    o->AddComponent<DemoShape>()->dust = dust;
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
