// A tool, not a test: puts a doll on a floor, runs it through standing, walking, turning,
// jumping, punching, being lifted and dropped, and being hurt, and saves the frames offscreen
// as PNG files for a person to look at.
//
//   ragdoll_tests --gtest_also_run_disabled_tests --gtest_filter='RagdollTool.*'
//
// Frames go to the folder named by RAGDOLL_FRAMES, or /tmp/ragdoll_frames; every tenth frame
// is kept, or every n-th with RAGDOLL_FRAMES_EVERY=n. `montage /tmp/ragdoll_frames/*.png -tile 8x -geometry +2+2 sheet.png` makes one
// picture of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace ragdolltest {
namespace {

namespace fs = std::filesystem;

// Plays short scripted scenes with one doll on a floor and saves a picture of every few frames.
// SetUp builds the offscreen renderer, camera, floor and an emptied output folder; each test then
// gives the doll an order and calls Run to let it play out under a caption. Run steps the loop at
// 60 frames a second and calls Save, which draws and writes the picture. The frame count carries
// on from one Run to the next, so the pictures of a test sort in order.
class RagdollTool : public RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    renderer_ = engine::SdlRenderer::Offscreen(640, 360);
    ASSERT_NE(renderer_, nullptr);
    render_ = scene.AddSystem(std::make_unique<engine::RenderSystem>(renderer_.get()));
    // The overlay reads label_ at each draw, so a caption set by Run shows from its next saved
    // frame.
    render_->AddOverlay(0, [this](engine::IRenderer& out) {
      engine::Text::Draw(out, label_, {12, 330}, 18, engine::palette::kText, engine::TextAlign::Left, true);
    });
    engine::GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1.2f, -10});
    camera_ = cam->AddComponent<engine::Camera>();
    // Half the view's height in world units: with the camera at y = 1.2 the picture spans y = -0.4
    // to 2.8.
    camera_->orthographicSize = 1.6f;
    camera_->backgroundColor = engine::palette::kBackdrop;
    AddFloor();
    engine::ShapeDesc d;
    d.size = {40, 1};
    d.fill = engine::palette::kGroundTop;
    d.gradient = engine::palette::kGround;
    d.pixelsPerUnit = 40;
    auto* floorSprite = scene.CreateObject("FloorSprite")->AddComponent<engine::SpriteRenderer>();
    floorSprite->sprite = engine::RasterizeShape(d);
    floorSprite->transform().SetPosition({0, -0.5f, 0});
    const char* dir = std::getenv("RAGDOLL_FRAMES");
    out_ = dir ? dir : "/tmp/ragdoll_frames";
    // atoi gives 0 for text that is no number; the floor of 1 keeps the modulo in Run from
    // dividing by zero.
    if (const char* every = std::getenv("RAGDOLL_FRAMES_EVERY")) every_ = std::max(1, std::atoi(every));
    // Runs before each test, so the folder ends up holding only the last test's pictures.
    fs::remove_all(out_);
    fs::create_directories(out_);
  }

  // Runs `seconds` of frames, following the doll with the camera and keeping every tenth.
  void Run(const std::string& label, float seconds, game::Ragdoll2D* r) {
    label_ = label;
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      loop.RunFrame(1.0f / 60.0f);
      // Only x follows the torso, so a jump shows as movement up the picture. Without a torso the
      // camera stays where it was.
      if (r && r->torso) {
        engine::Vec3 p = r->torso->transform().position();
        camera_->transform().SetPosition({p.x, 1.2f, -10});
      }
      // The count rises before Save reads it: at a step of 10, frames 0, 10 and 20 see 1, 11 and
      // 21 and become 0000, 0001 and 0002. At a step of 1 the names begin at 0001.
      if (frame_++ % every_ == 0) Save();
    }
  }
  void Save() {
    engine::Image image;
    render_->DrawFrame(scene);
    // A failed read leaves a gap in the numbers, since the name comes from the frame count.
    if (!renderer_->ReadPixels(image)) return;
    char name[64];
    std::snprintf(name, sizeof name, "%04d.png", frame_ / every_);
    image.SavePng((fs::path(out_) / name).string());
  }

  std::unique_ptr<engine::SdlRenderer> renderer_;
  engine::RenderSystem* render_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::string out_;
  std::string label_;
  int frame_ = 0;
  int every_ = 10;
};

TEST_F(RagdollTool, DISABLED_Walk) {
  // Save draws the kept frames itself, so the loop need not draw the ones between.
  loop.SetRenderingEnabled(false);
  game::Ragdoll2D* r = Spawn();
  ASSERT_NE(r, nullptr);
  Run("stand", 0.5f, r);
  r->Walk({1, 0});
  Run("walk right", 2.5f, r);
  r->Walk({0, 0});
  Run("stop", 1, r);
}

TEST_F(RagdollTool, DISABLED_Turn) {
  loop.SetRenderingEnabled(false);
  game::Ragdoll2D* r = Spawn();
  ASSERT_NE(r, nullptr);
  Run("stand", 0.5f, r);
  r->Walk({1, 0});
  Run("walk right", 4, r);
  r->Walk({-1, 0});
  Run("walk left", 3, r);
}

TEST_F(RagdollTool, DISABLED_Jumps) {
  loop.SetRenderingEnabled(false);
  game::Ragdoll2D* r = Spawn();
  ASSERT_NE(r, nullptr);
  Run("stand", 0.5f, r);
  r->Jump();
  Run("jump", 1.5f, r);
  r->Walk({1, 0});
  Run("walk", 1.8f, r);
  // No Walk({0, 0}) comes first, so the walking order still stands during this jump.
  r->Jump();
  Run("jump while walking", 1.5f, r);
}

TEST_F(RagdollTool, DISABLED_LifeOfADoll) {
  loop.SetRenderingEnabled(false);
  game::Ragdoll2D* r = Spawn();
  ASSERT_NE(r, nullptr);
  Run("stand", 1.5f, r);
  r->Walk({1, 0});
  Run("walk right", 3, r);
  r->Walk({-1, 0});
  Run("walk left", 3, r);
  r->Walk({0, 0});
  Run("stop", 1, r);
  r->Jump();
  Run("jump", 1.5f, r);
  r->Fist();
  Run("punch", 0.5f, r);
  r->Flip();
  r->Fist();
  Run("turn and punch", 1, r);
  r->Walk({1, 0});
  Run("walk", 1, r);
  r->Jump();
  Run("jump while walking", 1.5f, r);
  r->leftArm->TakeImpactDemage(r->leftArm->transform().position(), {1, 0, 0}, 500, &r->gameObject());
  Run("arm blown off", 1.5f, r);
  r->isBalanced = false;
  Run("limp", 2, r);
  // Moves the game clock on a second without stepping a frame, so the Jump below comes at a later
  // time than the last limp frame.
  scene.time.time += 1;
  r->Jump();
  Run("get up", 2, r);
  r->head->TakeImpactDemage(r->head->transform().position(), {0, 1, 0}, 500, &r->gameObject());
  Run("head lost", 3, r);
  std::printf("frames in %s\n", out_.c_str());
}

}  // namespace
}  // namespace ragdolltest
