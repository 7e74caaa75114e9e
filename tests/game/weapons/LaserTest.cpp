// The lasers: a pulse wounds what it hits on its mask, held fire burns every frame, and the
// beam and its loops come and go as the target does.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/weapons/Laser.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

using engine::Vec3;
using game::Laser;

// Fires laser templates at a box whose DemageRecorder logs each damage call, or at a doll, and
// reads the result from that log, the play counts and the beam's line. Aimed places the laser
// first, because the boxes are lined up with its muzzle height. A pulse is checked straight after
// ShootSingle, with no frame in between. Held fire is a StartShootContinous call before each
// frame, ended by StopShootContinous.
class Lasers : public WeaponTest {
 protected:
  // A laser aimed right from the origin, hovering.
  Laser* Aimed(const char* id) {
    Laser* laser = Place<Laser>(id, {0, 0, 0});
    if (!laser) return nullptr;
    // With gravity on, the laser would sink away from the height at which the targets are placed.
    laser->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    Frames(1);
    return laser;
  }
  // Counts starts of the clip, not whether it is sounding: a loop that runs for 60 frames adds
  // one.
  int Hums() const { return PlayCount("laser hum"); }
};

TEST_F(Lasers, APulseWoundsWhatItHitsOnItsMaskNamingItselfAndDrawsTheBeam) {
  Laser* laser = Aimed("weapons/pulse_laser");
  ASSERT_NE(laser, nullptr);
  DemageRecorder* target = nullptr;
  // A box 1 wide centred at x 5.5 has its near face at 5.5 - 0.5 = 5, which is the x of the hit
  // point and of the beam's end below. The normal of -1 points back at the laser.
  Box({5.5f, laser->MuzzlePosition().y}, {1, 1}, 0, &target);
  int pulses = PlayCount("laser pulse");
  laser->ShootSingle();
  // Fatal on a mismatch, since calls[0] is read next.
  ASSERT_EQ(target->calls.size(), 1u);
  EXPECT_EQ(target->calls[0].kind, "sender");
  EXPECT_EQ(target->calls[0].sender, &laser->gameObject());
  EXPECT_FLOAT_EQ(target->calls[0].demage, laser->demage);
  EXPECT_NEAR(target->calls[0].point.x, 5, 1e-4);
  EXPECT_NEAR(target->calls[0].normal.x, -1, 1e-4);
  EXPECT_EQ(PlayCount("laser pulse"), pulses + 1);
  ASSERT_TRUE(laser->IsBeamShown());
  ASSERT_EQ(laser->lr->positionCount(), 2);
  EXPECT_NEAR(laser->lr->GetPosition(0).x, laser->MuzzlePosition().x, 1e-4);
  EXPECT_NEAR(laser->lr->GetPosition(1).x, 5, 1e-4);
  // The beam fades after its decay time.
  Frames(8);
  EXPECT_FALSE(laser->IsBeamShown());
}

TEST_F(Lasers, APulseAtNothingOrOffItsMaskDoesNothingAtAll) {
  Laser* laser = Aimed("weapons/pulse_laser");
  ASSERT_NE(laser, nullptr);
  DemageRecorder* target = nullptr;
  Box({5.5f, laser->MuzzlePosition().y}, {1, 1}, engine::Layers::NameToLayer("Weapon"), &target);
  int pulses = PlayCount("laser pulse");
  laser->ShootSingle();
  // The first shot faces a box that is off the mask; turned straight up, the second has nothing in
  // front of it.
  laser->RotateTo({0, 1});
  laser->ShootSingle();
  EXPECT_TRUE(target->calls.empty());
  EXPECT_EQ(PlayCount("laser pulse"), pulses);
  EXPECT_FALSE(laser->IsBeamShown());
}

TEST_F(Lasers, HeldFireBurnsEveryFrameAndTheLoopsOutliveTheBeamUntilRelease) {
  Laser* laser = Aimed("weapons/beam_laser");
  ASSERT_NE(laser, nullptr);
  ASSERT_TRUE(laser->isAutomatic);
  DemageRecorder* target = nullptr;
  engine::GameObject* box = Box({5.5f, laser->MuzzlePosition().y}, {1, 1}, 0, &target);
  for (int i = 0; i < 60; ++i) {
    // Fire is asked for again before each frame, so 60 rounds must give exactly 60 burns.
    laser->StartShootContinous();
    Frames(1);
  }
  ASSERT_EQ(target->calls.size(), 60u);
  for (auto& c : target->calls) {
    EXPECT_EQ(c.kind, "continuous");
    EXPECT_FLOAT_EQ(c.demage, laser->demage);
  }
  // One start over the whole burn: holding fire must not restart the loop each frame.
  EXPECT_EQ(Hums(), 1);
  EXPECT_TRUE(laser->continuousAudioSource->isPlaying());
  EXPECT_TRUE(laser->continuousDemageASource->isPlaying());

  // The target leaves: the beam lingers for its decay, the loops play on.
  box->transform().SetPosition({5.5f, 20, 0});
  Frames(1);
  // Ten more frames of held fire outlast the beam's decay, so what still plays afterwards plays
  // because of the held fire and not the beam.
  for (int i = 0; i < 10; ++i) {
    laser->StartShootContinous();
    Frames(1);
  }
  EXPECT_FALSE(laser->IsBeamShown());
  EXPECT_TRUE(laser->continuousAudioSource->isPlaying());
  EXPECT_TRUE(laser->continuousDemageASource->isPlaying());

  // Back in the beam: the beam loop starts again.
  box->transform().SetPosition({5.5f, laser->MuzzlePosition().y, 0});
  Frames(1);
  laser->StartShootContinous();
  EXPECT_TRUE(laser->IsBeamShown());
  EXPECT_EQ(Hums(), 2);

  // Release hides the beam and stops both loops at once, without waiting for a frame or the decay.
  laser->StopShootContinous();
  EXPECT_FALSE(laser->IsBeamShown());
  EXPECT_FALSE(laser->continuousAudioSource->isPlaying());
  EXPECT_FALSE(laser->continuousDemageASource->isPlaying());
}

TEST_F(Lasers, ThePulseLeavesAWoundAndTheBeamBurnsADoll) {
  game::Ragdoll2D* doll = StandingDoll(4);
  ASSERT_NE(doll, nullptr);
  float y = ChestHeight(*doll);
  Laser* pulse = Place<Laser>("weapons/pulse_laser", {0, y - 0.04f, 0});
  pulse->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Frames(1);
  pulse->ShootSingle();
  // Checked before the beam laser is placed, so the single wound can only be the pulse's.
  EXPECT_EQ(Wounds(*doll).size(), 1u);

  Laser* beam = Place<Laser>("weapons/beam_laser", {0, y + 0.06f, 0});
  beam->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Frames(1);
  beam->StartShootContinous();
  bool burning = false;
  // Read while fire is still held; one burning part is enough, whichever the beam met.
  for (auto* part : doll->GetComponentsInChildren<game::DestructibleBodyPart>()) burning = burning || part->isContinuousDemageStarted;
  EXPECT_TRUE(burning);
  beam->StopShootContinous();
}

}  // namespace
}  // namespace weapontest
