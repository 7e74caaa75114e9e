// Transform maths: Euler angles, parenting, mirroring and point conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace enginetest {
namespace {

using engine::Quat;
using engine::Transform;
using engine::Vec3;

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 a, Vec3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}

// Angles are equal modulo 360.
void ExpectSameAngles(Vec3 a, Vec3 b) {
  // The shortest difference is compared with 0, so 300 matches -60 and a value just under 360
  // matches 0.
  for (auto [x, y] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}}) {
    EXPECT_NEAR(engine::DeltaAngle(x, y), 0, 1e-3f) << x << " vs " << y;
  }
}

class TransformTest : public ::testing::Test {
 protected:
  engine::Scene scene;
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return scene.CreateObject(name, parent)->transform();
  }
};

std::ostream& operator<<(std::ostream& os, Vec3 v) { return os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

struct EulerCase {
  Vec3 in;
  Vec3 out;  // in [0, 360)
};
void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.in << " -> " << c.out; }

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// Angles are compared as plain numbers, not modulo 360, so this also pins the range ToEuler
// answers in: -10 must come back as 350 and 370 as 10.
TEST_P(EulerRoundTrip, QuaternionGivesTheAnglesBack) {
  ExpectNear(Quat::Euler(GetParam().in).ToEuler(), GetParam().out, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 30}, {0, 0, 30}},
                                           EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{0, 180, 0}, {0, 180, 0}},
                                           EulerCase{{0, 180, 45}, {0, 180, 45}},
                                           EulerCase{{-10, 0, 0}, {350, 0, 0}},
                                           EulerCase{{0, 0, -90}, {0, 0, 270}},
                                           EulerCase{{0, 0, 370}, {0, 0, 10}},
                                           EulerCase{{80, 300, 200}, {80, 300, 200}}));

// With x at 90 or -90, the z turn and the y turn share one axis, so only their combination is
// fixed, and ToEuler must put it all in y. For (90, 10, 20) that is 10 - 20 = -10, for (-90, 40,
// 15) it is 40 + 15 = 55.
TEST(EulerGimbal, StraightUpOrDownKeepsTheRotation) {
  for (Vec3 in : {Vec3{90, 10, 20}, Vec3{-90, 40, 15}}) {
    Quat q = Quat::Euler(in);
    Vec3 out = q.ToEuler();
    EXPECT_NEAR(out.z, 0, 1e-3f);
    Quat back = Quat::Euler(out);
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
      ExpectNear(back.Rotate(axis), q.Rotate(axis), 1e-3f);
    }
  }
}

// Each result tells the orders apart: with y before z the first vector would end at (0, -1, 0),
// and with x before z the second would end at (0, 1, 0).
TEST_F(TransformTest, ZRotationOrderMatchesTheHost) {
  // z first, then x, then y: z 90 sends x to y, which a y turn of 180 leaves where it is.
  Vec3 v = Quat::Euler(0, 180, 90).Rotate({1, 0, 0});
  ExpectNear(v, {0, 1, 0});
  Vec3 w = Quat::Euler(90, 0, 90).Rotate({1, 0, 0});  // z: x -> y; then x: y -> z
  ExpectNear(w, {0, 0, 1});
}

TEST_F(TransformTest, ParentingKeepsTheWorldPoseBothWays) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({1, 2, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  Transform& child = Make("Child");
  child.SetLocalPosition({3, 4, 5});
  child.SetLocalEulerAngles({0, 0, 30});

  // SetParent keeps the world pose by default, so position, angles and scale read the same
  // afterwards while the local values are worked out anew. The local angle is 30 - 90 = -60, read
  // as 300.
  child.SetParent(&parent);
  ExpectNear(child.position(), {3, 4, 5});
  ExpectSameAngles(child.eulerAngles(), {0, 0, 30});
  ExpectNear(child.lossyScale(), {1, 1, 1});
  ExpectNear(child.localPosition(), {1, -1, 5});  // (3-1, 4-2) turned back by 90, halved
  ExpectSameAngles(child.localEulerAngles(), {0, 0, 300});

  parent.SetLocalPosition({0, 0, 0});  // the child moves with its parent
  ExpectNear(child.position(), {2, 2, 5});

  child.SetParent(nullptr);
  ExpectNear(child.position(), {2, 2, 5});
  ExpectSameAngles(child.eulerAngles(), {0, 0, 30});
  EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(TransformTest, ParentingWithoutKeepingTheWorldPoseKeepsLocals) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({10, 0, 0});
  Transform& child = Make("Child");
  child.SetLocalPosition({1, 0, 0});
  child.SetParent(&parent, false);
  ExpectNear(child.localPosition(), {1, 0, 0});
  ExpectNear(child.position(), {11, 0, 0});
  child.SetParent(&child);  // no cycles
  EXPECT_EQ(child.parent(), &parent);
  // The child already hangs below the parent, so this call is ignored too and the parent stays at
  // the root; a cycle would make a walk up the parents endless.
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformTest, WorldSettersUnderATurnedScaledParent) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({5, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("Child", &parent);
  // The parent turns local x into world y and doubles it, so 4 units up from (5, 0, 0) is local x
  // 2.
  child.SetPosition({5, 4, 0});
  ExpectNear(child.localPosition(), {2, 0, 0});
  child.SetEulerAngles({0, 0, 45});
  ExpectSameAngles(child.localEulerAngles(), {0, 0, 315});
  ExpectSameAngles(child.eulerAngles(), {0, 0, 45});
  // The move is 1 unit long in the world, 0.707 along x and y each; the parent's scale of 2 does
  // not stretch it.
  child.Translate({1, 0, 0});  // local axes: the child's x points at 45 degrees
  ExpectNear(child.position(), {5 + 0.70710678f, 4 + 0.70710678f, 0});
}

TEST_F(TransformTest, WorldAndLocalPointsConvertBothWays) {
  Transform& parent = Make("Parent");
  parent.SetLocalPosition({1, 2, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalScale({1, 3, 1});

  ExpectNear(parent.TransformPoint({1, 0, 0}), {1, 4, 0});
  ExpectNear(parent.InverseTransformPoint({1, 4, 0}), {1, 0, 0});
  // In the parent's space the point is (1, 3, 0); doubled it is (2, 6, 0), turned (-6, 2, 0),
  // moved (-5, 4, 0).
  ExpectNear(child.TransformPoint({0, 1, 0}), {-5, 4, 0});  // child y scaled by 3, then parent's 2, turned
  ExpectNear(child.InverseTransformPoint({-5, 4, 0}), {0, 1, 0});
  ExpectNear(child.TransformDirection({1, 0, 0}), {0, 1, 0});  // directions ignore scale and position
  ExpectNear(child.InverseTransformDirection({0, 1, 0}), {1, 0, 0});
  ExpectNear(child.right(), {0, 1, 0});
  ExpectNear(child.up(), {-1, 0, 0});
}

// Describes the transform as seen in the xy plane. When mirrored, x is flipped before the turn by
// angle2D, so (1, 0, 0) goes to (-cos, -sin) of that angle: 30 gives (-0.866, -0.5) and -30 gives
// (-0.866, 0.5).
struct MirrorCase {
  Vec3 euler;
  Vec3 scale;
  bool mirrored;
  float angle2D;  // modulo 360
  Vec3 xAxisImage;  // where (1, 0, 0) ends up
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << "euler " << c.euler << " scale " << c.scale; }

class Mirroring : public TransformTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirroring, TwoDimensionalViewOfTheTransform) {
  const MirrorCase& c = GetParam();
  Transform& t = Make("T");
  t.SetLocalEulerAngles(c.euler);
  t.SetLocalScale(c.scale);
  EXPECT_EQ(t.IsMirrored2D(), c.mirrored);
  EXPECT_NEAR(engine::DeltaAngle(t.WorldAngle2D(), c.angle2D), 0, 1e-3f);
  ExpectNear(t.TransformPoint({1, 0, 0}), c.xAxisImage);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mirroring,
    ::testing::Values(MirrorCase{{0, 0, 30}, {1, 1, 1}, false, 30, {0.8660254f, 0.5f, 0}},
                      MirrorCase{{0, 180, 0}, {1, 1, 1}, true, 0, {-1, 0, 0}},
                      // Mirrored, a turn of 30 reads as -30 in the flipped frame.
                      MirrorCase{{0, 180, 30}, {1, 1, 1}, true, -30, {-0.8660254f, 0.5f, 0}},
                      MirrorCase{{0, 0, 30}, {-1, 1, 1}, true, 30, {-0.8660254f, -0.5f, 0}},
                      // Two mirrors cancel.
                      MirrorCase{{0, 180, 0}, {-1, 1, 1}, false, 0, {1, 0, 0}}));

TEST_F(TransformTest, MirroredParentMirrorsItsChildren) {
  Transform& parent = Make("Parent");
  parent.SetLocalEulerAngles({0, 180, 0});
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({2, 1, 0});
  child.SetLocalEulerAngles({0, 0, 30});
  // The half turn about y negates x and leaves y, so (2, 1, 0) lands at (-2, 1, 0), and the
  // child's turn of 30 reads as -30.
  ExpectNear(child.position(), {-2, 1, 0});
  EXPECT_TRUE(child.IsMirrored2D());
  EXPECT_NEAR(engine::DeltaAngle(child.WorldAngle2D(), -30), 0, 1e-3f);

  // Moving an object under the mirrored parent keeps how it looks in the world.
  Transform& other = Make("Other");
  other.SetLocalPosition({3, 1, 0});
  other.SetLocalEulerAngles({0, 0, 45});
  other.SetParent(&parent);
  // The local rotation takes on a half turn about y that cancels the parent's, so the object is
  // flipped twice and reads as not mirrored.
  ExpectSameAngles(other.localEulerAngles(), {0, 180, 45});
  ExpectNear(other.position(), {3, 1, 0});
  ExpectNear(other.TransformPoint({1, 0, 0}), {3 + 0.70710678f, 1 + 0.70710678f, 0});
  EXPECT_FALSE(other.IsMirrored2D());
}

// World values are kept between questions; each change anywhere above must still show below,
// exactly as the chain of local values gives it.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  Transform& top = Make("Top");
  Transform& middle = Make("Middle", &top);
  Transform& leaf = Make("Leaf", &middle);
  Transform& other = Make("Other");
  other.SetLocalPosition({-3, 1, 0});
  other.SetLocalEulerAngles({0, 0, 20});
  leaf.SetLocalPosition({1, 0, 0});
  // Works out the world matrix from local values alone, putting each ancestor on the left so that
  // it applies after what is below it. It asks for no world value, so a stale one cannot hide in
  // the expected result.
  auto chainOf = [](const Transform& t) {
    engine::Mat4 m;
    for (const Transform* p = &t; p; p = p->parent()) m = engine::Mat4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
  };
  // Rotations are multiplied apart from the matrix, because a negative scale such as the one top
  // is given would mix into the matrix and could not be told from a turn.
  auto rotationOf = [](const Transform& t) {
    Quat q;
    for (const Transform* p = &t; p; p = p->parent()) q = p->localRotation() * q;
    return q;
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up, so each step starts from the state left by the one before and their order
  // matters: middle goes back under top only after it has been under other.
  std::vector<Change> changes = {
      {"top moved", [&] { top.SetLocalPosition({2, 3, 0}); }},
      {"top turned", [&] { top.SetLocalEulerAngles({0, 0, 30}); }},
      {"top scaled", [&] { top.SetLocalScale({2, -1, 1}); }},
      {"middle posed", [&] { middle.SetLocalPose({0, 1, 0}, {0, 180, 15}); }},
      {"middle set in the world", [&] { middle.SetPositionAndRotation({4, 4, 0}, Quat::Euler(0, 0, 60)); }},
      {"middle under another", [&] { middle.SetParent(&other); }},
      {"the other moved", [&] { other.SetPosition({0, -2, 0}); }},
      {"middle back, world pose dropped", [&] { middle.SetParent(&top, false); }},
      {"leaf at the root", [&] { leaf.SetParent(nullptr); }},
      {"leaf under the top", [&] { leaf.SetParent(&top); }},
      {"top turned in the world", [&] { top.SetRotation(Quat::Euler(0, 0, -45)); }},
  };
  for (const Change& c : changes) {
    // Asked before, so the old answers are kept, then after the change.
    (void)leaf.position();
    (void)leaf.rotation();
    c.make();
    engine::Mat4 expected = chainOf(leaf);
    ExpectNear(leaf.position(), expected.MultiplyPoint({}));
    ExpectNear(leaf.TransformPoint({1, 1, 0}), expected.MultiplyPoint({1, 1, 0}));
    Quat q = rotationOf(leaf), r = leaf.rotation();
    // q and -q are the same rotation, so the size of the dot product is compared with 1, not the
    // components with each other.
    EXPECT_NEAR(std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w), 1, 1e-5f) << c.what;
    ExpectNear(middle.position(), chainOf(middle).MultiplyPoint({}));
    // Stops at the first step that fails and names it; later steps build on the same transforms,
    // so their failures would say little.
    if (HasFailure()) {
      ADD_FAILURE() << "after: " << c.what;
      return;
    }
  }
}

}  // namespace
}  // namespace enginetest
