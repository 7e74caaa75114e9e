// Contact damage, health, sounds, blood, decals and breaking up of single body parts, fed with
// hand-made collision records (no physics stepping unless a test says so).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/Pie.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/IGiveDemage.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using engine::Vec3;

// Compares x and y; a difference in z goes unnoticed.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
}
// Angles in [0, 360) compared the short way round.
void ExpectAngle(float a, float b) { EXPECT_NEAR(engine::DeltaAngle(a, b), 0, 1e-3); }

// A damage giver that notes the order in which a body part asks it.
class FakeGiver : public engine::Component, public game::IGiveDemage {
 public:
  bool fixed = true;
  float amount = 100;
  std::vector<std::string>* log = nullptr;
  bool IsFixed() const override { return fixed; }
  float MaxDemageAmount() override {
    if (log) log->push_back("amount");
    return amount;
  }
  void DemageGivent() override {
    if (log) log->push_back("given");
  }
};

// Feeds one leg of a spawned ragdoll with damage and records the events it raises. Gravity is off
// and the audio journal is emptied last, so what a test sees comes from its own hits.
class BodyPartDamage : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    scene.time.time = 5;  // past the first second, when no part may bleed yet
    physics->SetGravity({0, 0});
    ragdoll = Spawn();
    ASSERT_NE(ragdoll, nullptr);
    part = ragdoll->leftLeg.Get();
    floor = scene.CreateObject("Floor");
    // The Ground component is what makes a contact with this object hurt; a bare object does no
    // damage.
    floor->AddComponent<game::Ground>();
    part->OnDemageTaken.Add([this](float s, int v, Vec3 o) { events.push_back({s, v, o}); });
    audio->ClearJournal();
  }

  void Hit(engine::GameObject* other, float impulse, Vec3 at = {0.1f, 0.7f, 0}) {
    part->OnCollisionEnter2D(Contact(other, {{at, impulse}}));
  }
  // Counts wound decals and pie smears alike. Those made in advance but unused report IsAvailable
  // and count only when shownOnly is false; ones queued for destruction can still be children and
  // are left out.
  int Decals(game::DestructibleBodyPart& p, bool shownOnly = true) {
    int n = 0;
    for (engine::Transform* c : p.transform().children()) {
      auto* d = c->gameObject().GetComponent<game::BodyDemage>();
      if (d && !c->gameObject().IsDestroyQueued() && (!shownOnly || !d->IsAvailable())) ++n;
    }
    return n;
  }

  struct Event {
    float scale;
    int points;
    Vec3 origin;
  };
  game::Ragdoll2D* ragdoll = nullptr;
  game::DestructibleBodyPart* part = nullptr;
  engine::GameObject* floor = nullptr;
  std::vector<Event> events;
};

TEST_F(BodyPartDamage, StrongestContactWinsAndTheEarlierOfEqualOnesStays) {
  // Impulses 2, 5, 5 and -1: the second contact wins, since the third is equal, not greater. Zero
  // and negative impulses do not count, so a record with nothing else gives the same answer as an
  // empty one.
  auto c = Contact(floor, {{{1, 1, 0}, 2}, {{2, 2, 0}, 5}, {{3, 3, 0}, 5}, {{4, 4, 0}, -1}});
  EXPECT_EQ(part->GetMaxContact(c).point, engine::Vec2(2, 2));
  auto none = Contact(floor, {{{1, 1, 0}, 0}, {{2, 2, 0}, -3}});
  EXPECT_TRUE(game::DemageTaker::IsNoContact(part->GetMaxContact(none)));
  EXPECT_TRUE(game::DemageTaker::IsNoContact(part->GetMaxContact(Contact(floor, {}))));
}

TEST_F(BodyPartDamage, GroundContactsHurtByImpulseTimesPointEighteen) {
  struct Case {
    float impulse;
    float demage;
    float volume;  // -1: no sound
    bool event;
  };
  // An impulse must exceed 0.1. Impulse 20 gives 20 x 0.18 = 3.6 damage. Volume is 0.2 for small
  // damage and rises from damage 1 to 0.7 at 10, so 3.6 gives about 0.344 and 18 stays at 0.7.
  const Case cases[] = {
      {0.1f, 0, -1, false},
      {0.11f, 0.0198f, 0.2f, false},
      {20, 3.6f, 0.2f + 0.5f * (3.6f - 1) / 9, true},
      {100, 18, 0.7f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impulse);
    part->health = 100;
    events.clear();
    audio->ClearJournal();
    Hit(floor, c.impulse);
    EXPECT_NEAR(part->health, 100 - c.demage, 1e-4);
    EXPECT_NEAR(LastGain("doll hit"), c.volume, 1e-4);
    ASSERT_EQ(events.size(), c.event ? 1u : 0u);
    if (c.event) {
      EXPECT_NEAR(events[0].scale, c.demage / 100, 1e-5);
      EXPECT_EQ(events[0].points, 10);
      EXPECT_EQ(events[0].origin, part->transform().position());
    }
    EXPECT_EQ(Decals(*part), 0);  // the ground leaves no wound decal
  }
}

TEST_F(BodyPartDamage, OnlyDamagingLayersHurtButEveryContactCounts) {
  floor->SetLayer(engine::Layers::kIgnoreRaycast);
  Hit(floor, 50);
  EXPECT_EQ(part->health, 100);
  // Contact tracking is separate from damage: a layer that does no harm still sets the flag, and
  // the exit clears it.
  EXPECT_TRUE(part->isInContact);
  part->OnCollisionExit2D(Contact(floor, {}));
  EXPECT_FALSE(part->isInContact);
  // Neither ground nor giver: no damage either.
  engine::GameObject* wall = scene.CreateObject("Wall");
  Hit(wall, 50);
  EXPECT_EQ(part->health, 100);
}

TEST_F(BodyPartDamage, FixedGiverIsToldBeforeItsAmountIsReadAndBreaksAFreshPart) {
  std::vector<std::string> log;
  engine::GameObject* saw = scene.CreateObject("Saw");
  auto* giver = saw->AddComponent<FakeGiver>();
  giver->log = &log;
  Hit(saw, 0.1f);
  EXPECT_TRUE(log.empty());  // the 0.1 threshold holds for fixed givers too

  engine::Transform* parent = part->transform().parent();
  size_t childrenBefore = parent->children().size();
  // By the impulse rule 0.2 would do 0.036 damage. A fixed giver's own amount of 100 is used
  // instead, which takes a fresh part from 100 to 0.
  Hit(saw, 0.2f, {0.05f, 0.8f, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"given", "amount"}));
  EXPECT_NEAR(LastGain("doll hit"), 0.7f, 1e-5);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0].scale, 1);
  EXPECT_EQ(part->health, 0);
  EXPECT_FALSE(part->gameObject().activeSelf());
  // Its remnants under the part's parent; the only burst is the first remnant's, pointing up.
  ASSERT_GE(part->partsPf.size(), 2u);
  // Children grow by the remnants and one burst; the broken part is switched off, not removed, so
  // it still counts.
  EXPECT_EQ(parent->children().size(), childrenBefore + part->partsPf.size() + 1);
  ASSERT_EQ(Bursts(*ragdoll), 1);
  for (engine::Transform* c : ragdoll->transform().children()) {
    if (c->gameObject().name() != "BloodBurst") continue;
    ExpectAngle(c->eulerAngles().z, 0);
    EXPECT_NEAR(c->gameObject().GetComponent<engine::ParticleSystem>()->GetBurst(0).count, 40, 1e-4);
  }
  EXPECT_EQ(Decals(*part, false), 0);  // the hit's wound decal went with the others
}

TEST_F(BodyPartDamage, EventsAboveTwoAndBurstsScaledFromEightToFifty) {
  struct Case {
    float demage;
    bool event;
    float multiplier;  // 0: no burst
  };
  // The multiplier runs straight from 0 at 8 to 10 at 50 and stops there: 29 gives (29 - 8) / 42 x
  // 10 = 5, so a burst count of 4 x 5 = 20.
  const Case cases[] = {{2, false, 0}, {2.001f, true, 0}, {8, true, 0}, {29, true, 5}, {50, true, 10}, {500, true, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.demage);
    // Moves past the one-second gap between a part's bursts; otherwise a case could get none
    // because of the one before.
    scene.time.time += 2;
    // High enough that even 500 leaves the part whole; breaking would add a remnant's burst.
    part->health = 1000;
    events.clear();
    int before = Bursts(*ragdoll);
    part->TakeImpactDemage({0, 0.7f, 0}, {1, 0, 0}, c.demage);
    EXPECT_EQ(events.size(), c.event ? 1u : 0u);
    ASSERT_EQ(Bursts(*ragdoll), before + (c.multiplier > 0 ? 1 : 0));
    if (c.multiplier > 0) {
      engine::Transform* burst = ragdoll->transform().children().back();
      EXPECT_NEAR(burst->gameObject().GetComponent<engine::ParticleSystem>()->GetBurst(0).count, 4 * c.multiplier, 1e-3);
      ExpectAngle(burst->eulerAngles().z, -90);  // (1, 0) is 0 degrees, less 90
    }
  }
}

TEST_F(BodyPartDamage, BurstsKeepEachPartsGapAndNoneInTheFirstSecond) {
  // Three hits of 30 take 90 of the leg's 100 health, so it stays whole and no remnant adds a
  // burst to the count. The second hit comes at the same moment as the first and gets none; the
  // other leg has its own timer.
  part->TakeImpactDemage({}, {0, 1, 0}, 30);
  part->TakeImpactDemage({}, {0, 1, 0}, 30);
  EXPECT_EQ(Bursts(*ragdoll), 1);
  ragdoll->rightLeg->TakeImpactDemage({}, {0, 1, 0}, 30);
  EXPECT_EQ(Bursts(*ragdoll), 2);
  scene.time.time += 1;  // exactly the gap: allowed again
  part->TakeImpactDemage({}, {0, 1, 0}, 30);
  EXPECT_EQ(Bursts(*ragdoll), 3);

  game::Ragdoll2D* fresh = Spawn("dolls/ragdoll", {5, 0, 0});
  // Sets the clock back into the first second; at 30 damage the head would otherwise bleed.
  scene.time.time = 0.9f;
  fresh->head->TakeImpactDemage({}, {0, 1, 0}, 30);
  EXPECT_EQ(Bursts(*fresh), 0);
}

TEST_F(BodyPartDamage, SendersLeaveDecalsAndPiesLeaveSmearsThatOutliveTheBreak) {
  engine::GameObject* bullet = scene.CreateObject("Bullet");
  engine::GameObject* pie = scene.CreateObject("Pie");
  pie->AddComponent<game::Pie>();
  // Twenty hits of 0.5 cost 10 health, so the part lasts until the 1000 below.
  for (int i = 0; i < 20; ++i) part->TakeImpactDemage({0, 0.7f, 0}, {1, 0, 0}, 0.5f, bullet);
  EXPECT_EQ(Decals(*part), 20);  // five made in advance, fifteen on demand
  for (engine::Transform* c : part->transform().children()) {
    if (auto* d = c->gameObject().GetComponent<game::BodyDemage>()) {
      EXPECT_EQ(d->sr->sortingOrder, part->sr->sortingOrder + 1);
    }
  }
  part->TakeImpactDemage({0, 0.7f, 0}, {1, 0, 0}, 0.5f, pie);
  // Smears are kept in their own list, which is why the break that empties bodyDemageList leaves
  // them.
  EXPECT_EQ(part->bodyPieDemageList.size(), 1u);
  part->TakeImpactDemage({0, 0.7f, 0}, {1, 0, 0}, 1000, bullet);
  EXPECT_FALSE(part->IsActive());
  EXPECT_TRUE(part->bodyDemageList.empty());
  EXPECT_EQ(Decals(*part), 1);  // the smear stays with the hidden part
}

TEST_F(BodyPartDamage, DecalsStopGrowingAtThirtyTwoAndReuseTheOldest) {
  engine::GameObject* bullet = scene.CreateObject("Bullet");
  // At 0.01 a hit this costs 0.32 health in all, so the list can fill up without the part
  // breaking.
  for (int i = 0; i < 32; ++i) part->TakeImpactDemage({0.01f * i, 0.7f, 0}, {0, 0, 0}, 0.01f, bullet);
  ASSERT_EQ(part->bodyDemageList.size(), 32u);
  game::BodyDemage* first = part->bodyDemageList.front().Get();
  part->TakeImpactDemage({3, 3, 0}, {0, 0, 0}, 0.01f, bullet);
  EXPECT_EQ(part->bodyDemageList.size(), 32u);
  ExpectNear(first->transform().position(), Vec3(3, 3, 0));
  // Reuse goes round the list in order: hit 33 moved entry 0, hit 34 moves entry 1.
  part->TakeImpactDemage({4, 4, 0}, {0, 0, 0}, 0.01f, bullet);
  ExpectNear(part->bodyDemageList[1]->transform().position(), Vec3(4, 4, 0));
}

TEST_F(BodyPartDamage, ContinuousDamageShowsItsEffectAtTheFirstPointUntilAFrameWithout) {
  engine::ParticleSystem* effect = part->continousBloodParticles.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  part->TakeContinuousDemage({1, 2, 0}, {0, 1, 0}, 1.5f);
  // Second call in the same frame: it takes its 1.5 health but leaves the effect at the first
  // point and angle.
  part->TakeContinuousDemage({1.5f, 2, 0}, {1, 0, 0}, 1.5f);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  ExpectNear(effect->transform().position(), Vec3(1, 2, 0));
  ExpectAngle(effect->transform().eulerAngles().z, 0);  // up is (0, 1): 90 less 90
  EXPECT_NEAR(part->health, 97, 1e-4);
  EXPECT_TRUE(events.empty());  // 1.5 a time earns nothing
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Bursts(*ragdoll), 0);
  Frames(1);  // the frame's check sees this frame's damage...
  EXPECT_TRUE(effect->gameObject().activeSelf());
  Frames(1);  // ...and the next one none
  EXPECT_FALSE(effect->gameObject().activeSelf());
  // A single call of 3 is over the limit of 2 and raises an event, and after the pause the effect
  // moves to the new point.
  part->TakeContinuousDemage({0, 0.5f, 0}, {0, 1, 0}, 3);
  ExpectNear(effect->transform().position(), Vec3(0, 0.5f, 0));
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(BodyPartDamage, ABrokenJointReportsThenSoundsThenBleeds) {
  engine::HingeJoint2D* knee = ragdoll->leftKneeJoint.Get();
  game::Calf* calf = ragdoll->leftCalf.Get();
  std::vector<std::string> seen;
  calf->OnJointDisconnect.Add([&](engine::Joint2D* j) {
    EXPECT_EQ(j, knee);
    seen.push_back("event sounds=" + std::to_string(PlayedCount("doll torn")) + " bursts=" +
                   std::to_string(Bursts(*ragdoll)));
  });
  physics->Flush();
  physics->BreakJoint(*knee);
  // One entry with both counts at zero shows that the event came once, and before the sound and
  // the blood.
  EXPECT_EQ(seen, (std::vector<std::string>{"event sounds=0 bursts=0"}));
  EXPECT_EQ(PlayedCount("doll torn"), 1);
  EXPECT_NEAR(LastGain("doll torn"), 1, 1e-5);
  ASSERT_EQ(Bursts(*ragdoll), 1);
  engine::Transform* burst = ragdoll->transform().children().back();
  ExpectNear(burst->position(), calf->transform().position());
}

TEST_F(BodyPartDamage, ASwallowedPartKeepsItsHealthAndItsRemnantsRiseWithoutBlood) {
  physics->SetGravity({0, 0});
  game::DestructibleBodyPart* head = ragdoll->head.Get();
  head->health = 40;
  // Set far from the value used: the remnants of a swallowed part get an upward impulse of 30
  // instead, so the skull's speed is 30 divided by its mass.
  head->explodeForce = 999;
  engine::Transform* parent = head->transform().parent();
  size_t before = parent->children().size();
  bool consumed = false;
  head->OnConsumed.Add([&](game::DestructibleBodyPart* p) {
    EXPECT_EQ(p, head);
    EXPECT_TRUE(head->IsActive());  // raised just before it hides
    consumed = true;
  });
  head->PartCunsumed();
  EXPECT_TRUE(consumed);
  EXPECT_FALSE(head->IsActive());
  EXPECT_EQ(head->health, 40);
  EXPECT_EQ(Bursts(*ragdoll), 0);
  ASSERT_GE(head->partsPf.size(), 2u);
  ASSERT_EQ(parent->children().size(), before + head->partsPf.size());
  // New children are appended, so the first remnant sits at the old child count; the size
  // assertion above makes that index valid.
  engine::GameObject* skull = &parent->children()[before]->gameObject();
  EXPECT_EQ(skull->name(), "Skull");
  auto* body = skull->GetComponent<engine::Rigidbody2D>();
  EXPECT_NEAR(body->velocity().y, 30 / body->mass(), 1e-3);
  EXPECT_EQ(skull->GetComponent<game::BodyPartRemnant>()->sku, "");  // no item definition
}

TEST_F(BodyPartDamage, APartWithoutRemnantsStillBreaksAndHides) {
  game::DestructibleBodyPart* hand = ragdoll->leftPalm.Get();
  hand->partsPf.clear();
  bool exploded = false;
  hand->OnExplode.Add([&](game::DestructibleBodyPart*) { exploded = true; });
  engine::Transform* parent = hand->transform().parent();
  // Taking bursts off both sums leaves the other children, whose number must not change since
  // there are no remnants.
  size_t before = parent->children().size() - Bursts(*ragdoll);
  hand->TakeImpactDemage({}, {0, 1, 0}, 500);
  EXPECT_TRUE(exploded);
  EXPECT_FALSE(hand->IsActive());
  EXPECT_EQ(parent->children().size() - Bursts(*ragdoll), before);
  EXPECT_TRUE(hand->bodyDemageList.empty());
}

TEST_F(BodyPartDamage, LimbWoundSpritesFollowOnlyWhatIsShown) {
  game::Leg* thigh = ragdoll->leftLeg.Get();
  auto normal = thigh->sr->sprite;
  struct Case {
    std::vector<char> wounds;  // 't' top, 'b' bottom
    char shown;                // 'n' normal, 't', 'b', 'x' both ends
  };
  // The next sprite depends on the one shown, not on the wounds so far: top then bottom shows both
  // ends, and a further top wound falls back to the top sprite. The same wound twice changes
  // nothing.
  const Case cases[] = {{{'t'}, 't'}, {{'b'}, 'b'}, {{'t', 'b'}, 'x'}, {{'b', 't'}, 'x'},
                        {{'t', 'b', 't'}, 't'}, {{'b', 't', 'b'}, 'b'}, {{'t', 't'}, 't'}};
  for (const Case& c : cases) {
    thigh->sr->sprite = normal;
    for (char w : c.wounds) {
      if (w == 't') thigh->HipWasTorn();
      else thigh->KneeWasTorn();
    }
    auto expected = c.shown == 't' ? thigh->topTraumaSprite : c.shown == 'b' ? thigh->bottomTraumaSprite : thigh->traumaSprite;
    EXPECT_EQ(thigh->sr->sprite, expected) << std::string(c.wounds.begin(), c.wounds.end());
  }
  // Were the end sprites null or equal, the comparisons above could pass without telling the ends
  // apart.
  EXPECT_NE(thigh->topTraumaSprite, nullptr);
  EXPECT_NE(thigh->topTraumaSprite, thigh->bottomTraumaSprite);
}

TEST_F(BodyPartDamage, DeletingAPartDeletesItsWholeRagdoll) {
  ragdoll->SetItemSo(content_->Get<game::SpawnableItemSO>("dolls/items/ragdoll"));
  spawn->SetCurrentSelection(part);  // a tap on a free ragdoll selects the part
  ASSERT_EQ(spawn->GetCurrentSelection(), part);
  part->Delete();
  // The selection is dropped during Delete itself, while the ragdoll is merely queued for
  // destruction and goes in the next frame.
  EXPECT_EQ(spawn->GetCurrentSelection(), nullptr);
  EXPECT_TRUE(ragdoll->gameObject().IsDestroyQueued());
  Frames(1);
  EXPECT_EQ(scene.FindObjectOfType<game::Ragdoll2D>(), nullptr);
}

}  // namespace
}  // namespace ragdolltest
