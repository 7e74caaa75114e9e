// Handles, destruction and look-ups of the scene.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"

namespace enginetest {
namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;

struct IFlippy {
  virtual ~IFlippy() = default;
  virtual int Flip() = 0;
};

class Flipper : public Component, public IFlippy {
 public:
  int Flip() override { return ++flips; }
  int flips = 0;
};

class Marker : public Component {};

class SceneTest : public ::testing::Test {
 protected:
  engine::Scene scene;
  engine::GameLoop loop{scene};
};

TEST_F(SceneTest, HandlesGoEmptyExactlyAtTheEndOfTheDestroyFrame) {
  GameObject* o = scene.CreateObject("Doomed");
  Flipper* f = o->AddComponent<Flipper>();
  Handle<GameObject> ho(o);
  Handle<Flipper> hf(f);
  Handle<IFlippy> hi(f);  // interface handles find their object by a cross cast
  Handle<Component> hc = hf;

  scene.Destroy(o);
  ASSERT_TRUE(ho && hf && hi && hc);
  EXPECT_TRUE(o->IsDestroyQueued());
  EXPECT_EQ(hi->Flip(), 1);  // still answers in the frame it was destroyed in

  loop.RunFrames(1);
  EXPECT_TRUE(ho == nullptr);
  EXPECT_TRUE(hf == nullptr);
  EXPECT_TRUE(hi == nullptr);
  EXPECT_FALSE(hc);
  EXPECT_EQ(hf.Get(), nullptr);
  EXPECT_TRUE(ho == Handle<GameObject>());  // a destroyed object compares equal to empty
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, DestroyingOnlyAComponentLeavesItsObjectAndSiblings) {
  GameObject* o = scene.CreateObject("Keeper");
  Handle<Flipper> f(o->AddComponent<Flipper>());
  Handle<Marker> m(o->AddComponent<Marker>());
  engine::Destroy(f.Get());
  loop.RunFrames(1);
  EXPECT_FALSE(f);
  ASSERT_TRUE(m);
  EXPECT_EQ(o->GetComponent<Flipper>(), nullptr);
  EXPECT_EQ(o->components().size(), 1u);

  // A component and then its whole object, in one frame.
  GameObject* doomed = scene.CreateObject("Doomed");
  Handle<GameObject> gone(doomed);
  engine::Destroy(doomed->AddComponent<Marker>());
  engine::Destroy(doomed);
  loop.RunFrames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(SceneTest, DelayedDestroyWaitsForGameTime) {
  Handle<GameObject> h(scene.CreateObject("Later"));
  scene.time.timeScale = 0.5f;
  scene.Destroy(h.Get(), 0.5f);
  loop.RunFrames(3, 0.25f);  // 0.375 s of game time
  EXPECT_TRUE(h);
  loop.RunFrames(1, 0.25f);  // 0.5 s
  EXPECT_FALSE(h);
}

TEST_F(SceneTest, CurrentSceneNeverPointsAtADestroyedScene) {
  // Replacing a scene creates the new one before the old one goes; Current must survive that
  // in either destruction order.
  auto first = std::make_unique<engine::Scene>();
  auto second = std::make_unique<engine::Scene>();
  EXPECT_EQ(engine::Scene::Current(), second.get());
  first.reset();
  EXPECT_EQ(engine::Scene::Current(), second.get());
  second.reset();
  EXPECT_EQ(engine::Scene::Current(), &scene);

  auto a = std::make_unique<engine::Scene>();
  auto b = std::make_unique<engine::Scene>();
  b.reset();
  EXPECT_EQ(engine::Scene::Current(), a.get());
  a.reset();
  EXPECT_EQ(engine::Scene::Current(), &scene);
}

TEST_F(SceneTest, ChildMovedOutBeforeTheEndOfFrameSurvivesItsOldParent) {
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* child = scene.CreateObject("Child", &parent->transform());
  Handle<Flipper> f(child->AddComponent<Flipper>());
  scene.Destroy(parent);
  child->transform().SetParent(nullptr);
  loop.RunFrames(1);
  ASSERT_TRUE(f);
  EXPECT_FALSE(child->IsDestroyQueued());
  EXPECT_EQ(scene.FindObjectOfType<Flipper>(), f.Get());
  scene.Destroy(child);  // and it can still be destroyed later
  loop.RunFrames(1);
  EXPECT_FALSE(f);
}

TEST_F(SceneTest, ChildDestroyedInItsOwnRightGoesEvenWhenMovedOut) {
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* child = scene.CreateObject("Child", &parent->transform());
  Handle<GameObject> h(child);
  scene.Destroy(parent);
  scene.Destroy(child);
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(child->IsDestroyQueued());
  loop.RunFrames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(scene.objectCount(), 0u);
}

// What ForEachActiveComponent visits, against a plain walk over every object and its components.
std::vector<Component*> Visited(const engine::Scene& scene) {
  std::vector<Component*> out;
  scene.ForEachActiveComponent([&](Component* c) { out.push_back(c); });
  return out;
}
std::vector<Component*> Walked(const engine::Scene& scene) {
  std::vector<Component*> out;
  for (auto& o : scene.objects()) {
    if (o->IsDestroyQueued() || !o->activeInHierarchy()) continue;
    for (Component* c : o->GetComponents<Component>()) out.push_back(c);  // leaves out queued ones
  }
  return out;
}

TEST_F(SceneTest, ActiveComponentsAreVisitedAsAWalkOverTheObjectsWouldFindThem) {
  auto check = [&](const char* step) {
    loop.RunFrames(1);
    EXPECT_EQ(Visited(scene), Walked(scene)) << "after " << step;
  };
  GameObject* root = scene.CreateObject("Root");
  GameObject* a = scene.CreateObject("A", &root->transform());
  GameObject* b = scene.CreateObject("B", &root->transform());
  GameObject* leaf = scene.CreateObject("Leaf", &a->transform());
  for (GameObject* o : {root, a, b, leaf}) o->AddComponent<Marker>();
  check("making");

  root->AddComponent<Flipper>();  // an older object gains a component after newer ones have theirs
  check("adding to the first object");

  a->SetActive(false);
  check("turning a parent off");
  leaf->SetActive(false);
  a->SetActive(true);  // the leaf stays off by itself
  check("turning the parent on again");

  leaf->transform().SetParent(&b->transform());
  leaf->SetActive(true);
  b->SetActive(false);
  check("moving the leaf under an object turned off");
  leaf->transform().SetParent(&root->transform());
  check("moving it out again");

  GameObject* late = scene.CreateObject("Late", &b->transform());  // made under an object that is off
  late->AddComponent<Flipper>();
  check("making under an object that is off");
  b->SetActive(true);
  check("turning that on");

  scene.BeginBatch();
  GameObject* batched = scene.CreateObject("Batched");
  batched->AddComponent<Marker>();
  a->SetActive(false);  // in a batch the object is not told, but it is off all the same
  scene.EndBatch({batched});
  check("a batch");
  a->SetActive(true);

  scene.Destroy(a->GetComponent<Marker>());
  scene.Destroy(b);
  EXPECT_EQ(Visited(scene), Walked(scene)) << "while destruction is queued";
  check("destruction");

  leaf->AddComponent<Marker>();
  leaf->SetActive(false);
  leaf->SetActive(true);  // off and on again before anything looks
  check("flicking");
}

// A look-up for one type over a crowd, wanted ones scattered among many others, some off and
// some being destroyed: the same components as a walk, in its order.
TEST_F(SceneTest, ALookUpForOneTypeOverACrowdFindsWhatAWalkWould) {
  for (int i = 0; i < 300; ++i) {
    GameObject* o = scene.CreateObject("o");
    o->AddComponent<Marker>();
    if (i % 7 == 0 || i % 11 == 3) o->AddComponent<Flipper>();
    o->AddComponent<Marker>();
    if (i % 13 == 5) o->SetActive(false);
    if (i % 17 == 2) scene.Destroy(o);
  }
  loop.RunFrames(1);
  for (int i = 0; i < 300; i += 19) scene.Destroy(scene.objects()[static_cast<size_t>(i)].get());
  std::vector<Component*> found, walked;
  scene.ForEachActiveComponentOf([](const std::type_info& t, Component&) { return t == typeid(Flipper); },
                                 [&](Component* c) { found.push_back(c); });
  for (Component* c : Walked(scene)) {
    if (dynamic_cast<Flipper*>(c)) walked.push_back(c);
  }
  EXPECT_GT(walked.size(), 40u);
  EXPECT_EQ(found, walked);
}

TEST_F(SceneTest, LookUpsSkipInactiveAndDestroyedUnlessAsked) {
  GameObject* root = scene.CreateObject("Root");
  GameObject* off = scene.CreateObject("Off", &root->transform());
  GameObject* leaf = scene.CreateObject("Leaf", &off->transform());
  Flipper* inLeaf = leaf->AddComponent<Flipper>();
  Marker* onRoot = root->AddComponent<Marker>();
  off->SetActive(false);
  leaf->SetTag("Prop");

  EXPECT_EQ(root->GetComponentInChildren<Flipper>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Flipper>(true), inLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<IFlippy>(true).size(), 1u);
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onRoot);
  EXPECT_EQ(scene.FindObjectOfType<Flipper>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<IFlippy>(true), inLeaf);
  EXPECT_EQ(scene.FindWithTag("Prop"), nullptr);
  EXPECT_EQ(root->transform().Find("Off/Leaf"), &leaf->transform());

  off->SetActive(true);
  EXPECT_EQ(scene.FindWithTag("Prop"), leaf);
  EXPECT_EQ(scene.FindObjectsOfType<Component>().size(), 2u);
  scene.Destroy(leaf);
  EXPECT_EQ(scene.FindObjectOfType<Flipper>(), nullptr);  // queued objects are no longer found
  EXPECT_EQ(scene.FindWithTag("Prop"), nullptr);
}

}  // namespace
}  // namespace enginetest
