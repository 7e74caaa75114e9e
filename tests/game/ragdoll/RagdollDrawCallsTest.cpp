// Dolls of different kinds side by side draw their parts from one sheet, so a crowd of mixed
// kinds reaches the device in as few calls as one doll does.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

class RagdollDrawCallsTest : public RagdollTest {};

TEST_F(RagdollDrawCallsTest, DollsOfThreeKindsInARowTakeNoMoreCallsThanOneDoll) {
  engine::NullRenderer device;
  auto* render = scene.AddSystem(std::make_unique<engine::RenderSystem>(&device));
  engine::GameObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 1, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 4;
  AddFloor();
  auto calls = [&] {
    Frames(1);
    render->DrawFrame(scene);
    return render->lastFrame().drawCalls;
  };
  ASSERT_TRUE(Spawn("dolls/ragdoll", {-3, 0.005f, 0}));
  int one = calls();
  int sprites = render->lastFrame().renderers;
  ASSERT_TRUE(Spawn("dolls/zombie", {-1, 0.005f, 0}));
  ASSERT_TRUE(Spawn("dolls/brute", {1, 0.005f, 0}));
  ASSERT_TRUE(Spawn("dolls/ragdoll", {3, 0.005f, 0}));
  int four = calls();
  EXPECT_GT(render->lastFrame().renderers, 3 * sprites);
  EXPECT_EQ(four, one);
  EXPECT_LE(one, 2);
}

}  // namespace
}  // namespace ragdolltest
