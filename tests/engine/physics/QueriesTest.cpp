// Ray casts, overlaps and the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>

#include "engine/core/Layers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::LayerMask;
using engine::Vec2;

class QueriesTest : public PhysicsTest {
 protected:
  // Without gravity the boxes stay where they are put. Most queries below run without a single
  // step, so they also show that a new collider can be found at once.
  void SetUp() override { physics.SetGravity({0, 0}); }
  // Asks for the base type, so it serves boxes, balls and polygons alike. For an object with two
  // colliders it gives just one of them.
  engine::Collider2D* Col(engine::GameObject* o) { return o->GetComponent<engine::Collider2D>(); }
};

TEST_F(QueriesTest, RayHitsTheNearestColliderWithAnOutwardNormal) {
  engine::GameObject* near = Box("Near", {3, 0});
  Box("Far", {6, 0});
  // The direction is not of unit length on purpose. The box's near face is at 3 - 0.5 = 2.5, and
  // the distance must come back as 2.5 units, not as 1.25 lengths of the direction.
  engine::RaycastHit2D hit = physics.Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, Col(near));
  EXPECT_EQ(hit.rigidbody, near->GetComponent<engine::Rigidbody2D>());
  EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // The ray ends at x = 2, half a unit before the nearer box.
  EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 2.0f)) << "too short";
  EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}));
}

TEST_F(QueriesTest, RayStartingInsideAColliderHitsItAtTheOrigin) {
  engine::GameObject* box = Box("Box", {0, 0}, {2, 2});
  Box("Beyond", {4, 0});
  // The origin lies inside the first box, which covers x from -1 to 1, so that box must win over
  // the one beyond.
  engine::RaycastHit2D hit = physics.Raycast({0.5f, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, Col(box));
  EXPECT_EQ(hit.point, Vec2(0.5f, 0));
  EXPECT_EQ(hit.distance, 0.0f);
  // With no surface crossed there is no face to take a normal from; it points back against the ray
  // instead.
  EXPECT_EQ(hit.normal, Vec2(-1, 0));
}

TEST_F(QueriesTest, ZeroDirectionAsksWhatLiesAtThePoint) {
  engine::GameObject* older = Box("Older", {0, 0}, {2, 2});
  engine::GameObject* newer = Box("Newer", {0.5f, 0}, {2, 2});
  // In x the older box covers -1 to 1, the newer -0.5 to 1.5 and the zone -1.5 to 1.5. So 0.2 lies
  // in all three, -0.8 in the older box and the zone, and a point 1.3 up in the zone alone.
  engine::GameObject* zone = Box("Zone", {0, 0}, {3, 3}, false);
  Col(zone)->SetIsTrigger(true);
  // Solid before trigger, then the collider made last.
  EXPECT_EQ(physics.Raycast({0.2f, 0}, {0, 0}).collider, Col(newer));
  EXPECT_EQ(physics.Raycast({-0.8f, 0}, {0, 0}).collider, Col(older));
  EXPECT_EQ(physics.Raycast({0, 1.3f}, {0, 0}).collider, Col(zone));
  EXPECT_FALSE(physics.Raycast({5, 5}, {0, 0}, 0));
  EXPECT_EQ(physics.OverlapPointAll({0.2f, 0}).size(), 3u);
}

TEST_F(QueriesTest, AtAPointWhatIsDrawnOnTopWins) {
  // Layer names are shared by the whole program, so the old ones are kept here and put back by the
  // last line.
  std::vector<std::string> layers = engine::SortingLayers::names();
  engine::SortingLayers::SetNames({"Default", "Front"});
  // The boxes made here all have the same place and size, so nothing but the drawing order can
  // tell them apart.
  auto drawn = [&](const char* name, int order, const char* layer = "Default") {
    engine::GameObject* o = Box(name, {0, 0}, {2, 2});
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = order;
    sr->SetSortingLayer(layer);
    return o;
  };
  engine::GameObject* front = drawn("Front", 1, "Front");  // oldest, but on the later layer
  // Order 9 still loses to order 1 on a later layer: the layer is compared first, and the order
  // decides only within one layer.
  engine::GameObject* high = drawn("High", 9);
  drawn("Low", 3);
  Box("Undrawn", {0, 0}, {2, 2});  // made last, drawn nowhere
  EXPECT_EQ(physics.Raycast({0, 0}, {0, 0}).collider, Col(front));
  // Only the renderer is switched off. The collider stays and is still found, but now ranks with
  // those drawn nowhere.
  front->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), Col(high)) << "a hidden sprite draws nothing";
  auto all = physics.OverlapPointAll({0, 0});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], Col(high));
  EXPECT_EQ(all[1]->gameObject().name(), "Low");
  EXPECT_EQ(all[2]->gameObject().name(), "Undrawn") << "of two drawn nowhere, the newer";
  EXPECT_EQ(all[3], Col(front));
  engine::SortingLayers::SetNames(layers);
}

TEST_F(QueriesTest, RaycastAllListsEachColliderOnceNearestFirst) {
  engine::GameObject* a = Box("A", {0, 0});
  engine::GameObject* b = Box("B", {3, 0});
  engine::GameObject* c = Box("C", {6, 0});
  auto hits = physics.RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, Col(a));
  // The ray starts inside the first box, hence a distance of 0. The next two are entered at 2.5
  // and 5.5.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].collider, Col(b));
  EXPECT_EQ(hits[2].collider, Col(c));
  EXPECT_LT(hits[1].distance, hits[2].distance);
}

TEST_F(QueriesTest, MasksChooseLayersAndIgnoreRaycastIsLeftOutByDefault) {
  engine::GameObject* hidden = Box("Hidden", {2, 0});
  hidden->SetLayer(engine::Layers::kIgnoreRaycast);
  engine::GameObject* other = Box("Other", {4, 0});
  other->SetLayer(9);
  // The hidden box is nearer, but the default mask passes over its layer.
  EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).collider, Col(other));
  EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, engine::kPhysicsInfinity, LayerMask::Everything()).collider, Col(hidden));
  // Bit 3 picks layer 3, which holds neither box.
  EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, engine::kPhysicsInfinity, LayerMask(1u << 3)));
  EXPECT_EQ(physics.OverlapPoint({2, 0}), nullptr);
  // The circle spans x from 1 to 5 and touches both boxes; the default mask leaves one of them out
  // here as well.
  EXPECT_EQ(physics.OverlapCircleAll({3, 0}, 2).size(), 1u);
}

TEST_F(QueriesTest, CircleOverlapFindsExactlyTheCollidersWithinTheRadius) {
  struct Case {
    Vec2 center;
    float radius;
  };
  // Balls of radius 0.5 at x = 0, 2, 4, 6: a radius 2 circle at 0 reaches the first two only
  // (the third's edge is at 3.5).
  std::vector<engine::GameObject*> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(Ball("Ball" + std::to_string(i), {2.0f * i, 0}, 0.5f, false));
  engine::GameObject* trigger = Ball("Trigger", {0, 3}, 0.5f, false);
  Col(trigger)->SetIsTrigger(true);
  auto found = physics.OverlapCircleAll({0, 0}, 2);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], Col(balls[0]));
  // This ball's near edge is at 1.5, inside the radius of 2, though its far edge is not: touching
  // is enough.
  EXPECT_EQ(found[1], Col(balls[1]));
  // The trigger's lowest point is at y = 2.5, just within 2.6.
  EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 2.6f).size(), 3u) << "the trigger counts too";
  // A radius of 3.6 takes in the third ball, whose edge is at 3.5. The fourth begins at 5.5 and
  // stays out.
  EXPECT_EQ(physics.OverlapCircleAll({0, 0}, 3.6f).size(), 4u);
  EXPECT_TRUE(physics.OverlapCircleAll({20, 0}, 1).empty());
}

TEST_F(QueriesTest, UnlimitedRaysReachFarColliders) {
  engine::GameObject* far = Box("Far", {5000, 0});
  // Box2D casts along a segment with an end, so a ray without a given length still has to be made
  // long enough to reach the face at 4999.5.
  EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}).collider, Col(far));
}

TEST_F(QueriesTest, PointerCallsGoToTheObjectPressed) {
  engine::GameObject* box = Box("Box", {0, 0});
  auto* probe = box->AddComponent<PhysicsProbe>();
  physics.HandlePointer({0.2f, 0.2f}, engine::PointerPhase::Down);
  // The pointer has left the box, yet drag and release still go to the object that took the press.
  physics.HandlePointer({3, 3}, engine::PointerPhase::Drag);
  physics.HandlePointer({3, 3}, engine::PointerPhase::Up);
  // The release ended the press, so this drag reaches nobody and the count stays at 1.
  physics.HandlePointer({3, 3}, engine::PointerPhase::Drag);
  EXPECT_EQ(probe->mouseDowns, 1);
  EXPECT_EQ(probe->mouseDrags, 1);
  EXPECT_EQ(probe->mouseUps, 1);
  // A press on empty space picks no object, and the release after it must not go to the one
  // pressed earlier.
  physics.HandlePointer({9, 9}, engine::PointerPhase::Down);
  physics.HandlePointer({9, 9}, engine::PointerPhase::Up);
  EXPECT_EQ(probe->mouseDowns, 1);
  EXPECT_EQ(probe->mouseUps, 1);
}

TEST_F(QueriesTest, GetContactsListsWhatABodyTouches) {
  // SetUp turned gravity off; here the box has to be pressed onto the ground.
  physics.SetGravity({0, -9.81f});
  engine::GameObject* ground = Ground();
  engine::GameObject* box = Box("Box", {0, 0.5f});
  Steps(3);
  auto contacts = physics.GetContacts(*box->GetComponent<engine::Rigidbody2D>());
  ASSERT_EQ(contacts.size(), 1u);
  // The list holds the other side of the contact, not the body's own collider.
  EXPECT_EQ(contacts[0], Col(ground));
}

// Solids gathered once for a box answer every segment in it exactly as the ordinary cast does:
// over a field of boxes and balls, turned, overlapping, on two layers, some of them triggers,
// a cup (one collider of several convex pieces, whose inner edges a segment starting in it
// passes), one object of two colliders and a heap of ten solids one inside another (a segment starting
// in all of them passes eight and then goes the long way). Segments leaving the box, and a box
// holding too many pieces to gather, take the ordinary way.
TEST_F(QueriesTest, SolidsGatheredForABoxAnswerEachSegmentAsTheOrdinaryCast) {
  // A fixed seed repeats the same field from run to run. Shapes and segments draw from this one
  // generator, so adding or removing a draw shifts everything that follows it.
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto chance = [&](float p) { return uniform(0, 1) < p; };
  for (int i = 0; i < 90; ++i) {
    Vec2 at{uniform(-6, 6), uniform(-4, 4)};
    bool dynamic = chance(0.5f);
    engine::GameObject* o = chance(0.5f) ? Box("Box" + std::to_string(i), at, {uniform(0.2f, 1.5f), uniform(0.2f, 1.5f)}, dynamic)
                                         : Ball("Ball" + std::to_string(i), at, uniform(0.1f, 0.8f), dynamic);
    o->transform().SetEulerAngles({0, 0, uniform(0, 360)});
    // About six in ten go on layer 9, the one the mask picks. The others must be passed over by
    // both kinds of cast.
    o->SetLayer(chance(0.6f) ? 9 : 0);
    if (chance(0.2f)) Col(o)->SetIsTrigger(true);
  }
  engine::GameObject* cup = Object("Cup", {3.5f, -3.2f});
  cup->SetLayer(9);
  cup->AddComponent<engine::PolygonCollider2D>()->SetPoints(
      {{-0.8f, -0.6f}, {0.8f, -0.6f}, {0.8f, 0.6f}, {0.4f, 0.6f}, {0.4f, -0.2f}, {-0.4f, -0.2f}, {-0.4f, 0.6f}, {-0.8f, 0.6f}});
  engine::GameObject* pair = Box("Pair", {2.6f, -2.6f}, {0.6f, 0.6f});
  pair->SetLayer(9);
  auto* second = pair->AddComponent<engine::BoxCollider2D>();
  second->SetSize({0.6f, 0.6f});
  // In its own space the second box covers x from 0.1 to 0.7 and the first -0.3 to 0.3, so the two
  // overlap and a segment can start in both.
  second->SetOffset({0.4f, 0.3f});
  // Ten boxes about one centre, from 0.5 to 1.4 wide. A segment that starts within 0.25 of the
  // centre in x and y starts inside all ten.
  for (int i = 0; i < 10; ++i) Box("Heap" + std::to_string(i), {-3, 3}, {0.5f + 0.1f * i, 0.5f + 0.1f * i}, false)->SetLayer(9);
  const LayerMask mask(1u << 9);

  struct Case {
    const char* name;
    Vec2 min, max;
    // Whether gathering is expected to succeed; false for the area with too many pieces.
    bool gathered;
  };
  const Case cases[] = {
      {"a corner of the field", {-6, -4}, {-3, -1}, true},
      {"the cup and the object of two colliders", {2, -4}, {4.5f, -2}, true},
      {"the heap", {-3.6f, 2.4f}, {-2.4f, 3.6f}, true},
      {"open air", {20, 20}, {22, 22}, true},
      {"the whole field", {-7, -5}, {7, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SolidSet solids;
    physics.GatherSolids(c.min, c.max, mask, solids);
    EXPECT_EQ(solids.gathered(), c.gathered);
    int hits = 0, mismatches = 0;
    std::ostringstream first;
    for (int i = 0; i < 1500; ++i) {
      Vec2 from{uniform(c.min.x, c.max.x), uniform(c.min.y, c.max.y)};
      // Any direction over a full turn, and at most half a unit long.
      float angle = uniform(0, 6.2832f), length = uniform(0, 0.5f);
      Vec2 to = from + Vec2{std::cos(angle), std::sin(angle)} * length;
      // Most stay in the box, as a system's moves do; every tenth may leave it.
      if (i % 10 != 0) to = {std::clamp(to.x, c.min.x, c.max.x), std::clamp(to.y, c.min.y, c.max.y)};
      engine::RaycastHit2D expected, got;
      // The ordinary cast sets the standard, and the cast over the gathered solids must match it.
      bool want = physics.FirstSolidHit(from, to, mask, expected);
      bool have = physics.FirstSolidHit(solids, from, to, got);
      hits += want;
      // The comparison is exact, with no tolerance: the two ways have to agree to the last bit.
      // When both miss, the hit's fields mean nothing and are not compared.
      bool same = want == have && (!want || (got.collider == expected.collider && got.point == expected.point &&
                                             got.normal == expected.normal && got.fraction == expected.fraction &&
                                             got.distance == expected.distance));
      // The count goes up for each mismatch, but only the first is written out, so a failure shows
      // one segment to reproduce and not hundreds.
      if (!same && mismatches++ == 0) {
        first << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << "): " << want << " against "
              << have;
      }
    }
    EXPECT_EQ(mismatches, 0) << first.str();
    // Two casts that both miss agree trivially. Asking for more than 20 hits makes sure the
    // agreement was put to the test wherever there is something to hit.
    if (std::string(c.name) != "open air") {
      EXPECT_GT(hits, 20);
    }
  }
}

// Gatherings are remembered between calls; whatever changes the world in between must show
// in the next one, as the ordinary cast sees it.
TEST_F(QueriesTest, SolidsGatheredAfterTheWorldChangesAnswerAsTheOrdinaryCast) {
  // Layers 9 and 0 are both in the mask.
  const LayerMask mask((1u << 9) | 1u);
  auto onMask = [](engine::GameObject* o) {
    o->SetLayer(9);
    return o;
  };
  engine::GameObject* wall = onMask(Box("Wall", {1, 0}, {0.4f, 3}, false));
  engine::GameObject* crate = onMask(Box("Crate", {-1, 0}, {0.6f, 0.6f}));
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  // The changes run in this order and each builds on the world the one before it left, so moving
  // or removing an entry alters what the later ones test.
  const Change changes[] = {
      {"a collider made in the way", [&] { Box("New", {0, 0.5f}, {0.3f, 0.3f}, false); }},
      {"a body put elsewhere", [&] { crate->transform().SetPosition({0.2f, -0.4f, 0}); }},
      {"an object moved off the layers", [&] { wall->SetLayer(3); }},
      {"an object moved back on them", [&] { wall->SetLayer(9); }},
      {"a collider turned trigger", [&] { Col(crate)->SetIsTrigger(true); }},
      {"an object deactivated", [&] { wall->SetActive(false); }},
      {"a body no longer simulated", [&] { crate->GetComponent<engine::Rigidbody2D>()->SetSimulated(false); }},
      {"a step", [&] {
         // Undoes the two changes before it, so that the crate is solid and simulated again when
         // the step moves it.
         crate->GetComponent<engine::Rigidbody2D>()->SetSimulated(true);
         Col(crate)->SetIsTrigger(false);
         // At 40 units a second one step of 0.02 s can carry the crate up to 0.8 units, enough for
         // an outdated gathering to give wrong hits.
         crate->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 40});
         Steps(1);
       }},
      {"an object destroyed", [&] {
         engine::Destroy(crate);
         // The object leaves when the frame ends, so a step is needed before the check can see it
         // gone.
         Steps(1);
       }},
  };
  const Vec2 min{-2, -2}, max{2, 2};
  auto check = [&] {
    // The set is new for each check, so anything remembered from an earlier gathering lies in the
    // physics and not in the set.
    engine::SolidSet solids;
    physics.GatherSolids(min, max, mask, solids);
    // A failed ASSERT in here leaves the lambda only; the loop over the changes goes on.
    ASSERT_TRUE(solids.gathered());
    for (int i = 0; i < 41; ++i) {
      // 41 heights, 0.095 apart, from -1.9 to 1.9.
      float y = -1.9f + 0.095f * static_cast<float>(i);
      for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0.3f, 1}}) {
        Vec2 from{-1.9f, y}, to = from + dir * 1.8f;
        // Rays to the left start at the right side and run 3.8 units, across to -1.9. Those to the
        // right cover 1.8 units, from -1.9 to -0.1. The slanted ones climb 1.8 units, so those
        // starting above y = 0.2 leave the box.
        if (dir.x < 0) from.x = 1.9f, to = from + dir * 3.8f;
        engine::RaycastHit2D expected, got;
        bool want = physics.FirstSolidHit(from, to, mask, expected);
        bool have = physics.FirstSolidHit(solids, from, to, got);
        ASSERT_EQ(want, have) << "from y = " << y;
        if (want) {
          EXPECT_EQ(got.collider, expected.collider);
          EXPECT_EQ(got.point, expected.point);
        }
      }
    }
  };
  // This first check comes before any change, so there is already a gathering to remember when the
  // first change is made.
  check();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.make();
    check();
  }
}

}  // namespace
}  // namespace enginetest
