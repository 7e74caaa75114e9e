/*
 * Explosives are set off among recorders that store what the blast hands them, in a world without
 * gravity so that falling adds nothing to the velocities read. With the default tuning both
 * effects shrink linearly to nothing at distance 10: damage from 20 and push from 100, so a thing
 * 5 away takes 10 and an impulse of 50. An impact that names no sender sets an explosive off,
 * while the blast names one, which is why neighbours do not chain. Later tests cover the camera,
 * sound, spawned effect, selection and contact, and the last one the check of templates on
 * loading.
 */
#include "game/level/Explosive.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/input/CameraManager.h"
#include "game/level/ExplosionEffect.h"
#include "tests/game/ragdoll/RagdollFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Keeps every blast that reached it.
class BlastRecorder : public game::DemageTaker {
 public:
  // The sender is kept for comparing identity; its object may be destroyed soon after the blast.
  struct Hit {
    Vec3 point, normal;
    float demage;
    engine::GameObject* sender;
  };
  std::vector<Hit> hits;
  // Declaring this override would hide the base's other functions of the same name; the using line
  // below keeps them callable.
  void TakeImpactDemage(Vec3 p, Vec3 n, float d, engine::GameObject* sender) override { hits.push_back({p, n, d, sender}); }
  using DemageTaker::TakeImpactDemage;
};

// The game's content and managers in a world without gravity, so only blasts move things.
class ExplosiveTest : public ragdolltest::RagdollTest {
 protected:
  void SetUp() override {
    // The base goes first, because it provides the scene, physics, spawn and sound objects used
    // right after.
    RagdollTest::SetUp();
    physics->SetGravity({0, 0});
    container = scene.CreateObject("Spawned");
    spawn->spawnedContainer = container;
    sound->explosivesAudioSource = scene.CreateObject("Explosives")->AddComponent<engine::AudioSource>();
  }

  // An explosive with the default tuning, set off by body parts.
  game::Explosive* Bomb(Vec2 at) {
    engine::GameObject* o = scene.CreateObject("Bomb");
    o->transform().SetPosition({at.x, at.y, 0});
    // With a mass of 1 the velocity gained equals the impulse received.
    o->AddComponent<engine::Rigidbody2D>()->SetMass(1);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    auto* e = o->AddComponent<game::Explosive>();
    e->explosionPf = {"explosives/effects/explosion"};
    // Contact with other layers, such as Item, must leave the bomb alone.
    e->effectedLayer = engine::LayerMask::GetMask("BodyPart");
    return e;
  }
  // The game's land mine.
  game::Explosive* Mine(Vec2 at) {
    // Gives null when the template cannot be instantiated.
    engine::GameObject* o = content_->templates().InstantiateAt("explosives/mine", nullptr, {at.x, at.y, 0});
    return o ? o->GetComponent<game::Explosive>() : nullptr;
  }
  // A round thing of mass 2 whose collider may sit off its object's origin.
  BlastRecorder* Thing(Vec2 at, bool withBody = true, Vec2 colliderOffset = {}, const char* layer = "Item") {
    engine::GameObject* o = scene.CreateObject("Thing");
    o->SetLayer(engine::Layers::NameToLayer(layer));
    o->transform().SetPosition({at.x, at.y, 0});
    if (withBody) o->AddComponent<engine::Rigidbody2D>()->SetMass(2);
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetOffset(colliderOffset);
    return o->AddComponent<BlastRecorder>();
  }
  // The component's object must have a body, so this does not suit a Thing made with withBody
  // false.
  static Vec2 Velocity(engine::Component* c) { return c->GetComponent<engine::Rigidbody2D>()->velocity(); }
  int Explosions() const { return ChildCount(*container, "Explosion"); }

  engine::GameObject* container = nullptr;
};

}  // namespace

TEST_F(ExplosiveTest, TheBlastFallsOffLinearlyAndNamesTheExplosive) {
  game::Explosive* bomb = Bomb({0, 0});
  BlastRecorder* near = Thing({5, 0});
  BlastRecorder* above = Thing({0, -2.5f});
  // Its collider reaches into the circle while its object lies on the edge.
  BlastRecorder* edge = Thing({10.2f, 0}, true, {-0.6f, 0});
  // Its collider starts at 11.5, past the radius of 10.
  BlastRecorder* outside = Thing({12, 0});
  // Well inside the circle, but the blast passes over a thing without a body, damage included.
  BlastRecorder* fixedToWorld = Thing({4, 0}, /*withBody=*/false);
  engine::GameObject* bombObject = &bomb->gameObject();

  bomb->TakeImpactDemage({}, {}, 1);

  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_FLOAT_EQ(near->hits[0].demage, 10);
  EXPECT_EQ(near->hits[0].sender, bombObject);
  EXPECT_NEAR(near->hits[0].normal.x, 1, 1e-6);
  EXPECT_NEAR(near->hits[0].point.x, 5, 1e-6);
  EXPECT_NEAR(Velocity(near).x, 50 / 2.0f, 1e-3) << "an impulse of 50 on a mass of 2";
  ASSERT_EQ(above->hits.size(), 1u);
  EXPECT_FLOAT_EQ(above->hits[0].demage, 15);
  // At distance 2.5 three quarters remain: 20 * 0.75 = 15 damage and an impulse of 75 pointing
  // away from the bomb, here down.
  EXPECT_NEAR(Velocity(above).y, -75 / 2.0f, 1e-3);
  ASSERT_EQ(edge->hits.size(), 1u);
  // The collider spans 9.1 to 10.1 and so is found, but distance is taken to the object at 10.2,
  // where the line would give 20 * (1 - 1.02) = -0.4. The result stops at 0.
  EXPECT_FLOAT_EQ(edge->hits[0].demage, 0);
  EXPECT_FLOAT_EQ(Velocity(edge).Length(), 0);
  EXPECT_TRUE(outside->hits.empty());
  EXPECT_TRUE(fixedToWorld->hits.empty());
}

TEST_F(ExplosiveTest, AThingAtTheCentreTakesAllTheDamageAndNoPush) {
  game::Explosive* bomb = Bomb({1, 1});
  BlastRecorder* centre = Thing({1, 1});
  bomb->TakeContinuousDemage({}, {}, 1);
  ASSERT_EQ(centre->hits.size(), 1u);
  EXPECT_FLOAT_EQ(centre->hits[0].demage, 20);
  // Distance 0 has no direction, so the normal has to be zero; dividing by the length would give
  // NaN.
  EXPECT_EQ(centre->hits[0].normal, Vec3{});
  EXPECT_FLOAT_EQ(Velocity(centre).Length(), 0);
}

TEST_F(ExplosiveTest, ANeighbourIsPushedButNotSetOff) {
  game::Explosive* first = Bomb({0, 0});
  game::Explosive* second = Bomb({3, 0});
  engine::Handle<engine::GameObject> firstObject = &first->gameObject();
  first->TakeImpactDemage({}, {}, 1);
  EXPECT_NEAR(Velocity(second).x, 70, 1e-3) << "an impulse of 70 on a mass of 1";
  EXPECT_FALSE(second->explosionStarted);
  // Thirty frames give a delayed chain reaction time to show, and let the first bomb be removed.
  Frames(30);
  EXPECT_FALSE(firstObject);
  EXPECT_FALSE(second->explosionStarted);
  EXPECT_EQ(Explosions(), 1);
}

TEST_F(ExplosiveTest, ItGoesOffOnceHoweverManyHitsArrive) {
  game::Explosive* bomb = Mine({0, 0});
  BlastRecorder* near = Thing({2, 0});
  // All three hits land before a frame runs, while the bomb still exists, so its own started state
  // has to turn the later two away.
  bomb->TakeImpactDemage({}, {}, 1);
  bomb->TakeContinuousDemage({}, {}, 1);
  bomb->TakeImpactDemage({}, {}, 1);
  EXPECT_EQ(near->hits.size(), 1u);
  EXPECT_EQ(Explosions(), 1);
  EXPECT_EQ(PlayedCount("mine"), 1);
}

TEST_F(ExplosiveTest, HitsThatNameTheirSenderOnlyPushIt) {
  game::Explosive* bomb = Bomb({0, 0});
  // The container serves as an arbitrary sender. Here 50 does nothing, where an impact of 1
  // without a sender sets a bomb off.
  bomb->TakeImpactDemage({}, {}, 50, &container->transform().gameObject());
  bomb->TakeDemage(50);
  EXPECT_FALSE(bomb->explosionStarted);
}

TEST_F(ExplosiveTest, TheExplosionShakesTheCameraSoundsAndIsLeftInTheSpawnContainer) {
  game::CameraManager* camera = game::CameraManager::Instance();
  game::Explosive* bomb = Mine({4, 2});
  bomb->shakeIntensity = 5;
  bomb->shakeTime = 0.3f;
  bomb->TakeImpactDemage({}, {}, 1);
  EXPECT_FLOAT_EQ(camera->startingIntensity, 5);
  EXPECT_FLOAT_EQ(camera->totalShakeTime, 0.3f);
  // The timer starts out at the full shake time.
  EXPECT_FLOAT_EQ(camera->shakeTimer, 0.3f);
  EXPECT_EQ(Played(), std::vector<std::string>{"mine"});
  ASSERT_EQ(Explosions(), 1);
  engine::GameObject* explosion = &container->transform().children().front()->gameObject();
  EXPECT_NEAR(explosion->transform().position().x, 4, 1e-5);
  EXPECT_NEAR(explosion->transform().position().y, 2, 1e-5);
  // The effect removes itself once its particles are done.
  engine::Handle<engine::GameObject> left = explosion;
  // Six seconds are enough for the particles to finish, after which the handle reads empty.
  Seconds(6);
  EXPECT_FALSE(left);
}

TEST_F(ExplosiveTest, ABrokenExplosionTemplateStillLeavesTheBlastAndTheRemoval) {
  engine::LogCapture quiet;
  game::Explosive* bomb = Bomb({0, 0});
  bomb->explosionPf = {"level/ground"};  // no explosion effect on it
  BlastRecorder* near = Thing({5, 0});
  engine::Handle<engine::GameObject> bombObject = &bomb->gameObject();
  spawn->SetCurrentSelection(bomb);
  bomb->TakeImpactDemage({}, {}, 1);
  EXPECT_EQ(near->hits.size(), 1u);
  EXPECT_EQ(spawn->GetCurrentSelection(), nullptr);
  // The bomb is still there until a frame runs, so another hit can reach it. The count stays at 1
  // although no explosion effect was spawned.
  bomb->TakeImpactDemage({}, {}, 1);
  EXPECT_EQ(near->hits.size(), 1u);
  Frames(1);
  EXPECT_FALSE(bombObject);
}

TEST_F(ExplosiveTest, OnlyTheSelectedExplosiveClearsTheSelection) {
  auto* item = content_->Get<game::SpawnableItemSO>("explosives/items/mine");
  ASSERT_NE(item, nullptr);
  // At 40 apart the bombs are out of each other's radius. They share one item, so the selection
  // has to be matched to the very object and not to its item.
  game::Explosive* kept = Bomb({-20, 0});
  game::Explosive* other = Bomb({20, 0});
  kept->SetItemSo(item);
  other->SetItemSo(item);
  spawn->SetCurrentSelection(kept);
  other->TakeImpactDemage({}, {}, 1);
  EXPECT_EQ(spawn->GetCurrentSelection(), kept);
  kept->TakeImpactDemage({}, {}, 1);
  EXPECT_EQ(spawn->GetCurrentSelection(), nullptr);
}

TEST_F(ExplosiveTest, ContactSetsItOffOnlyFromItsLayers) {
  game::Explosive* bomb = Bomb({0, 0});
  BlastRecorder* crate = Thing({-3, 0}, true, {}, "Item");
  crate->GetComponent<engine::Rigidbody2D>()->SetVelocity({6, 0});
  // The gap is 3 - 0.5 - 0.3 = 2.2, which a speed of 6 crosses in under 0.4 seconds.
  Frames(40);
  EXPECT_FALSE(bomb->explosionStarted) << "an item bumping it is not on its layers";
  // Both are halted so that they do not drift on, and the bomb's place is read anew below because
  // the bump may have moved it.
  crate->GetComponent<engine::Rigidbody2D>()->SetVelocity({});
  bomb->GetComponent<engine::Rigidbody2D>()->SetVelocity({});
  engine::Handle<engine::GameObject> bombObject = &bomb->gameObject();
  Vec3 at = bomb->transform().position();
  BlastRecorder* limb = Thing({at.x, at.y + 3}, true, {}, "BodyPart");
  limb->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -6});
  Frames(40);
  EXPECT_FALSE(bombObject);
  // The one hit is the blast; the bump itself records none.
  EXPECT_EQ(limb->hits.size(), 1u);
  EXPECT_EQ(Explosions(), 1);
}

TEST(ExplosiveContentTest, AnExplosiveNeedsATemplateThatShowsTheExplosion) {
  engine::LogCapture quiet;
  engine::ContentDatabase db;
  // An empty name leaves the field out of the JSON altogether.
  auto bomb = [](const std::string& pf) {
    return R"({"root": {"components": [{"type": "Explosive")" + (pf.empty() ? "" : R"(, "explosionPf": ")" + pf + "\"") +
           "}]}}";
  };
  // fx_big has the effect through `extends` alone, so a template has to be judged together with
  // what it inherits.
  db.Load({{"fx.json", R"({"root": {"components": [{"type": "ExplosionEffect"}]}})"},
           {"fx_big.json", R"({"extends": "fx", "root": {"name": "Big"}})"},
           {"plain.json", R"({"root": {"name": "Plain"}})"},
           {"good.json", bomb("fx")},
           {"good_big.json", bomb("fx_big")},
           {"none.json", bomb("")},
           {"wrong.json", bomb("plain")},
           {"unknown.json", bomb("nothing")}});
  std::vector<std::string> files;
  // An error starts with its file name and a colon. A file reported twice would appear twice here
  // and fail the comparison, which also fixes the order: unknown comes before wrong, though it is
  // listed after it above.
  for (const std::string& e : db.errors()) files.push_back(e.substr(0, e.find(':')));
  EXPECT_EQ(files, (std::vector<std::string>{"none.json", "unknown.json", "wrong.json"}));
}
