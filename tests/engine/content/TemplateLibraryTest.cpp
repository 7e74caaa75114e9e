// Creating objects from templates: merging over a base, references inside the instance, and
// the creation batch (woken together, at the template's pose, before the caller moves it).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/ContentDatabase.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Meant for poses that went through a rotation, where float rounding rules out an exact match.
// Values copied straight from the JSON are compared with == instead.
MATCHER_P(Near, v, "") { return Vec3::Distance(arg, v) < 1e-4f; }

class TemplateLibraryTest : public ::testing::Test {
 protected:
  // Declared first so that it is destroyed last: the scene and its objects go while the database
  // and the call list that gCalls points to still exist.
  ContentFixture content;
  engine::Scene scene;
  // Built from the scene, so it has to stay below it in the declaration order.
  engine::GameLoop loop{scene};

  engine::TemplateLibrary& templates() { return content.db.templates(); }
  // Counts direct children in the order of the merged template. Deeper objects are reached by
  // chaining, as in Child(Child(rig, 0), 0).
  GameObject* Child(GameObject* o, int i) { return &o->transform().GetChild(i)->gameObject(); }
};

// Entries are paired by key and by occurrence: the second CtBody of the variant overrides the
// second CtBody of the base, and the second Arm the second Arm. An entry without a partner is
// added as new.
TEST_F(TemplateLibraryTest, ExtendsOverridesPropertiesAndMergesComponentsByTypeAndChildrenByName) {
  ASSERT_TRUE(content.Load({
      {"dolls/base.json", R"({"root": {"name": "Doll", "tag": "Player", "position": [1, 2, 0],
          "components": [{"type": "CtBody", "mass": 1, "label": "first"}, {"type": "CtBody", "mass": 2},
                         {"type": "CtMarker"}],
          "children": [{"name": "Head", "position": [0, 1], "components": [{"type": "CtHead", "eyes": 2}]},
                       {"name": "Arm", "position": [1, 0]},
                       {"name": "Arm", "position": [-1, 0]}]}})"},
      {"dolls/red.json", R"({"extends": "dolls/base", "root": {"tag": "Untagged",
          "components": [{"type": "CtBody", "mass": 5, "target": "Head"}, {"type": "CtBody", "label": "second"},
                         {"type": "CtBody", "label": "third"}],
          "children": [{"name": "Arm", "scale": [2, 2, 1]}, {"name": "Arm", "active": false}, {"name": "Leg"},
                       {"name": "Head", "components": [{"type": "CtHead", "eyes": 3, "mass": 9}]}]}})"},
  })) << ::testing::PrintToString(content.db.errors());

  GameObject* doll = templates().Instantiate("dolls/red", nullptr);
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->name(), "Doll");
  EXPECT_EQ(doll->tag(), "Untagged");
  // The variant gives no position, so the base's stays.
  EXPECT_EQ(doll->transform().localPosition(), Vec3(1, 2, 0));

  std::vector<std::string> types;
  for (auto& c : doll->components()) types.push_back(c->typeName());
  // The variant's third CtBody has no partner in the base, so it is appended after CtMarker
  // instead of joining the other two bodies.
  EXPECT_THAT(types, ElementsAre("CtBody", "CtBody", "CtMarker", "CtBody"));
  auto bodies = doll->GetComponents<CtBody>();
  // Merging goes field by field. The first body takes mass 5 from the variant and keeps the base's
  // label; the second takes its label from the variant and keeps mass 2.
  EXPECT_EQ(bodies[0]->mass, 5);
  EXPECT_EQ(bodies[0]->label, "first");
  EXPECT_EQ(bodies[1]->mass, 2);
  EXPECT_EQ(bodies[1]->label, "second");
  EXPECT_EQ(bodies[2]->label, "third");

  std::vector<std::string> children;
  for (engine::Transform* t : doll->transform().children()) children.push_back(t->gameObject().name());
  // Children keep the base's order and new ones follow, although the variant lists Head last,
  // after Leg.
  EXPECT_THAT(children, ElementsAre("Head", "Arm", "Arm", "Leg"));
  GameObject* head = Child(doll, 0);
  auto* headBody = head->GetComponent<CtHead>();
  EXPECT_EQ(headBody->eyes, 3);
  EXPECT_EQ(headBody->mass, 9);  // a base type's field, set through the derived type
  // The file gives only two numbers, [0, 1], and z stays 0.
  EXPECT_EQ(head->transform().localPosition(), Vec3(0, 1, 0));
  EXPECT_EQ(Child(doll, 1)->transform().localScale(), Vec3(2, 2, 1));
  // The x position tells the two arms apart: the scaled one is the base's first, at 1, and the
  // inactive one its second, at -1.
  EXPECT_EQ(Child(doll, 1)->transform().localPosition(), Vec3(1, 0, 0));
  EXPECT_FALSE(Child(doll, 2)->activeSelf());
  EXPECT_EQ(Child(doll, 2)->transform().localPosition(), Vec3(-1, 0, 0));
  // The derived file refers to a child only its base declares.
  EXPECT_EQ(bodies[0]->target.Get(), head);

  // The base itself is untouched by its variant.
  GameObject* plain = templates().Instantiate("dolls/base", nullptr);
  EXPECT_EQ(plain->tag(), "Player");
  // Two bodies and three children are the base's own counts; the variant's third CtBody and its
  // Leg must not show up here.
  EXPECT_EQ(plain->GetComponents<CtBody>().size(), 2u);
  EXPECT_EQ(plain->transform().childCount(), 3);
}

// Paths start at the root of the template. An empty path and "." both mean the root itself, and a
// leading "./" changes nothing.
TEST_F(TemplateLibraryTest, ReferencesPointIntoTheirOwnInstance) {
  ASSERT_TRUE(content.Load({{"rig.json", R"({"root": {
      "components": [{"type": "CtBody", "target": "Torso/Head", "joint": "Torso/Head",
                      "parts": ["", ".", "Torso", "./Torso/Head"]}],
      "children": [{"name": "Torso", "children": [{"name": "Head", "components": [
          {"type": "CtMarker"}, {"type": "CtJoint", "breakForce": 5}, {"type": "CtJoint"}]}]}]}})"}}))
      << ::testing::PrintToString(content.db.errors());

  // Two instances are needed to prove the point: a handle resolved once and shared would pass for
  // one rig and fail for the other.
  GameObject* first = templates().Instantiate("rig", nullptr);
  GameObject* second = templates().Instantiate("rig", nullptr);
  EXPECT_EQ(first->name(), "rig");  // an unnamed root takes the file's name
  for (GameObject* rig : {first, second}) {
    GameObject* torso = Child(rig, 0);
    GameObject* head = Child(torso, 0);
    auto* body = rig->GetComponent<CtBody>();
    EXPECT_EQ(body->target.Get(), head);
    ASSERT_NE(body->joint.Get(), nullptr);
    // A path to a component names its object, and the handle's type picks the component. Head's
    // CtMarker comes first in the list but is passed over.
    EXPECT_EQ(body->joint.Get(), head->GetComponents<CtJoint>()[0]);  // the first joint on the object
    // The second joint keeps the default of 100, so 5 can only come from the first.
    EXPECT_EQ(body->joint->breakForce, 5);
    // Checked with ASSERT because the lines below index all four entries.
    ASSERT_EQ(body->parts.size(), 4u);
    EXPECT_EQ(body->parts[0].Get(), rig);
    EXPECT_EQ(body->parts[1].Get(), rig);
    EXPECT_EQ(body->parts[2].Get(), torso);
    EXPECT_EQ(body->parts[3].Get(), head);
  }
}

// Two components of one type on one object: content names the one a reference means, and may
// add it switched off (it still wakes, as a disabled component does).
TEST_F(TemplateLibraryTest, ReferencesPickANamedComponentAndContentCanAddOneSwitchedOff) {
  // The part after # is a component's name, the part before it the path of the object.
  ASSERT_TRUE(content.Load({
      {"rig.json", R"({"root": {
          "components": [{"type": "CtBody", "joint": "Head#spare"}],
          "children": [{"name": "Head", "components": [
              {"type": "CtJoint", "breakForce": 5}, {"type": "CtJoint", "name": "spare", "breakForce": 7},
              {"type": "CtMarker", "enabled": false}]}]}})"},
      {"rig_red.json", R"({"extends": "rig", "root": {
          "components": [{"type": "CtBody", "joint": "Head#main"}],
          "children": [{"name": "Head", "components": [{"type": "CtJoint", "name": "main"}]}]}})"},
  })) << ::testing::PrintToString(content.db.errors());

  GameObject* rig = templates().Instantiate("rig", nullptr);
  GameObject* head = Child(rig, 0);
  auto joints = head->GetComponents<CtJoint>();
  ASSERT_EQ(joints.size(), 2u);
  // Without "#spare" the reference would take the first joint, whose breakForce is 5.
  EXPECT_EQ(rig->GetComponent<CtBody>()->joint.Get(), joints[1]);
  EXPECT_EQ(rig->GetComponent<CtBody>()->joint->breakForce, 7);
  // A component that says nothing about "enabled" is on.
  EXPECT_TRUE(joints[0]->enabled());
  auto* marker = head->GetComponent<CtMarker>();
  EXPECT_FALSE(marker->enabled());

  // A variant names its base's first joint and refers to it by that name.
  GameObject* red = templates().Instantiate("rig_red", nullptr);
  auto redJoints = Child(red, 0)->GetComponents<CtJoint>();
  // The variant's named joint pairs with the base's first CtJoint by type and occurrence, not by
  // name. It therefore adds the name "main" to that joint and leaves its breakForce at 5.
  EXPECT_EQ(red->GetComponent<CtBody>()->joint.Get(), redJoints[0]);
  EXPECT_EQ(redJoints[0]->breakForce, 5);

  // This fixture points gCalls at its own list and sets it to null when destroyed, so no check on
  // content.calls may follow it in this test.
  ContentFixture bad;
  bad.Load({{"bad.json", R"({"root": {"components": [{"type": "CtBody", "joint": "Head#nope", "target": "Head#j"}],
      "children": [{"name": "Head", "components": [{"type": "CtJoint", "name": "j", "enabled": "no"}]}]}})"}});
  // These messages must be present in full, but others may stand beside them, unlike in the table
  // of content errors.
  EXPECT_THAT(bad.db.errors(),
              ::testing::IsSupersetOf({"bad.json: root/components[0:CtBody]/joint: object 'Head' has no CtJoint "
                                       "named 'nope'",
                                       "bad.json: root/components[0:CtBody]/target: 'Head#j' names a component "
                                       "where an object is wanted",
                                       "bad.json: root/children[0:Head]/components[0:CtJoint]/enabled: expected "
                                       "true or false, got a string"}))
      << ::testing::PrintToString(bad.db.errors());
}

// InstantiateAt works in two steps: the whole instance is built and woken under the parent at the
// template's own pose, and then the caller's position, rotation and scale are applied.
TEST_F(TemplateLibraryTest, AnInstanceWakesWholeAtItsTemplatePoseBeforeTheCallerMovesIt) {
  ASSERT_TRUE(content.Load({{"rig.json", R"({"root": {"name": "R",
      "components": [{"type": "CtBody", "mass": 3, "target": "Child"}],
      "children": [{"name": "Child", "position": [1, 0, 0], "components": [{"type": "CtBody"}]}]}})"}}));
  // Has no probe component, so it adds nothing to the recorded calls.
  GameObject* parent = scene.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});

  GameObject* rig = templates().InstantiateAt("rig", &parent->transform(), {100, 50, 0}, Vec3(0, 0, 90), Vec3(2, 2, 1));
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(&rig->transform().parent()->gameObject(), parent);
  EXPECT_THAT(content.calls, ElementsAre("R.Awake", "Child.Awake"));  // no Start until the next frame

  auto* rootBody = rig->GetComponent<CtBody>();
  auto* childBody = Child(rig, 0)->GetComponent<CtBody>();
  EXPECT_EQ(rootBody->massInAwake, 3);
  // The child exists and the handle is set before the root's Awake, even though the child's own
  // Awake comes second.
  EXPECT_TRUE(rootBody->targetSetInAwake);
  // The template gives the root no position, so it wakes at the parent's 10, and the child one
  // unit further at 11.
  EXPECT_THAT(rootBody->awakePosition, Near(Vec3(10, 0, 0)));
  EXPECT_THAT(childBody->awakePosition, Near(Vec3(11, 0, 0)));
  // Moved, turned a quarter and doubled only afterwards; the child follows.
  EXPECT_THAT(rig->transform().position(), Near(Vec3(100, 50, 0)));
  // The child's local (1, 0, 0) doubles to (2, 0, 0), turns a quarter to (0, 2, 0) and is added to
  // (100, 50, 0).
  EXPECT_THAT(Child(rig, 0)->transform().position(), Near(Vec3(100, 52, 0)));

  loop.RunFrames(1);
  // The list is never cleared, so the two Awake calls from before the frame are still at its
  // front.
  EXPECT_THAT(content.calls, ElementsAre("R.Awake", "Child.Awake", "R.Start", "Child.Start"));
}

TEST_F(TemplateLibraryTest, TemplateFieldsCreateOtherTemplatesThroughTheCurrentContent) {
  // The gun comes before the shell it names and the load still succeeds, so files may refer to
  // ones listed later.
  ASSERT_TRUE(content.Load({
      {"gun.json", R"({"root": {"components": [{"type": "CtBody", "spawn": "fx/shell"}]}})"},
      {"fx/shell.json", R"({"root": {"name": "Shell", "components": [{"type": "CtMarker"}]}})"},
  }));
  GameObject* gun = templates().Instantiate("gun", nullptr);
  auto* body = gun->GetComponent<CtBody>();
  EXPECT_EQ(body->spawn.id, "fx/shell");

  // The reference is handed only a parent, not a library; the id is enough for it to find the
  // template.
  GameObject* shell = body->spawn.Instantiate(&gun->transform());
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->name(), "Shell");
  EXPECT_EQ(shell->transform().parent(), &gun->transform());
  EXPECT_NE(shell->GetComponent<CtMarker>(), nullptr);
}

TEST_F(TemplateLibraryTest, BadValuesAreLoggedAndSkippedWhileTheRestIsBuilt) {
  content.Load({{"odd.json", R"({"root": {"components": [{"type": "Nope"},
      {"type": "CtBody", "mass": "heavy", "label": "kept"}]}})"}});
  // Starts after Load, so the lines found below were logged by Instantiate, which reports the
  // problems again.
  engine::LogCapture log;
  GameObject* odd = templates().Instantiate("odd", nullptr);
  ASSERT_NE(odd, nullptr);
  auto* body = odd->GetComponent<CtBody>();
  ASSERT_NE(body, nullptr);
  // The rejected value leaves the field at the default from CtBody, and the fields after it are
  // still read.
  EXPECT_EQ(body->mass, 1);
  EXPECT_EQ(body->label, "kept");
  // The index counts entries in the file, so CtBody is 1 even though the entry before it was never
  // built.
  EXPECT_TRUE(log.Contains("odd.json: root/components[1:CtBody]/mass: expected a number, got a string"));
  EXPECT_TRUE(log.Contains("odd.json: root/components[0:Nope]: unknown component type 'Nope'"));

  EXPECT_EQ(templates().Instantiate("missing", nullptr), nullptr);
  EXPECT_TRUE(log.Contains("can't create template 'missing': unknown template"));
  // A reference that was never given an id creates nothing and returns null.
  EXPECT_EQ(engine::TemplateRef{}.Instantiate(nullptr), nullptr);
}

}  // namespace
}  // namespace contenttest
