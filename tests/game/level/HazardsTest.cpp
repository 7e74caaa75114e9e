/*
 * Blades, buzzsaw, spikes, conveyor belt and fan are built from their templates and tested in two
 * ways. Running frames lets physics and time act, which shows movement, sound and real contact.
 * Calling the collision handlers with made-up contacts gives exact impulses and points, so damage
 * and blood can be compared to the number. Blood is measured as the progress of a hazard's splats,
 * of which the one nearest the contact grows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/ContentRecords.h"
#include "game/level/Blades.h"
#include "game/level/Buzzsaw.h"
#include "game/level/ConveyorBelt.h"
#include "game/level/DestructibleObject.h"
#include "game/level/RemnantPart.h"
#include "game/level/Spikes.h"
#include "game/level/Ventilator.h"
#include "game/ragdoll/BloodSplat.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "tests/game/level/PropsFixture.h"

using engine::Vec2;
using engine::Vec3;

namespace propstest {
namespace {

class HazardsTest : public PropsTest {
 protected:
  // A play area for steering; the game manager reads it from the current level.
  void SetPlayArea(float minX, float maxX, float minY, float maxY) {
    area_.minX = minX;
    area_.maxX = maxX;
    area_.minY = minY;
    area_.maxY = maxY;
    game->currentLevelDefinition = &area_;
  }
  // The sum shows how much blood was added without saying which splat took it; the handles must
  // all be valid.
  static float Progress(const std::vector<engine::Handle<game::BloodSplat>>& splats) {
    float sum = 0;
    for (auto& s : splats) sum += s->progress;
    return sum;
  }
  // The game keeps a pointer to this, so it is a member that outlives the call to SetPlayArea.
  game::LevelDefinition area_;
};

TEST_F(HazardsTest, BladesWooshEveryQuarterTurnAndNotAtAllWhenStopped) {
  auto* blades = Make<game::Blades>("hazards/blades", {0, 3, 0});
  audio->ClearJournal();
  // 300 degrees a second at 60 frames: 5 a frame, so one woosh every 18 frames.
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    // Integer division gives the count: 17 / 18 is 0, 18 / 18 is 1 and 60 / 18 is 3.
    EXPECT_EQ(PlayedCount("blade_woosh"), frame / 18) << frame;
  }
  EXPECT_NEAR(LastGain("blade_woosh"), 0.3f, 1e-4);
  blades->Flip();
  EXPECT_EQ(blades->speed, -300);
  float z = blades->transform().eulerAngles().z;
  Frames(1);
  // The remainder folds the difference into -180 to 180, so a turn from 2 to 357 reads as -5 and
  // not 355.
  EXPECT_NEAR(std::remainder(blades->transform().eulerAngles().z - z, 360.0f), -5, 1e-2) << "flipped, it spins back";
  blades->Flip();
  EXPECT_EQ(blades->speed, 300);
  blades->speed = 0;
  audio->ClearJournal();
  Frames(40);
  EXPECT_EQ(PlayedCount("blade_woosh"), 0);
  // The first 60 frames turned 300 degrees, 30 past the third woosh, yet no part of a turn is left
  // over once the blades stand still.
  EXPECT_EQ(blades->angle, 0);
}

TEST_F(HazardsTest, SteeringStopsAtThePlayAreaLessTheRadius) {
  SetPlayArea(-10, 10, 0, 20);
  auto* blades = Make<game::Blades>("hazards/blades", {-9, 5, 0});
  float r = blades->cColl->radius();
  // One call is enough: the direction holds over the following frames until Move is called with
  // zero.
  blades->Move({-1, -1});
  Frames(120);
  EXPECT_NEAR(blades->transform().position().x, -10 + r, 1e-4);
  EXPECT_NEAR(blades->transform().position().y, 0 + r, 1e-4);
  blades->Move({0, 0});
  Vec3 held = blades->transform().position();
  Frames(10);
  EXPECT_EQ(blades->transform().position().x, held.x);

  // An infinite limit leaves its side open, so -50 passes, while the finite side still holds 50 at
  // 9.5. A NaN limit leaves the value alone. In 0 to 0.6 a radius of 0.5 would give crossed limits
  // of 0.5 and 0.1, hence the middle, 0.3.
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value, min, max, r, expected;
  };
  for (Case c : {Case{-20, -10, 10, 0.5f, -9.5f}, Case{20, -10, 10, 0.5f, 9.5f}, Case{3, -10, 10, 0.5f, 3},
                 Case{7, 0, 0.6f, 0.5f, 0.3f},  // narrower than the hazard: the middle
                 Case{-50, -inf, 10, 0.5f, -50}, Case{50, -inf, 10, 0.5f, 9.5f},
                 Case{5, std::nanf(""), 10, 0.5f, 5}}) {
    EXPECT_FLOAT_EQ(game::SpinningHazard::ClampAxis(c.value, c.min, c.max, c.r), c.expected)
        << c.value << " in [" << c.min << ", " << c.max << "] r " << c.r;
  }
}

TEST_F(HazardsTest, BladesBleedTheSplatNearestTheHardestContactOfFleshOnly) {
  auto* blades = Make<game::Blades>("hazards/blades", {0, 3, 0});
  game::Ragdoll2D* doll = Spawn("dolls/ragdoll", {6, 0.01f, 0});
  auto* crate = Make<game::DestructibleObject>("props/crate", {-6, 1, 0});
  Frames(1);
  ASSERT_FALSE(blades->splats.empty());
  for (auto& s : blades->splats) EXPECT_FALSE(s->gameObject().activeSelf());
  game::BloodSplat* far = blades->splats.front().Get();
  game::BloodSplat* near = blades->splats.back().Get();
  Vec2 nearPoint(near->transform().position()), farPoint(far->transform().position());
  engine::Collision2D weak = Hit(doll->head->gameObject(), {0.5f}, farPoint);
  engine::Collision2D strong = Hit(doll->head->gameObject(), {2}, nearPoint);
  // The weaker contact stays first in the list, so taking the first instead of the hardest would
  // grow the wrong splat.
  weak.contacts.push_back(strong.contacts[0]);
  blades->OnCollisionEnter2D(weak);
  EXPECT_FLOAT_EQ(near->progress, 0.2f);
  EXPECT_FLOAT_EQ(far->progress, 0);
  EXPECT_TRUE(near->gameObject().activeSelf());
  // Wood is cut but does not bleed; a contact that pushed nowhere counts as none.
  blades->OnCollisionEnter2D(Hit(crate->gameObject(), {5}, nearPoint));
  // Two contacts without any impulse, and then a push of 3 whose point is (0, 0): neither adds
  // blood.
  blades->OnCollisionEnter2D(Hit(doll->head->gameObject(), {0, 0}, nearPoint));
  blades->OnCollisionEnter2D(Hit(doll->head->gameObject(), {3}, {0, 0}));
  EXPECT_FLOAT_EQ(Progress(blades->splats), 0.2f);
  Frames(120);
  EXPECT_FLOAT_EQ(near->progress, 0.2f) << "blood on the blades never fades";
  EXPECT_TRUE(blades->IsFixed());
  EXPECT_EQ(blades->MaxDemageAmount(), 100);
}

TEST_F(HazardsTest, ABuzzsawGrindsWhatRestsOnItAndBloodiesItsRim) {
  auto* saw = Make<game::Buzzsaw>("hazards/buzzsaw", {0, 2, 0});
  // Ten splats a tenth of a turn apart round the sprite's edge, from the right.
  ASSERT_EQ(saw->splats.size(), 10u);
  // The splats sit at 36 degrees times their index, so index 3 is at 108 degrees, up and a little
  // to the left of the centre at y 2.
  float r = saw->sr->bounds().extents.x;
  EXPECT_NEAR(saw->radius, r, 1e-4);
  for (size_t i = 0; i < 10; ++i) {
    float a = 36.0f * static_cast<float>(i) * engine::kDeg2Rad;
    Vec3 p = saw->splats[i]->transform().position();
    EXPECT_NEAR(p.x, std::cos(a) * r, 1e-3) << i;
    EXPECT_NEAR(p.y, 2 + std::sin(a) * r, 1e-3) << i;
    EXPECT_NEAR(saw->splats[i]->transform().localScale().x, 0.4f, 1e-5);
    EXPECT_EQ(saw->splats[i]->sr->sortingOrder, saw->sr->sortingOrder + 1);
  }
  // A crate dropped on it: 100 a second of contact breaks its 60 in well under a second.
  auto* crate = Make<game::DestructibleObject>("props/crate", {0, 3.5f, 0});
  engine::Handle<game::DestructibleObject> alive(crate);
  bool grinding = false;
  // 90 frames cover the fall and about 0.6 seconds of contact, as 60 health lasts at 100 a second.
  // The crate can vanish during a frame, so the handle is asked again before the effect is read.
  for (int i = 0; i < 90 && alive; ++i) {
    Frames(1);
    if (alive) grinding |= crate->continuousDemageParticles.effect->gameObject().activeSelf();
  }
  EXPECT_FALSE(alive) << "the crate broke";
  EXPECT_TRUE(grinding);
  EXPECT_EQ(Spawned("Plank"), 3);

  // Exactly `demage` per second of contact: 50 steps of 0.02 take 100 from a body part.
  game::Ragdoll2D* doll = Spawn("dolls/ragdoll", {8, 0.01f, 0});
  Frames(1);
  game::DestructibleBodyPart* foot = doll->leftFoot.Get();
  float before = foot->health;
  // Contact at the place of splat 3 makes that splat the nearest, so its progress alone is
  // checked.
  Vec2 rim(saw->splats[3]->transform().position());
  for (int i = 0; i < 50; ++i) {
    // No frame runs here, so the step length that turns damage per second into damage per call is
    // set by hand: 100 * 0.02 = 2. The flag is cleared after the loop.
    scene.time.inFixedStep = true;
    scene.time.deltaTime = 0.02f;
    saw->OnCollisionStay2D(Hit(foot->gameObject(), {1, 3}, rim));
  }
  scene.time.inFixedStep = false;
  EXPECT_NEAR(before - foot->health, 100, 1e-2);
  // Two contacts are passed per call, yet a call adds a single 0.2.
  EXPECT_NEAR(saw->splats[3]->progress, 50 * 0.2f, 1e-3);
}

TEST_F(HazardsTest, SpikesHitEveryNewContactAndBleedFromFleshAndSmallPiecesOnly) {
  AddFloor();
  auto* spikes = Make<game::Spikes>("hazards/spikes", {0, 0.3f, 0});
  Frames(30);
  // A doll dropped on the bed: each part that lands takes 100 and reddens the nearest spike.
  game::Ragdoll2D* doll = Spawn("dolls/ragdoll", {0, 2, 0});
  Frames(90);
  float blood = Progress(spikes->splats);
  EXPECT_GT(blood, 0.79f);
  // The small shift keeps a sum just under a multiple from folding to nearly 0.8: 1.5999 becomes
  // 1.6009 and leaves 0.0009.
  EXPECT_NEAR(std::fmod(blood + 1e-3f, 0.8f), 1e-3f, 5e-3f) << "in steps of 0.8";
  bool hurt = false;
  for (auto* part : doll->GetComponentsInChildren<game::DestructibleBodyPart>(true)) hurt |= part->health < part->maxHealth;
  EXPECT_TRUE(hurt);

  // Synthetic contacts: the bed's damage each begin; a splinter bleeds, a crate does not.
  auto* splinter = Make<game::RemnantPart>("props/debris/splinter", {5, 5, 0});
  auto* crate = Make<game::DestructibleObject>("props/crate", {-5, 5, 0});
  // With 1000 health neither object breaks, so the exact loss can be read. A splinter otherwise
  // has 20, less than one hit takes.
  splinter->health = 1000;
  crate->health = 1000;
  float start = Progress(spikes->splats);
  Vec2 tip(spikes->splats[2]->transform().position());
  // An impulse as small as 0.5 still costs the full damage.
  spikes->OnCollisionEnter2D(Hit(splinter->gameObject(), {0.5f}, tip));
  EXPECT_FLOAT_EQ(splinter->health, 1000 - spikes->demage);
  EXPECT_NEAR(Progress(spikes->splats) - start, 0.8f, 1e-4);
  spikes->OnCollisionEnter2D(Hit(crate->gameObject(), {0.5f}, tip));
  EXPECT_FLOAT_EQ(crate->health, 1000 - spikes->demage);
  // Unchanged since the splinter's hit: the crate lost health but added no blood.
  EXPECT_NEAR(Progress(spikes->splats) - start, 0.8f, 1e-4);
}

TEST_F(HazardsTest, AmongEquallyNearSpikesTheRandomStartWinsIfItIsOneOfThem) {
  engine::GameObject* bed = scene.CreateObject("Bed");
  // Built by hand and not from the template, so the splats can be placed at chosen distances.
  auto* spikes = bed->AddComponent<game::Spikes>();
  EXPECT_EQ(spikes->demage, 100);
  spikes->Bleed({0, 0, 0});  // no splats: nothing to grow, nothing indexed
  std::vector<game::BloodSplat*> made;
  for (float x : {-1.0f, 1.0f, -1.0f, 3.0f}) {
    engine::GameObject* s = scene.CreateObject("Splat", &bed->transform());
    s->transform().SetPosition({x, 0, 0});
    made.push_back(s->AddComponent<game::BloodSplat>());
    spikes->splats.emplace_back(made.back());
  }
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // A second generator with the same seed foretells the first draw from the global one. This
    // holds as long as Bleed draws its starting index, 0 to 3, before anything else.
    engine::Random::Global().Seed(seed);
    int start = engine::Random(seed).Range(0, 4);
    std::vector<float> before;
    // Progress carries over from seed to seed, so the gain is compared and not the total.
    for (auto* s : made) before.push_back(s->progress);
    spikes->Bleed({0, 0, 0});
    // Splats 0, 1 and 2 are all 1 away; 3 is farther.
    int expected = start == 3 ? 0 : start;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(made[i]->progress - before[i], i == expected ? 0.8f : 0, 1e-5) << "seed " << seed << " splat " << i;
    }
  }
}

TEST_F(HazardsTest, TheBeltCarriesABoxItsWayAndBackAfterAFlip) {
  auto* belt = Make<game::ConveyorBelt>("hazards/conveyor_belt", {0, 0, 0});
  auto* crate = Make<game::DestructibleObject>("props/crate", {0, 0.72f, 0});
  Frames(1);
  EXPECT_TRUE(belt->isRunning);
  // The material's direction has the opposite sign to the belt's speed, scaled by the loop factor.
  EXPECT_EQ(belt->material->GetVector(game::ConveyorBelt::kDirection).x, belt->loopSpeedFactor * -belt->speed);
  Frames(30);
  float x = crate->transform().position().x;
  EXPECT_GT(x, 0.5f) << "carried to the right";
  belt->Flip();
  // A frame passes so that the effector and the material take over the new speed.
  Frames(1);
  EXPECT_LT(belt->speed, 0);
  EXPECT_EQ(belt->surfaceEffector->speed, belt->speed);
  EXPECT_EQ(belt->material->GetVector(game::ConveyorBelt::kDirection).x, belt->loopSpeedFactor * -belt->speed);
  // Twice the frames of the way out, since the crate first has to lose its speed to the right.
  Frames(60);
  EXPECT_LT(crate->transform().position().x, x - 0.5f) << "and back";
  // Stopped, it falls silent; a stopped belt flips to the same.
  belt->speed = 0;
  Frames(1);
  EXPECT_FALSE(belt->isRunning);
  EXPECT_FALSE(belt->audioSource->isPlaying());
  // Zero has no opposite direction; even a negative zero would compare equal here.
  belt->Flip();
  EXPECT_EQ(belt->speed, 0);
}

TEST_F(HazardsTest, TheFanTurnsSlowlyAndItsAngleStaysWithinATurn) {
  auto* fan = Make<game::Ventilator>("hazards/ventilator", {0, 3, 0});
  Frames(1);
  // The part that turns is the `fan` member, so its angle is read and not that of the hazard
  // itself.
  engine::Transform& t = fan->fan->transform();
  Frames(60);
  float z = t.eulerAngles().z;
  // One frame and then 60 have passed at 5 degrees a second: 61 * 5 / 60 is about 5.08. The
  // remainder brings an angle such as 354.92 back to -5.08.
  EXPECT_NEAR(std::remainder(z, 360.0f), -5 - 5.0f / 60, 1e-2);
}

}  // namespace
}  // namespace propstest
