// An object's first-frame set-up runs before any contact or trigger call reaches it, even
// when it was made during a physics step's FixedUpdate, right before the step that touches.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace enginetest {
namespace {

class StartRecorder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void Start() override { log->push_back("start"); }
  void OnCollisionEnter2D(const engine::Collision2D&) override { log->push_back("contact"); }
  void OnTriggerEnter2D(engine::Collider2D&) override { log->push_back("trigger"); }
};

// Makes a box overlapping the ground from its FixedUpdate, once.
class Maker : public engine::Component {
 public:
  std::function<void()> make;
  void FixedUpdate() override {
    if (make) std::exchange(make, nullptr)();
  }
};

TEST_F(PhysicsTest, AnObjectMadeInFixedUpdateStartsBeforeItsFirstContactAndTrigger) {
  Ground();
  engine::GameObject* sensor = Object("Sensor", {5, 0.3f});
  sensor->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  std::vector<std::string> solid, sensed;
  Object("Maker", {})->AddComponent<Maker>()->make = [&] {
    engine::GameObject* box = Box("Box", {0, 0.45f});
    box->AddComponent<StartRecorder>()->log = &solid;
    engine::GameObject* probe = Box("Probe", {5, 0.45f});
    probe->AddComponent<StartRecorder>()->log = &sensed;
  };
  Steps(3);
  ASSERT_GE(solid.size(), 2u);
  EXPECT_EQ(solid[0], "start");
  EXPECT_EQ(solid[1], "contact");
  ASSERT_GE(sensed.size(), 2u);
  EXPECT_EQ(sensed[0], "start");
}

}  // namespace
}  // namespace enginetest
