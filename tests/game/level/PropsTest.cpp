/*
 * Tests the trap, chair, ground probe and pie in the props scene. Some tests let physics bring the
 * objects together, as when a doll drops onto the trap or a pie onto a doll. Others call the
 * handler or method themselves, so the rule under test does not depend on how things fall. Most
 * checks read the component's own fields after a set number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/Chair.h"
#include "game/level/GroundProbe.h"
#include "game/level/Pie.h"
#include "game/level/Trap.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "tests/game/level/PropsFixture.h"

using engine::Vec3;

namespace propstest {
namespace {

class TrapTest : public PropsTest {
 protected:
  static bool On(const engine::Handle<engine::BoxCollider2D>& c) { return c && c->enabled(); }
  static float JawZ(const engine::Handle<engine::GameObject>& jaw) {
    // The angle is brought into the range -180 to 180, so a jaw turned by -70 degrees compares as
    // -70 even when it is reported as 290.
    return std::remainder(jaw->transform().localEulerAngles().z, 360.0f);
  }
};

TEST_F(TrapTest, ADollSteppingInIsPinnedByTheFootTheJawsCloseAndTheNextIsIgnored) {
  AddFloor();
  auto* trap = Make<game::Trap>("props/trap", {0, 0.06f, 0});
  Frames(1);
  // An armed trap has only its trigger working: the jaw colliders and the joint stay off until
  // something steps in.
  EXPECT_FALSE(On(trap->leftPartCollider));
  EXPECT_FALSE(On(trap->rightPartCollider));
  EXPECT_FALSE(trap->joint->enabled());
  EXPECT_TRUE(On(trap->trigCollider));
  engine::LogCapture log;
  game::Ragdoll2D* doll = Spawn("dolls/ragdoll", {trap->transform().position().x - 0.05f, 0.4f, 0});
  // The loop stops in the frame in which the trap springs, so the checks below see it before the
  // jaws have gone far.
  for (int i = 0; i < 60 && !trap->isTrapStarted; ++i) Frames(1);
  ASSERT_TRUE(trap->isTrapStarted);
  ASSERT_NE(trap->GetVictim(), nullptr);
  EXPECT_EQ(trap->joint->connectedBody(), trap->GetVictim());
  EXPECT_TRUE(trap->joint->enabled());
  // Either foot may arrive first, so the victim is checked by the feet's layer and not against one
  // particular foot.
  EXPECT_EQ(trap->GetVictim()->gameObject().layer(), doll->leftFoot->gameObject().layer());
  EXPECT_TRUE(log.Contains("trigg rb " + trap->GetVictim()->gameObject().name() + " p ("));
  EXPECT_FALSE(On(trap->trigCollider));
  EXPECT_FALSE(On(trap->mainCollider));
  EXPECT_TRUE(On(trap->leftPartCollider));
  EXPECT_TRUE(On(trap->rightPartCollider));

  // The jaws close 70 degrees at 30 a second, the last step overshooting by under one frame's turn.
  engine::Rigidbody2D* first = trap->GetVictim();
  // Turning 70 degrees at 30 a second takes about 2.33 seconds, so the jaws have stopped by now.
  Seconds(2.6f);
  EXPECT_GE(trap->totalRotation, 70);
  EXPECT_LT(trap->totalRotation, 70 + 30.0f / 60);
  // The jaws turn by the same amount in opposite directions, the left one negative.
  EXPECT_NEAR(JawZ(trap->leftPart), -trap->totalRotation, 1e-3);
  EXPECT_NEAR(JawZ(trap->rightPart), trap->totalRotation, 1e-3);
  float closed = trap->totalRotation;
  Frames(30);
  EXPECT_EQ(trap->totalRotation, closed);

  // Another doll walking in later changes nothing.
  game::Ragdoll2D* second = Spawn("dolls/ragdoll", {trap->transform().position().x, 0.4f, 0});
  // The handler is called directly because the sprung trap's trigger collider is off and would
  // report no contact.
  for (auto* c : second->GetComponentsInChildren<engine::Collider2D>()) trap->OnTriggerEnter2D(*c);
  EXPECT_EQ(trap->GetVictim(), first);
}

TEST_F(TrapTest, ItSpringsForItsLayersOnlyPinsOnlyBodiesAndLetsGoOfOneThatIsGone) {
  // There is no floor here, as the test calls the trigger handler itself and nothing has to walk
  // in.
  auto* trap = Make<game::Trap>("props/trap", {0, 2, 0});
  Frames(1);
  engine::GameObject* pebble = scene.CreateObject("Pebble");
  pebble->transform().SetPosition({0, 2.2f, 0});
  auto* pebbleCollider = pebble->AddComponent<engine::BoxCollider2D>();
  trap->OnTriggerEnter2D(*pebbleCollider);  // the Default layer is not in its mask
  EXPECT_FALSE(trap->isTrapStarted);
  // The same collider is used again with only its layer changed, so the layer alone decides
  // whether the trap springs.
  pebble->SetLayer(engine::Layers::NameToLayer("BodyPart"));
  trap->OnTriggerEnter2D(*pebbleCollider);  // no body: it springs, pinning nothing
  EXPECT_TRUE(trap->isTrapStarted);
  EXPECT_EQ(trap->GetVictim(), nullptr);
  EXPECT_FALSE(trap->joint->enabled());

  // The first trap has already sprung and takes no further victim, so pinning a body needs a new
  // one.
  auto* second = Make<game::Trap>("props/trap", {5, 2, 0});
  engine::GameObject* limb = scene.CreateObject("Limb");
  limb->SetLayer(engine::Layers::NameToLayer("BodyPart"));
  limb->transform().SetPosition({5, 2.2f, 0});
  limb->AddComponent<engine::Rigidbody2D>();
  auto* limbCollider = limb->AddComponent<engine::BoxCollider2D>();
  Frames(1);
  second->OnTriggerEnter2D(*limbCollider);
  ASSERT_NE(second->GetVictim(), nullptr);
  // The limb stays pinned for two frames before it is destroyed, so the trap loses a victim it was
  // really holding.
  Frames(2);
  engine::Destroy(limb);
  Frames(2);
  EXPECT_EQ(second->GetVictim(), nullptr);
  EXPECT_FALSE(second->joint->enabled());
  // The joint has to drop its body along with the victim, or it would stay tied to one that no
  // longer exists.
  EXPECT_EQ(second->joint->connectedBody(), nullptr);
}

class PropsOther : public PropsTest {};

TEST_F(PropsOther, AChairFlipsByMirroringAndBackAgain) {
  auto* chair = Make<game::Chair>("props/chair", {0, 2, 0});
  Vec3 s = chair->transform().localScale();
  chair->Flip();
  // Only the x scale changes sign, so a second flip gives back the exact starting value.
  EXPECT_EQ(chair->transform().localScale().x, -s.x);
  EXPECT_EQ(chair->transform().localScale().y, s.y);
  chair->Flip();
  EXPECT_EQ(chair->transform().localScale().x, s.x);
}

TEST_F(PropsOther, AGroundProbeComparesTheSquaredDistanceAndStartsFromTheOrigin) {
  engine::GameObject* floor = scene.CreateObject("Floor");
  floor->transform().SetPosition({0, -2.5f, 0});
  // The box is 1 high around y = -2.5, which puts its top at y = -2.
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
  struct Case {
    float maxDistance;
    bool grounded;
  };
  // The ground is 2 below the probe: 4 squared.
  for (Case c : {Case{4, true}, Case{2.5f, false}}) {
    // A limit of 4 is just met by the squared distance. A limit of 2.5 is more than the plain
    // distance of 2 but less than 4, so that probe is not grounded; a comparison of plain
    // distances would ground it.
    engine::GameObject* o = scene.CreateObject("Probe");
    auto* probe = o->AddComponent<game::GroundProbe>();
    probe->groundLayer = engine::LayerMask::DefaultRaycastLayers();
    probe->maxDistance = c.maxDistance;
    int grounded = 0, off = 0;
    probe->OnGrounded.Add([&](game::GroundProbe*) { ++grounded; });
    probe->OnOffGround.Add([&](game::GroundProbe*) { ++off; });
    Frames(2);
    EXPECT_EQ(probe->isGrounded, c.grounded) << c.maxDistance;
    EXPECT_EQ(grounded + off, 0) << "the probe starts at the origin, where it already is";
    // From y = 5 the ground is 7 below, 49 squared, which is beyond both limits.
    o->transform().SetPosition({0, 5, 0});
    Frames(1);
    EXPECT_FALSE(probe->isGrounded);
    // Leaving the ground is reported only by a probe that stood on it, so the case that was never
    // grounded stays silent.
    EXPECT_EQ(off, c.grounded ? 1 : 0);
    engine::Destroy(o);
  }

  // Placed away from the origin, its first frame still tests from there.
  engine::GameObject* o = scene.CreateObject("Probe");
  // At y = 30 the ground is 32 below and out of reach. The one report of leaving it can therefore
  // only follow from a first test made at the origin.
  o->transform().SetPosition({0, 30, 0});
  auto* probe = o->AddComponent<game::GroundProbe>();
  probe->groundLayer = engine::LayerMask::DefaultRaycastLayers();
  probe->maxDistance = 4;
  int off = 0;
  probe->OnOffGround.Add([&](game::GroundProbe*) { ++off; });
  Frames(1);
  EXPECT_FALSE(probe->isGrounded);
  EXPECT_EQ(off, 1) << "grounded from the origin on its first frame, off the ground on its second";
}

TEST_F(PropsOther, APieThatHitsADollLeavesItsMark) {
  AddFloor();
  game::Ragdoll2D* doll = Spawn();
  // The doll settles first, so the head position read next is still about right when the pie comes
  // down.
  Frames(30);
  Vec3 head = doll->head->transform().position();
  Make<game::Pie>("food/pie", {head.x, head.y + 1.5f, 0});
  bool smeared = false;
  for (int i = 0; i < 90 && !smeared; ++i) {
    Frames(1);
    // A mark on any part counts, since the pie may slide off the head. Inactive parts are searched
    // too, in case one was broken off.
    for (auto* part : doll->GetComponentsInChildren<game::DestructibleBodyPart>(true)) {
      smeared |= !part->bodyPieDemageList.empty();
    }
  }
  EXPECT_TRUE(smeared);
}

}  // namespace
}  // namespace propstest
