/*
 * Drives the square-adding tool with injected mouse input and reads the result back from the mesh
 * it edits. A click goes in through the input rig, a frame carries it to the tool, and the tool
 * appends four vertices, four UVs and six indices to the mesh of the renderer on its own object.
 * The starting rectangle stays at the front of those arrays and is not counted by quadCount, so
 * square n, counted from zero, begins at vertex 4 + 4n.
 */
#include "game/ragdoll/MeshParticleSystem.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/input/CameraManager.h"
#include "tests/game/input/InputSceneRig.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// An 800 x 600 screen seen at 60 pixels per unit around the origin, and the tool on an object
// at (2, 1) whose mesh starts as one textured 4 x 2 rectangle.
class MeshParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scene& s = rig.scene;
    auto* camObject = s.CreateObject("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    camObject->AddComponent<engine::Camera>()->SetPixelSize({800, 600});
    s.CreateObject("CameraManager")->AddComponent<game::CameraManager>();
    auto* holder = s.CreateObject("Quads");
    holder->transform().SetPosition({2, 1, 0});
    renderer = holder->AddComponent<engine::MeshRenderer>();
    renderer->mesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}});
    renderer->mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    renderer->mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    // Added after the mesh is filled, because the tool logs the bounds as it wakes and the first
    // test expects this rectangle's 4 x 2.
    tool = holder->AddComponent<game::MeshParticleSystem>();
    rig.Frame();
  }
  // World (3, -1) becomes pixel (580, 240). Press and release get a frame each, so the next call
  // is a new press, not a button still held.
  void Click(Vec2 world) {
    rig.input->InjectMouseMove({400 + 60 * world.x, 300 + 60 * world.y});
    rig.input->InjectMouseButton(0, true);
    rig.Frame();
    rig.input->InjectMouseButton(0, false);
    rig.Frame();
  }
  engine::Mesh& mesh() { return *renderer->mesh; }

  engine::LogCapture log;  // before the tool, which logs as it wakes
  gametest::InputSceneRig rig;
  engine::MeshRenderer* renderer = nullptr;
  game::MeshParticleSystem* tool = nullptr;
};

TEST_F(MeshParticleSystemTest, LogsItsBoundsAndEachClickAddsASquareAtThePointer) {
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().text.find("Bounding Box Size (4.00, 2.00, 0.00)"), std::string::npos)
      << log.lines().back().text;

  // The object stands at (2, 1), so world (3, -1) is (1, -2) in its own space.
  Click({3, -1});
  ASSERT_EQ(tool->quadCount(), 1);
  ASSERT_EQ(mesh().vertexCount(), 8);
  // Corners at (±1, ±1) around the pointer, in the object's own space, one unit in front.
  const Vec3 corners[] = {{0, -3, 1}, {0, -1, 1}, {2, -1, 1}, {2, -3, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh().vertices[4 + i].x, corners[i].x, 1e-3) << i;
    EXPECT_NEAR(mesh().vertices[4 + i].y, corners[i].y, 1e-3) << i;
    EXPECT_NEAR(mesh().vertices[4 + i].z, corners[i].z, 1e-3) << i;
  }
  ASSERT_EQ(mesh().uv.size(), 8u);
  EXPECT_EQ(mesh().uv[6], (Vec2{1, 1}));
  // The rectangle's pattern 0, 1, 2, 0, 2, 3 again, shifted by its four vertices.
  EXPECT_EQ(std::vector<int>(mesh().triangles.begin() + 6, mesh().triangles.end()), (std::vector<int>{4, 5, 6, 4, 6, 7}));
  EXPECT_TRUE(mesh().Valid());
  // The rectangle spans y from 0 to 2 and the square from -3 to -1, which makes 5 together.
  EXPECT_NEAR(mesh().bounds().size().y, 5, 1e-3) << "the bounds take the new square in";

  // A held button is one click; a second press is another square.
  rig.input->InjectMouseButton(0, true);
  rig.Frames(10);
  rig.input->InjectMouseButton(0, false);
  rig.Frame();
  EXPECT_EQ(tool->quadCount(), 2);
  Click({-4, 2});
  EXPECT_EQ(tool->quadCount(), 3);
  EXPECT_EQ(mesh().vertexCount(), 16);
}

TEST_F(MeshParticleSystemTest, StopsAtFifteenThousandSquares) {
  // Stops one short of the limit, so that the first click takes the last place and both ways of
  // adding are then refused.
  for (int i = 0; i < game::MeshParticleSystem::kMaxQuads - 1; ++i) tool->AddQuad({float(i % 10), 0, 1});
  Click({1, 1});
  EXPECT_EQ(tool->quadCount(), game::MeshParticleSystem::kMaxQuads);
  Click({1, 1});
  tool->AddQuad({0, 0, 1});
  EXPECT_EQ(tool->quadCount(), game::MeshParticleSystem::kMaxQuads);
  EXPECT_EQ(mesh().vertexCount(), 4 + 4 * game::MeshParticleSystem::kMaxQuads);
  EXPECT_EQ(mesh().triangles.size(), 6u + 6u * game::MeshParticleSystem::kMaxQuads);
  EXPECT_TRUE(mesh().Valid());
}

}  // namespace
