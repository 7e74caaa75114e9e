// Remnants of body parts and lengths of gut, fed with hand-made collision records: contact
// damage, health, hit and burst sounds, blood bursts in the spawn container, the grinding
// effect, consumption by the magic box and the guts' shared sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ragdoll/Blood.h"
#include "game/ragdoll/BodyPartRemnant.h"
#include "game/ragdoll/Guts.h"
#include "game/ragdoll/IGiveDemage.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

using engine::Vec3;

// A damage source that writes down which of its methods are called and in what order, so a test
// can check the dialogue as well as the damage.
class Giver : public engine::Component, public game::IGiveDemage {
 public:
  // When true the remnant takes `amount` whatever the impulse; when false it takes the impulse
  // itself and does not ask for the amount.
  bool fixed = true;
  float amount = 100;
  std::vector<std::string> asked;
  bool IsFixed() const override { return fixed; }
  float MaxDemageAmount() override {
    asked.push_back("amount");
    return amount;
  }
  void DemageGivent() override { asked.push_back("given"); }
};

class RemnantTest : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    scene.time.time = 5;
    physics->SetGravity({0, 0});
    sound->impactsAudioSource = scene.CreateObject("Impacts", &sound->transform())->AddComponent<engine::AudioSource>();
    container = scene.CreateObject("Spawned");
    // Blood bursts become children of this object, which is how the tests find and count them.
    spawn->spawnedContainer = container;
    floor = scene.CreateObject("Floor");
    floor->AddComponent<game::Ground>();
    engine::GameObject* giverObject = scene.CreateObject("Giver");
    giver = giverObject->AddComponent<Giver>();
    wall = scene.CreateObject("Wall");
    // A throwaway burst gives the template's own particle count. Dividing a live burst's count by
    // it yields the multiplier, so the tests do not depend on how many particles the content asks
    // for.
    engine::GameObject* burst = content_->templates().Instantiate("dolls/effects/blood_burst", scene);
    baseBurstCount = burst->GetComponent<engine::ParticleSystem>()->GetBurst(0).count;
    engine::Destroy(burst);
    Frames(1);
    // Cleared last, so that nothing played during the set-up counts in a test.
    audio->ClearJournal();
  }

  // Health is forced to 100 after creation, so the expected numbers do not depend on the
  // template's maxHealth. Returns null if the template cannot be made or has no remnant on it.
  game::BodyPartRemnant* Make(const char* id = "dolls/remnants/chunk", Vec3 at = {0, 1, 0}) {
    engine::GameObject* o = content_->templates().InstantiateAt(id, nullptr, at);
    auto* r = o ? o->GetComponent<game::BodyPartRemnant>() : nullptr;
    if (r) r->health = 100;
    return r;
  }
  // The multipliers of the live bursts in the spawn container, in the order they were made.
  std::vector<float> BurstMultipliers() const {
    std::vector<float> out;
    for (engine::Transform* c : container->transform().children()) {
      // Destroyed objects stay in the container until the frame ends, so those already queued are
      // left out.
      if (c->gameObject().IsDestroyQueued()) continue;
      auto* ps = c->gameObject().GetComponent<engine::ParticleSystem>();
      out.push_back(ps ? ps->GetBurst(0).count / baseBurstCount : -1);
    }
    return out;
  }
  // Indexes the container's children directly, without leaving out queued ones as BurstMultipliers
  // does. The two agree only while no destroyed burst is waiting there, and `i` must be in range.
  engine::Vec3 BurstPosition(size_t i) const { return container->transform().children()[i]->position(); }
  // Lets the impact and ragdoll channels play again.
  void OpenChannels() { sound->lastImpactTime = sound->lastRagdollSoundTime = -10; }

  engine::GameObject* container = nullptr;
  engine::GameObject* floor = nullptr;
  engine::GameObject* wall = nullptr;
  Giver* giver = nullptr;
  float baseBurstCount = 1;
};

// Ground deals 0.18 of the impulse, and a result under 0.05 is dropped: 0.25 gives 0.045 and does
// nothing, 0.3 gives 0.054 and counts.
TEST_F(RemnantTest, ContactsHurtOnlyFromTheMaskedGroundAndGiversAboveAFloorOfPointZeroFive) {
  struct Case {
    const char* what;
    const char* other;  // floor, giver, wall
    bool fixed;
    float amount;
    float impulse;
    Vec3 at;
    bool offMask;
    float demage;
    float volume;  // -1: no hit sound
    std::vector<float> bursts;
    std::vector<std::string> asked;
  };
  const Vec3 p{0.2f, 0.9f, 0};
  // The volume climbs from 0.2 at damage 1 to 0.7 at damage 10 and stays level outside that range,
  // so 5 gives 0.2 + 0.5 * 4 / 9. The blood multiplier is (damage - 8) * 10 / 42: 18 gives 100 /
  // 42 and 29 gives 5.
  const Case cases[] = {
      {"ground 0.25 deals 0.045, under the floor", "floor", true, 0, 0.25f, p, false, 0, -1, {}, {}},
      {"ground 0.3 deals 0.054", "floor", true, 0, 0.3f, p, false, 0.054f, 0.2f, {}, {}},
      {"ground 100 deals 18 and bleeds", "floor", true, 0, 100, p, false, 18, 0.7f, {10 * 10.0f / 42}, {}},
      {"no threshold on the impulse for a fixed giver", "giver", true, 5, 0.001f, p, false, 5, 0.2f + 0.5f * 4 / 9,
       {}, {"given", "amount"}},
      {"a weak impulse giver is told, then ignored", "giver", false, 0, 0.01f, p, false, 0, -1, {}, {"given"}},
      {"an impulse giver deals the impulse", "giver", false, 0, 29, p, false, 29, 0.7f, {5}, {"given"}},
      {"neither ground nor giver", "wall", true, 0, 50, p, false, 0, -1, {}, {}},
      {"off the mask", "floor", true, 0, 50, p, true, 0, -1, {}, {}},
      {"a contact at the origin is none", "giver", true, 5, 50, {}, false, 0, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::BodyPartRemnant* r = Make();
    ASSERT_NE(r, nullptr);
    engine::GameObject* other = std::string(c.other) == "floor" ? floor : std::string(c.other) == "giver" ? &giver->gameObject() : wall;
    // The mask is tested against the layer of the object that was hit, so moving that object to
    // BodyPart is enough to silence the contact.
    other->SetLayer(c.offMask ? engine::Layers::NameToLayer("BodyPart") : 0);
    giver->fixed = c.fixed;
    giver->amount = c.amount;
    giver->asked.clear();
    OpenChannels();
    audio->ClearJournal();
    r->OnCollisionEnter2D(Contact(other, {{c.at, c.impulse}}));
    EXPECT_NEAR(r->health, 100 - c.demage, 1e-4);
    EXPECT_NEAR(LastGain("remnant hit"), c.volume, 1e-4);
    EXPECT_EQ(giver->asked, c.asked);
    std::vector<float> bursts = BurstMultipliers();
    // An assertion, because the loop below indexes both lists together.
    ASSERT_EQ(bursts.size(), c.bursts.size());
    for (size_t i = 0; i < bursts.size(); ++i) {
      EXPECT_NEAR(bursts[i], c.bursts[i], 1e-3);
      engine::Vec3 at = BurstPosition(i);
      EXPECT_NEAR(at.x, c.at.x, 1e-4);
      EXPECT_NEAR(at.y, c.at.y, 1e-4);
    }
    engine::Destroy(&r->gameObject());
    // The next case counts bursts from zero, so these are destroyed and a frame is run to remove
    // them.
    for (engine::Transform* b : container->transform().children()) engine::Destroy(&b->gameObject());
    Frames(1);
  }
}

TEST_F(RemnantTest, AKillingHitBurstsAtTheCentreThenStillSoundsAndBleedsAtTheContact) {
  game::BodyPartRemnant* r = Make("dolls/remnants/chunk", {1, 2, 0});
  engine::Handle<game::BodyPartRemnant> handle(r);
  OpenChannels();
  giver->amount = 100;
  // The tiny impulse shows that the fixed amount of 100 does the killing.
  r->OnCollisionEnter2D(Contact(&giver->gameObject(), {{{1.1f, 1.9f, 0}, 0.0001f}}));
  EXPECT_EQ(r->health, 0);
  EXPECT_EQ(PlayedCount("remnant burst"), 1);
  EXPECT_NEAR(LastGain("remnant hit"), 0.7f, 1e-4);
  // The death burst is 10. The hit's own would be (100 - 8) * 10 / 42, about 21.9, but is capped
  // at 10 too.
  ASSERT_EQ(BurstMultipliers(), (std::vector<float>{10, 10}));
  EXPECT_NEAR(BurstPosition(0).x, 1, 1e-4);  // the death, at the centre, pointing up
  EXPECT_NEAR(container->transform().children()[0]->eulerAngles().z, 0, 1e-3);
  EXPECT_NEAR(BurstPosition(1).x, 1.1f, 1e-4);  // then the hit, at the contact
  // A later hit in the same frame: no second death, but sound and blood as ever.
  OpenChannels();
  r->TakeImpactDemage({1, 2, 0}, {1, 0, 0}, 50);
  EXPECT_EQ(PlayedCount("remnant burst"), 1);
  EXPECT_EQ(PlayedCount("remnant hit"), 2);
  EXPECT_EQ(BurstMultipliers().size(), 3u);
  EXPECT_TRUE(handle);  // gone only at the end of the frame
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(BurstMultipliers().size(), 3u);  // the blood outlives it
}

// The shared gap holds back the sound alone. The second remnant is hit at the same moment and
// stays silent, yet it bleeds and loses its 9 points; the later hit of 1 brings it to 90.
TEST_F(RemnantTest, HitSoundsShareTheImpactChannelsTenthOfASecondAndBurstsOnlyAboveEight) {
  game::BodyPartRemnant* a = Make();
  game::BodyPartRemnant* b = Make();
  OpenChannels();
  a->TakeImpactDemage({}, {0, 1, 0}, 8);
  b->TakeImpactDemage({}, {0, 1, 0}, 9);
  EXPECT_EQ(PlayedCount("remnant hit"), 1);
  ASSERT_EQ(BurstMultipliers().size(), 1u);  // 8 makes none, 9 makes one
  EXPECT_NEAR(BurstMultipliers()[0], 10.0f / 42, 1e-4);
  scene.time.time += 0.11f;
  b->TakeImpactDemage({}, {0, 1, 0}, 1);
  EXPECT_EQ(PlayedCount("remnant hit"), 2);
  EXPECT_NEAR(b->health, 90, 1e-4);
}

// The effect is placed when it comes on and is not moved while damage keeps arriving. Once a frame
// passes without damage it goes off, and the next hit places it anew.
TEST_F(RemnantTest, GrindingShowsTheEffectWhereItStartedUntilAFrameWithoutIt) {
  game::BodyPartRemnant* r = Make();
  engine::ParticleSystem* effect = r->continuousDemageParticles.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  // A blast names its sender: it grinds, with no sound and no burst.
  r->TakeImpactDemage({0.3f, 1, 0}, {1, 0, 0}, 20, wall);
  EXPECT_NEAR(r->health, 80, 1e-4);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_NEAR(effect->transform().position().x, 0.3f, 1e-4);
  // Pointing up is 0 degrees, so a normal to the right means a quarter turn clockwise. DeltaAngle
  // makes -90 and 270 compare as equal.
  EXPECT_NEAR(engine::DeltaAngle(effect->transform().eulerAngles().z, 270), 0, 1e-3);
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(BurstMultipliers().empty());
  Frames(1);
  EXPECT_TRUE(effect->gameObject().activeSelf());  // the frame of the hit counts as ground
  Frames(1);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  // A saw: every step, the effect stays where it first showed.
  for (int i = 0; i < 3; ++i) {
    // The contact moves from -0.2 to 0 over three frames, and each takes one point: 80 - 3 = 77.
    r->TakeContinuousDemage({-0.2f + 0.1f * i, 1, 0}, {0, 1, 0}, 1);
    Frames(1);
  }
  EXPECT_NEAR(effect->transform().position().x, -0.2f, 1e-4);
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_NEAR(r->health, 77, 1e-4);
  Frames(1);
  EXPECT_FALSE(effect->gameObject().activeSelf());
}

TEST_F(RemnantTest, ATemplateWithoutItsGrindingEffectIsAContentErrorButStillTakesTheDamage) {
  engine::LogCapture quiet;
  engine::ContentDatabase bare;
  // Load reports failure but still registers the template, which is why it can be instantiated
  // below.
  EXPECT_FALSE(bare.Load({{"bare.json", R"({"root": {"components": [{"type": "BodyPartRemnant", "maxHealth": 30}]}})"}}));
  ASSERT_EQ(bare.errors().size(), 1u);
  EXPECT_NE(bare.errors()[0].find("bare.json"), std::string::npos) << bare.errors()[0];
  EXPECT_NE(bare.errors()[0].find("continuousDemageParticlesPf"), std::string::npos) << bare.errors()[0];
  engine::GameObject* o = bare.templates().Instantiate("bare", scene);
  ASSERT_NE(o, nullptr);
  auto* r = o->GetComponent<game::BodyPartRemnant>();
  r->TakeImpactDemage({}, {0, 1, 0}, 10, wall);
  r->TakeContinuousDemage({}, {0, 1, 0}, 10);
  // Runs the per-frame handling of the effect on a remnant that has none. Both hits count: 30 - 10
  // - 10 = 10.
  Frames(2);
  EXPECT_NEAR(r->health, 10, 1e-4);
}

// Being swallowed does not go through damage: health stays at 100 and no burst is made. A
// subscriber to OnDie takes over the sound, so the remnant plays its own only when nobody is
// subscribed.
TEST_F(RemnantTest, SwallowedItPlaysItsOwnSoundUnlessSomeoneListensAndLeavesNoBlood) {
  game::BodyPartRemnant* alone = Make();
  engine::Handle<game::BodyPartRemnant> aloneHandle(alone);
  sound->lastRagdollSoundTime = scene.time.time;  // a die sound has no gap here
  alone->GetConsumed();
  EXPECT_EQ(PlayedCount("remnant burst"), 1);
  EXPECT_EQ(alone->health, 100);
  game::BodyPartRemnant* heard = Make();
  int raised = 0;
  heard->OnDie.Add([&] { ++raised; });
  heard->GetConsumed();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(PlayedCount("remnant burst"), 1);
  EXPECT_TRUE(BurstMultipliers().empty());
  Frames(1);
  EXPECT_FALSE(aloneHandle);
}

// Adds one length of gut to the remnant set-up and checks that its part handles are filled, since
// Piece hands them out unchecked.
class GutsTest : public RemnantTest {
 protected:
  void SetUp() override {
    RemnantTest::SetUp();
    engine::GameObject* o = content_->templates().InstantiateAt("dolls/remnants/guts", nullptr, {0, 1, 0});
    ASSERT_NE(o, nullptr);
    guts = o->GetComponent<game::Guts>();
    ASSERT_NE(guts, nullptr);
    ASSERT_GE(guts->parts.size(), 3u);
    for (auto& h : guts->parts) ASSERT_TRUE(h);
  }
  game::BodyPartRemnant* Piece(size_t i) { return guts->parts[i].Get(); }
  game::Guts* guts = nullptr;
};

// Swallowing a piece raises its OnDie, which the guts listen to, so the piece keeps quiet and the
// guts sound for it. Calls at 0, 0.03 and 0.06 s share one sound; the next, at 0.29 s, gets
// another.
TEST_F(GutsTest, PiecesSwallowedTogetherMakeOneGutsSoundAndNoneOfTheirOwn) {
  EXPECT_EQ(guts->GetComponent<game::BodyPartRemnant>(), nullptr);  // the root is not a piece
  for (size_t i = 0; i < 3; ++i) {
    Piece(i)->GetConsumed();
    // The clock is moved by hand and no frame runs, so the swallowed pieces are still there
    // between calls.
    scene.time.time += 0.03f;
  }
  EXPECT_EQ(PlayedCount("guts slurp"), 1);
  EXPECT_EQ(PlayedCount("remnant burst"), 0);
  scene.time.time += 0.2f;
  Piece(3)->GetConsumed();
  EXPECT_EQ(PlayedCount("guts slurp"), 2);
  Frames(1);
  EXPECT_FALSE(guts->parts[0]);
}

// A death by damage plays the piece's own burst sound even though the guts are subscribed to it;
// that subscription matters only for swallowing.
TEST_F(GutsTest, APieceKilledByDamagePlaysItsOwnBurstAndTheGutsStayQuiet) {
  OpenChannels();
  Piece(1)->TakeImpactDemage({}, {0, 1, 0}, 1000);
  EXPECT_EQ(PlayedCount("remnant burst"), 1);
  EXPECT_EQ(PlayedCount("guts slurp"), 0);
  EXPECT_EQ(BurstMultipliers().front(), 10);
}

TEST_F(GutsTest, GutsGoneBeforeTheirPiecesLeaveThemNoHandler) {
  engine::Handle<game::BodyPartRemnant> piece(Piece(0));
  // Destroys the component, not its object, so the pieces live on. It must unsubscribe as it goes,
  // or a piece would call a handler whose owner is gone.
  engine::Destroy(guts);
  Frames(1);
  ASSERT_TRUE(piece);
  EXPECT_FALSE(piece->OnDie.HasSubscribers());
  piece->GetConsumed();  // its own sound now
  EXPECT_EQ(PlayedCount("remnant burst"), 1);
  EXPECT_EQ(PlayedCount("guts slurp"), 0);
}

TEST_F(GutsTest, TheChainSwingsOnItsJointsAndHangsBackDown) {
  physics->SetGravity({0, -9.81f});
  // The top piece is fixed in place to hang the chain from; otherwise the gravity switched back on
  // here would make the whole length fall.
  Piece(0)->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  game::BodyPartRemnant* last = Piece(guts->parts.size() - 1);
  last->GetComponent<engine::Rigidbody2D>()->AddForce({3, 0}, engine::ForceMode2D::Impulse);
  float furthest = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    // Tracked frame by frame, because the swing may already be on its way back when the loop ends.
    furthest = std::max(furthest, last->transform().position().x);
  }
  EXPECT_GT(furthest, 0.15f);  // it swung out
  Seconds(3);
  for (size_t i = 1; i < guts->parts.size(); ++i) {
    float gap = (Piece(i)->transform().position() - Piece(i - 1)->transform().position()).Length();
    EXPECT_LT(gap, 0.2f) << i;  // held by its joint
  }
  // Hanging is judged by the ends: the last piece must be more than 0.35 below the first and
  // within 0.3 of it sideways.
  EXPECT_LT(last->transform().position().y, Piece(0)->transform().position().y - 0.35f);  // and hangs again
  EXPECT_NEAR(last->transform().position().x, Piece(0)->transform().position().x, 0.3f);
}

}  // namespace
}  // namespace ragdolltest
