// Every weapon of the spawn menu: it loads, places without a problem, aims from a real
// barrel, and its shots cannot hit the weapon that fired them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/core/ContentRecords.h"
#include "game/weapons/Laser.h"
#include "game/weapons/ProjectileWeapon.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ArrowProjectile.h"
#include "game/weapons/Speargun.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

// Checks weapon data without firing a shot. One test walks the weapons group, instantiates each
// item's prefab and inspects its log lines, layer, aim, muzzle and masks. That a weapon spares
// itself is shown by three things together: it sits on the Weapon layer, the masks of its shots
// leave that layer out, and its muzzle lies clear of its own colliders. The WeaponTemplates tests
// instead load small JSON templates into a fresh ContentDatabase and read the errors it reports.
class WeaponContent : public WeaponTest {};

TEST_F(WeaponContent, EveryWeaponOfTheGroupPlacesAimsAndSparesItself) {
  auto* group = content_->Get<game::SpawnableGroupSO>("groups/weapons");
  ASSERT_NE(group, nullptr);
  // Without a lower bound an empty group would pass, as the loop below would never run.
  ASSERT_GE(group->spawnables.size(), 6u);
  int weaponLayer = engine::Layers::NameToLayer("Weapon");
  for (auto& ref : group->spawnables) {
    game::SpawnableItemSO* item = ref.Get();
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->sku);
    // Opened anew for each item and before the prefab is made, so the lines it holds belong to
    // this weapon.
    engine::LogCapture log;
    engine::GameObject* o = content_->templates().InstantiateAt(item->prefab.id, nullptr, {0, 10, 0});
    ASSERT_NE(o, nullptr);
    // Passes only levels that order after Warning, so a warning itself already fails.
    for (auto& line : log.lines()) EXPECT_GT(line.level, engine::LogLevel::Warning) << line.text;
    auto* weapon = o->GetComponent<game::Weapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(o->layer(), weaponLayer);
    // For a direction of length 1, an x above 0.99 means within about 8 degrees of pointing right.
    EXPECT_GT(weapon->GetBarelDirection().x, 0.99f);
    // A price of 0 passes; -1 does not.
    EXPECT_GT(item->price, -1);
    // The muzzle lies outside the weapon's own outline.
    engine::Vec3 tip = weapon->MuzzlePosition();
    // Child objects are searched too, since a weapon's outline may be made of several colliders.
    for (auto* c : o->GetComponentsInChildren<engine::Collider2D>()) {
      EXPECT_FALSE(c->OverlapPoint({tip.x, tip.y}));
    }
    if (auto* gun = o->GetComponent<game::ProjectileWeapon>()) {
      EXPECT_FALSE(gun->demageMask.Contains(weaponLayer));
      auto* speargun = o->GetComponent<game::Speargun>();
      // A speargun takes its shot from a prefab field of its own, so that one is tested in place
      // of projectilePf.
      engine::GameObject* shot = (speargun ? speargun->arrowProjectilePf : gun->projectilePf).Instantiate(nullptr);
      ASSERT_NE(shot, nullptr);
      if (auto* p = shot->GetComponent<game::Projectile>()) {
        EXPECT_FALSE(p->demageMask.Contains(weaponLayer));
      }
      // An arrow has two masks, its own and its tip's, and either could let the weapon be hit.
      if (auto* arrow = shot->GetComponent<game::ArrowProjectile>()) {
        EXPECT_FALSE(arrow->demageMask.Contains(weaponLayer));
        EXPECT_FALSE(arrow->tip->demageMask.Contains(weaponLayer));
      }
      EXPECT_NE(shot->layer(), weaponLayer);
      engine::Destroy(shot);
    }
    if (auto* laser = o->GetComponent<game::Laser>()) {
      EXPECT_FALSE(laser->targetMask.Contains(weaponLayer));
    }
    engine::Destroy(o);
  }
}

TEST(WeaponTemplates, ALaserWithoutItsBeamOrBurnLoopIsAContentError) {
  engine::ContentDatabase db;
  engine::LogCapture quiet;
  // The tip stands 1 unit from the barrel, so the check for coinciding points adds nothing and
  // exactly the two missing references remain.
  db.Load({{"laser.json", R"({"root": {"children": [{"name": "B"}, {"name": "T", "position": [1, 0]}],
      "components": [{"type": "Laser", "barrel": "B", "barrelTip": "T"}]}})"}});
  ASSERT_EQ(db.errors().size(), 2u);
  EXPECT_NE(db.errors()[0].find("Laser needs 'lr'"), std::string::npos);
  EXPECT_NE(db.errors()[1].find("Laser needs 'continuousDemageASource'"), std::string::npos);
}

// Where the barrel and the tip are is a matter of the template's tree, nested objects included.
TEST(WeaponTemplates, ABarrelAndTipAtOnePointIsAContentError) {
  struct Case {
    const char* children;
    bool wrong;
  };
  // Case one leaves both at the origin. In case two Body mirrors x, so T lands at 1 - 0.5 = 0.5, y
  // 0.1, right on B. In case three Body is turned 90 degrees, so T's 0.5 goes upwards to (1, 0.6),
  // away from B. Comparing local positions alone would get the last two wrong.
  const Case cases[] = {
      {R"([{"name": "B"}, {"name": "T"}])", true},
      {R"([{"name": "B", "position": [0.5, 0.1]}, {"name": "Body", "position": [1, 0.1], "scale": [-1, 1, 1],
           "children": [{"name": "T", "position": [0.5, 0]}]}])", true},
      {R"([{"name": "B", "position": [0.5, 0.1]}, {"name": "Body", "position": [1, 0.1], "rotation": [0, 0, 90],
           "children": [{"name": "T", "position": [0.5, 0]}]}])", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    engine::ContentDatabase db;
    engine::LogCapture quiet;
    // A nested tip is named by its path from the root, so the cases with a Body need "Body/T".
    std::string tip = std::string(c.children).find("Body") != std::string::npos ? "Body/T" : "T";
    db.Load({{"gun.json", std::string(R"({"root": {"children": )") + c.children +
                              R"(, "components": [{"type": "SingleShotProjectileWeapon", "barrel": "B", "barrelTip": ")" +
                              tip + R"("}]}})"}});
    // Only this message decides the outcome; the valid case is not required to load without other
    // errors.
    bool reported = false;
    for (const std::string& e : db.errors()) reported = reported || e.find("barrel and the barrelTip are at one point") != std::string::npos;
    EXPECT_EQ(reported, c.wrong);
    if (c.wrong) {
      ASSERT_EQ(db.errors().size(), 1u);
      EXPECT_NE(db.errors()[0].find("gun.json"), std::string::npos) << db.errors()[0];
    }
  }
}

}  // namespace
}  // namespace weapontest
