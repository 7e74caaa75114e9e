/*
 * Props, their larger remnants and the smallest pieces are built from content templates, then
 * hurt, ground, bumped or consumed by calling their handlers directly, so exact amounts stand in
 * for simulated impacts. Results are read from health, the audio journal, particle effects and the
 * objects spawned under the container. Breaking queues the object for destruction: it can still be
 * called and inspected until the next frame, after which a raw pointer to it dangles and a handle
 * reads empty. The state at the moment of breaking therefore has to be checked before Frames is
 * called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/DestructibleObject.h"
#include "game/level/DestructibleObjectRemnant.h"
#include "game/level/RemnantPart.h"
#include "tests/game/level/PropsFixture.h"

using engine::Vec3;

namespace propstest {
namespace {

class DestructibleObjectTest : public PropsTest {
 protected:
  game::DestructibleObject* Crate(Vec3 at = {0, 2, 0}) { return Make<game::DestructibleObject>("props/crate", at); }
  // An empty effect handle counts as not showing, so the question can be asked before an effect
  // exists.
  static bool Showing(const game::ContinuousDemageEffect& e) { return e.effect && e.effect->gameObject().activeSelf(); }
};

TEST_F(DestructibleObjectTest, ContactImpulsesCostHealthAndSoundByTheirStrength) {
  // The defaults: 100 health, half a point per unit of impulse; the crate's sounds.
  const game::DestructibleObject* crate = Crate();
  // The strongest of the three contacts sets the cost: 10 beside 0.3 and 0.1 takes 10 * 0.5 = 5,
  // where their sum would take 5.2. An impulse of 0.8 costs nothing. The gain is 0.7 at both 10
  // and 200, and 5.5, halfway between 1 and 10, gives half of that.
  struct Case {
    float impulse;
    float healthAfter;
    float gain;  // -1: no knock
    bool dies;
  };
  for (Case c : {Case{0.8f, 100, -1, false}, Case{10, 95, 0.7f, false}, Case{5.5f, 97.25f, 0.35f, false},
                 Case{200, 0, 0.7f, true}}) {
    SCOPED_TRACE(c.impulse);
    // A bare object gets the component's default of 100 health, where the template's crate has 60;
    // the crate just lends its sounds. A new object per row keeps earlier damage out.
    engine::GameObject* o = scene.CreateObject("Thing", &container->transform());
    auto* thing = o->AddComponent<game::DestructibleObject>();
    thing->sounds = crate->sounds;
    thing->dieSounds = crate->dieSounds;
    engine::GameObject* ball = scene.CreateObject("Ball");
    audio->ClearJournal();
    thing->OnCollisionEnter2D(Hit(*ball, {0.3f, c.impulse, 0.1f}));
    EXPECT_FLOAT_EQ(thing->health, c.healthAfter);
    if (c.gain < 0) EXPECT_EQ(PlayedCount("wood_knock"), 0);
    else EXPECT_NEAR(LastGain("wood_knock"), c.gain, 1e-4);
    EXPECT_EQ(thing->gameObject().IsDestroyQueued(), c.dies);
    EXPECT_EQ(PlayedCount("wood_break"), c.dies ? 1 : 0);
    Frames(1);
  }
}

TEST_F(DestructibleObjectTest, AHitWithASenderHurtsWholeObjectsGrindsSmallPiecesAndSparesRemnants) {
  game::DestructibleObject* crate = Crate({0, 2, 0});
  auto* plank = Make<game::DestructibleObjectRemnant>("props/debris/crate_plank", {3, 2, 0});
  auto* splinter = Make<game::RemnantPart>("props/debris/splinter", {6, 2, 0});
  engine::GameObject* blast = scene.CreateObject("Blast");
  Frames(1);
  audio->ClearJournal();
  // With a sender named, 20 comes off the crate's 60, nothing off the plank's 30, and 5 off the
  // splinter's 20, which shows the grinding effect in place of an impact one.
  crate->TakeImpactDemage({0, 2, 0}, {0, 1, 0}, 20, blast);
  plank->TakeImpactDemage({3, 2, 0}, {0, 1, 0}, 20, blast);
  splinter->TakeImpactDemage({6, 2, 0}, {0, 1, 0}, 5, blast);
  EXPECT_FLOAT_EQ(crate->health, 40);
  ASSERT_EQ(crate->impactParticles.effects.size(), 1u);
  EXPECT_TRUE(crate->impactParticles.effects[0]->isPlaying());
  EXPECT_NEAR(LastGain("wood_knock"), 1, 1e-4);
  EXPECT_FLOAT_EQ(plank->health, 30);
  EXPECT_FLOAT_EQ(splinter->health, 15);
  EXPECT_TRUE(splinter->impactParticles.effects.empty());
  EXPECT_TRUE(Showing(splinter->continuousDemageParticles));
  // The hit came before this frame, so it still counts as ground; the next frame is the first
  // without a hit.
  Frames(1);
  EXPECT_TRUE(Showing(splinter->continuousDemageParticles)) << "shown until a frame passes without grinding";
  Frames(1);
  EXPECT_FALSE(Showing(splinter->continuousDemageParticles));

  // Plain hits: the remnant loses the amount and chips; the small piece chips without a sound.
  audio->ClearJournal();
  // The journal was cleared before both hits, so the zero knocks below speak for the plank as well
  // as the splinter.
  plank->TakeImpactDemage({3, 2, 0}, {1, 0, 0}, 10);
  EXPECT_FLOAT_EQ(plank->health, 20);
  splinter->TakeImpactDemage({6, 2, 0}, {0, 1, 0}, 10);
  EXPECT_FLOAT_EQ(splinter->health, 5);
  EXPECT_EQ(splinter->impactParticles.effects.size(), 1u);
  EXPECT_EQ(PlayedCount("wood_knock"), 0);
}

TEST_F(DestructibleObjectTest, GrindingBreaksItOnceIntoItsDebrisUnderTheContainerWhereThePiecesWere) {
  // A fixed seed makes the random part of the break repeat from run to run.
  engine::Random::Global().Seed(7);
  game::DestructibleObject* crate = Crate({3, 2, 0});
  crate->transform().SetEulerAngles({0, 0, 90});
  AddFloor();
  Frames(1);
  Vec3 at;
  float step = 100 * 0.02f;
  int calls = 0;
  // The cap of 100 ends the loop even if the crate never breaks.
  while (!crate->gameObject().IsDestroyQueued() && calls < 100) {
    at = crate->transform().position();
    crate->TakeContinuousDemage(at, {0, 1, 0}, step);
    ++calls;
    // No frame runs once the crate is queued, so it stays valid for the calls below and `at` stays
    // the place where it broke.
    if (!crate->gameObject().IsDestroyQueued()) Frames(1);
  }
  EXPECT_EQ(calls, 30) << "60 health at 2 a step";
  EXPECT_TRUE(Showing(crate->continuousDemageParticles));
  crate->TakeContinuousDemage(at, {0, 1, 0}, step);
  crate->TakeImpactDemage(at, {0, 1, 0}, 50);  // still chips and knocks, but dies no more
  EXPECT_EQ(Spawned("WoodBurst"), 1);
  auto planks = SpawnedNamed("Plank");
  ASSERT_EQ(planks.size(), 3u);
  // Turned a quarter, the planks lie side by side along x, in their order top to bottom.
  float xs[3] = {3 - 0.31f, 3, 3 + 0.31f};
  // A quarter turn carries an offset of (0, 0.31) to (-0.31, 0), so the top plank lands at x 2.69.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(planks[i]->transform().position().x, xs[i], 1e-3) << i;
    EXPECT_NEAR(planks[i]->transform().position().y, at.y, 1e-3) << i;
    EXPECT_NEAR(std::fmod(planks[i]->transform().eulerAngles().z + 360, 360.0f), 90, 0.5f) << i;
  }
  EXPECT_EQ(PlayedCount("wood_break"), 1);
  // The handle is taken while the crate still exists; after the frame it can be tested, which the
  // raw pointer cannot.
  engine::Handle<game::DestructibleObject> gone(crate);
  Frames(1);
  EXPECT_FALSE(gone);
  // Each piece was thrown up (an impulse of 1 on its 1.5 kg, less at most a step of gravity)
  // and spun within the torque's bound.
  for (engine::GameObject* p : planks) {
    auto* rb = p->GetComponent<engine::Rigidbody2D>();
    // The band runs from about 0.457 to 0.677: the bare 1 / 1.5 = 0.667 fits, and so does that
    // less about 0.2 for gravity.
    EXPECT_NEAR(rb->velocity().y, 1 / 1.5f - 0.1f, 0.11f);
    // Torque times the 0.02 step, divided by inertia, gives radians a second; 57.3 turns them into
    // degrees.
    EXPECT_LE(std::fabs(rb->angularVelocity()), 80 * 0.02f / rb->inertia() * 57.3f + 1e-3f);
  }
}

TEST_F(DestructibleObjectTest, BrokenPiecesBreakAgainIntoSmallerOnesAndTheSmallestVanish) {
  auto* plank = Make<game::DestructibleObjectRemnant>("props/debris/crate_plank", {0, 3, 0});
  Frames(1);
  // Three hits of 10 use up the plank's 30, as two later use up a splinter's 20. Both breaks leave
  // a burst, hence the 2 at the end.
  for (int i = 0; i < 3; ++i) plank->TakeImpactDemage({0, 3, 0}, {0, 1, 0}, 10);
  EXPECT_TRUE(plank->gameObject().IsDestroyQueued());
  auto splinters = SpawnedNamed("Splinter");
  ASSERT_EQ(splinters.size(), 2u);
  EXPECT_NEAR(splinters[0]->transform().position().x, -0.22f, 1e-3);
  EXPECT_NEAR(splinters[1]->transform().position().x, 0.22f, 1e-3);
  auto* part = splinters[0]->GetComponent<game::RemnantPart>();
  part->TakeImpactDemage({0, 3, 0}, {0, 1, 0}, 10);
  part->TakeImpactDemage({0, 3, 0}, {0, 1, 0}, 10);
  EXPECT_TRUE(part->gameObject().IsDestroyQueued());
  EXPECT_EQ(Spawned("WoodBurst"), 2);
}

TEST_F(DestructibleObjectTest, DebrisRattlesOncePerContactThatPushedAndNeverTakesDamageFromIt) {
  auto* plank = Make<game::DestructibleObjectRemnant>("props/debris/crate_plank", {0, 3, 0});
  engine::GameObject* floor = scene.CreateObject("Floor");
  audio->ClearJournal();
  // Of the four contacts 2 and 10 knock, while 0.8 and 0.5 are too weak. The last knock is then
  // the one of 10, with a gain of 0.7.
  plank->OnCollisionEnter2D(Hit(*floor, {0.8f, 2, 10, 0.5f}));
  EXPECT_EQ(PlayedCount("wood_knock"), 2);
  EXPECT_NEAR(LastGain("wood_knock"), 0.7f, 1e-4);
  EXPECT_FLOAT_EQ(plank->health, 30);
}

TEST_F(DestructibleObjectTest, TheMagicBoxTakesItInShowingItsEndAtTheMouthAndItsDebrisWhereItStood) {
  game::DestructibleObject* crate = Crate({-2, 1, 0});
  Frames(1);
  Vec3 at = crate->transform().position();
  // The arguments are the mouth's position and the sorting layer and order that the burst takes on
  // there.
  crate->GetConsumed({5, 4, 0}, "Effects", 42);
  crate->GetConsumed({5, 4, 0}, "Effects", 42);  // a second call in the same frame adds nothing
  auto bursts = SpawnedNamed("WoodBurst");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_NEAR(bursts[0]->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(bursts[0]->transform().position().y, 4, 1e-4);
  auto* r = bursts[0]->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(r->sortingLayerName, "Effects");
  EXPECT_EQ(r->sortingOrder, 42);
  auto planks = SpawnedNamed("Plank");
  ASSERT_EQ(planks.size(), 3u);
  // The middle plank has no offset from the crate's centre, so it marks where the crate stood.
  EXPECT_NEAR(planks[1]->transform().position().x, at.x, 1e-3);
  EXPECT_NEAR(planks[1]->transform().position().y, at.y, 1e-3);
  EXPECT_TRUE(crate->gameObject().IsDestroyQueued());

  // A loose piece goes in whole, with only its sound; the smallest leave a puff at the mouth.
  audio->ClearJournal();
  auto* plank = planks[0]->GetComponent<game::DestructibleObjectRemnant>();
  plank->GetConsumed();
  EXPECT_TRUE(plank->gameObject().IsDestroyQueued());
  EXPECT_EQ(PlayedCount("wood_break"), 1);
  // A plank broken by damage leaves two splinters; a consumed one leaves none.
  EXPECT_EQ(Spawned("Splinter"), 0);
  auto* splinter = Make<game::RemnantPart>("props/debris/splinter", {0, 3, 0});
  splinter->GetConsumed({5, 4, 0}, "Effects", 7);
  bursts = SpawnedNamed("WoodBurst");
  // The crate's burst is still in the container, so the splinter's is the second.
  ASSERT_EQ(bursts.size(), 2u);
  EXPECT_EQ(bursts[1]->GetComponent<engine::ParticleSystem>()->sortingOrder, 7);
  EXPECT_TRUE(bursts[1]->GetComponent<engine::ParticleSystem>()->isPlaying());
}

}  // namespace
}  // namespace propstest
