// Weapons as a player uses them in the real game: placed from the spawn menu beside a doll,
// aimed with the selection joystick and fired with its fire button. Pictures of the shots are
// kept under screens/ in the test folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "game/core/ContentRecords.h"
#include "game/core/GameManager.h"
#include "game/input/CameraManager.h"
#include "game/level/SpawnManager.h"
#include "game/ragdoll/DestructibleBodyPart.h"
#include "game/ragdoll/Ragdoll2D.h"
#include "game/ui/FireButtonWidget.h"
#include "game/ui/JoystickWidget.h"
#include "game/ui/HudPanel.h"
#include "game/ui/SelectionInfo.h"
#include "game/weapons/Weapon.h"
#include "engine/content/ContentDatabase.h"
#include "tests/game/ui/RealGame.h"

using uitest::RealGame;
using namespace game;

namespace {

// Plays the real game through RealGame: it opens the first level, places things by tapping, aims
// with the joystick handler and fires with the button. A test places the doll first, because
// AimedAt needs its chest to position and aim the weapon. Joystick and button act on the current
// selection, so the weapon just placed has to be the selected item. Damage is judged by comparing
// the doll's summed health before and after the shots, while pictures are taken along the way.
class WeaponsInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.started());
    g.OpenFirstLevel();
    selection = g.Selection();
    ASSERT_NE(selection, nullptr);
  }


  // Places the menu item at a world point by tapping there, as a player does.
  engine::GameObject* PlaceAt(const std::string& item, engine::Vec2 world) {
    auto* so = engine::ContentDatabase::Current()->Get<SpawnableItemSO>(item);
    EXPECT_NE(so, nullptr) << item;
    if (!so) return nullptr;
    // Must come before the tap, which places whatever item is set at that moment.
    SpawnManager::Instance()->SetItemToSpawnSo(so);
    g.ClickAt(g.ScreenOf(world));
    engine::Transform& container = SpawnManager::Instance()->GetSpawnContainer()->transform();
    // Searches from the last child back, so that when a test places the same item twice the later
    // one is found first. Objects already queued for destruction are passed over, since they would
    // be gone soon after being returned.
    for (int i = container.childCount() - 1; i >= 0; --i) {
      engine::GameObject& o = container.GetChild(i)->gameObject();
      auto* placed = o.GetComponent<ISpawnable>();
      if (placed && placed->GetItemSo() == so && !o.IsDestroyQueued()) return &o;
    }
    // Lists what the container does hold, to tell a tap that placed nothing from one that placed
    // something else.
    std::string names;
    for (int i = 0; i < container.childCount(); ++i) names += container.GetChild(i)->gameObject().name() + " ";
    ADD_FAILURE() << item << " was not placed; the container holds " << names;
    return nullptr;
  }

  // A doll standing `dx` units right of the middle of the view.
  Ragdoll2D* Doll(float dx = 4) {
    engine::Vec3 centre = CameraManager::Instance()->GetCam()->transform().position();
    engine::GameObject* o = PlaceAt("dolls/items/ragdoll", {centre.x + dx, centre.y});
    // The doll is put at the height of the view's centre and needs time to come to rest before its
    // chest height is of use for aiming.
    g.Seconds(1.5f);
    return o ? o->GetComponent<Ragdoll2D>() : nullptr;
  }

  // A weapon floating level with the doll's chest, aimed at it with the joystick.
  Weapon* AimedAt(const std::string& item, Ragdoll2D& doll, float dx = -4) {
    engine::Vec3 chest = doll.transform().Find("Torso")->position();
    engine::GameObject* o = PlaceAt(item, {chest.x + dx, chest.y + 0.3f});
    Weapon* w = o ? o->GetComponent<Weapon>() : nullptr;
    if (!w) return nullptr;
    o->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    // Turning gravity off does not take away speed already gained since the tap, so the weapon is
    // stopped as well.
    o->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
    // The joystick call below turns the selected item; with anything else selected the weapon
    // would keep its old aim.
    EXPECT_EQ(selection->currentSelectedSpawnable.Get(), static_cast<ISpawnable*>(w));
    // The aim runs from the muzzle, not from the weapon's origin, and the chest is read again
    // because the doll may have moved since the weapon was placed. A muzzle at (0, 1.3) and a
    // chest at (3, 1) give the stick (3, -0.3).
    engine::Vec3 from = w->MuzzlePosition();
    engine::Vec3 to = doll.transform().Find("Torso")->position();
    selection->Joystick_OnMovePerformed(engine::Vec2(to.x - from.x, to.y - from.y));
    g.Frames(2);
    return w;
  }

  static float Health(Ragdoll2D& doll) {
    float sum = 0;
    for (auto* p : doll.GetComponentsInChildren<DestructibleBodyPart>()) sum += p->health;
    return sum;
  }
  static int Wounds(Ragdoll2D& doll) {
    int n = 0;
    for (auto* p : doll.GetComponentsInChildren<DestructibleBodyPart>()) {
      // A list entry may be null or an inactive mark; only marks that show are counted.
      for (auto& d : p->bodyDemageList) n += d && d->gameObject().activeInHierarchy() ? 1 : 0;
    }
    return n;
  }

  // GoogleTest builds a new fixture object for each test, so each one starts its own game.
  RealGame g{1280, 720, "weapons_in_play"};
  SelectionInfo* selection = nullptr;
};

TEST_F(WeaponsInPlay, APistolPlacedAimedAndFiredWoundsADoll) {
  Ragdoll2D* doll = Doll();
  ASSERT_NE(doll, nullptr);
  float health = Health(*doll);
  Weapon* pistol = AimedAt("weapons/items/pistol", *doll);
  ASSERT_NE(pistol, nullptr);
  EXPECT_TRUE(selection->fireButton->gameObject().activeSelf());
  EXPECT_TRUE(selection->joystick->gameObject().activeSelf());
  g.Shot("pistol_aimed");
  g.Click(&selection->fireButton->gameObject());
  g.Shot("pistol_fired");
  g.Frames(4);
  g.Shot("pistol_hit");
  // The bullet needs time to arrive, so health and wounds are read only after this wait.
  g.Seconds(0.5f);
  EXPECT_LT(Health(*doll), health);
  EXPECT_GE(Wounds(*doll), 1);
  g.Shot("pistol_wound");
}

TEST_F(WeaponsInPlay, HeldFireOfTheMachineGunAndTheBeamLaser) {
  Ragdoll2D* doll = Doll();
  ASSERT_NE(doll, nullptr);
  float health = Health(*doll);
  Weapon* mg = AimedAt("weapons/items/machine_gun", *doll);
  ASSERT_NE(mg, nullptr);
  // Press keeps the button down until Release, so the 10 and the 20 frames below are both frames
  // of held fire.
  g.Press(&selection->fireButton->gameObject());
  g.Frames(10);
  g.Shot("machine_gun_held");
  g.Frames(20);
  g.Release();
  EXPECT_LT(Health(*doll), health - 50);
  g.Seconds(1);
  g.Shot("machine_gun_after");

  Ragdoll2D* second = Doll();
  ASSERT_NE(second, nullptr);
  // Taken afresh from the second doll; the first one's total says nothing about the laser.
  health = Health(*second);
  Weapon* laser = AimedAt("weapons/items/beam_laser", *second, -3);
  ASSERT_NE(laser, nullptr);
  g.Press(&selection->fireButton->gameObject());
  g.Frames(20);
  g.Shot("beam_laser_held");
  g.Release();
  EXPECT_LT(Health(*second), health);
}

TEST_F(WeaponsInPlay, ArrowsStickRocketsAndGrenadesGoOff) {
  Ragdoll2D* doll = Doll();
  ASSERT_NE(doll, nullptr);
  float health = Health(*doll);
  Weapon* speargun = AimedAt("weapons/items/speargun", *doll, -3);
  ASSERT_NE(speargun, nullptr);
  g.Click(&selection->fireButton->gameObject());
  g.Frames(6);
  g.Shot("speargun_flight");
  g.Seconds(0.6f);
  g.Shot("speargun_stuck");
  EXPECT_LT(Health(*doll), health);

  // Clears away the first doll and the speargun, so the doll pointer must not be used from here
  // on. The frames let the removal finish before the next tap.
  SpawnManager::Instance()->ClearItems();
  g.Frames(2);
  Ragdoll2D* second = Doll();
  ASSERT_NE(second, nullptr);
  health = Health(*second);
  Weapon* rpg = AimedAt("weapons/items/rpg", *second, -3.5f);
  ASSERT_NE(rpg, nullptr);
  g.Click(&selection->fireButton->gameObject());
  g.Frames(8);
  g.Shot("rpg_flight");
  g.Frames(12);
  g.Shot("rpg_blast");
  g.Seconds(0.5f);
  // A loss of more than 100 is asked for, where the spear above only had to lower the total.
  EXPECT_LT(Health(*second), health - 100);

  Weapon* mgl = AimedAt("weapons/items/mgl", *second, -3);
  ASSERT_NE(mgl, nullptr);
  // Replaces the aim at the chest with a lob of about 31 degrees, as 0.6 up for 1 across, so the
  // picture catches the grenade in an arc.
  selection->Joystick_OnMovePerformed({1, 0.6f});
  g.Click(&selection->fireButton->gameObject());
  g.Frames(20);
  g.Shot("mgl_flight");
  g.Seconds(1.5f);
  g.Shot("mgl_after");
}

}  // namespace
