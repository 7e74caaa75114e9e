// The real game (its content and main scene) headless, drawn offscreen, driven by injected
// mouse input as a player would: for tests of whole screens and their flow.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSession.h"
#include "game/input/CameraManager.h"
#include "game/ui/HudPanel.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/MainMenuPanel.h"
#include "game/ui/SelectionInfo.h"
#include "game/ui/UIManager.h"

namespace uitest {

class RealGame {
 public:
  explicit RealGame(int width = 1280, int height = 720, const std::string& dataName = "real_game")
      : dir_(std::filesystem::temp_directory_path() / (dataName + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::SetDataFolderForTests(dir_.string());
    engine::SetNetworkReachableForTests(false);
    renderer_ = engine::SdlRenderer::Offscreen(width, height);
    session_ = std::make_unique<game::GameSession>();
    session_->AddHeadlessSystems(renderer_.get());
    // Frames are drawn only for the pictures kept; the interface lays out for the same size.
    session_->loop().SetRenderingEnabled(false);
    session_->ui()->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    started_ = session_->Start();
  }
  ~RealGame() {
    session_.reset();
    engine::SetNetworkReachableForTests(std::nullopt);
    engine::SetDataFolderForTests("");
    std::filesystem::remove_all(dir_);
  }

  bool started() const { return started_; }
  game::GameSession& session() { return *session_; }
  engine::Scene& scene() { return session_->scene(); }
  game::UIManager& ui() { return *game::UIManager::Instance(); }

  void Frames(int n) { session_->loop().RunFrames(n); }
  void Seconds(float s) { session_->loop().RunSeconds(s); }

  template <class T>
  T& Panel() {
    T* p = ui().GetPanel<T>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // An object below a panel, by path from the panel's own object.
  template <class T>
  engine::GameObject* In(const std::string& path) {
    engine::Transform* t = Panel<T>().transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->gameObject() : nullptr;
  }

  engine::Vec2 CentreOf(engine::GameObject* o) {
    auto* rt = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return {};
    engine::ui::Quad q = engine::ui::ScreenQuad(*rt);
    return (q.p[0] + q.p[2]) * 0.5f;
  }
  // A mouse click where the element is drawn, over frames as a real mouse gives it.
  void Click(engine::GameObject* o) { ClickAt(CentreOf(o)); }
  void ClickAt(engine::Vec2 p) {
    engine::InputSystem* in = session_->input();
    in->InjectMouseMove(p);
    Frames(1);
    in->InjectMouseButton(0, true);
    Frames(1);
    in->InjectMouseButton(0, false);
    Frames(1);
  }
  void Press(engine::GameObject* o) {
    session_->input()->InjectMouseMove(CentreOf(o));
    Frames(1);
    session_->input()->InjectMouseButton(0, true);
    Frames(1);
  }
  void Release() {
    session_->input()->InjectMouseButton(0, false);
    Frames(1);
  }
  // From the start, through the main menu's play button and the level list, into the first
  // level, waiting as a player would for each screen.
  void OpenFirstLevel() {
    Frames(2);
    Seconds(0.5f);
    Click(In<game::MainMenuPanel>("Buttons/StartButton"));
    Seconds(0.8f);
    engine::Transform* levels = In<game::LevelSelectPanel>("List/Viewport/Content")->transform().GetChild(0);
    Click(&levels->gameObject());
    Seconds(2.0f);
  }

  // Where a world point shows on the screen, through the game's camera.
  static engine::Vec2 ScreenOf(engine::Vec2 world) {
    return game::CameraManager::Instance()->GetCam()->WorldToScreen2D(world);
  }
  static engine::Vec2 ScreenOf(engine::Vec3 world) { return ScreenOf(engine::Vec2(world.x, world.y)); }

  // The controls of what is selected in a level.
  game::SelectionInfo* Selection() { return In<game::HudPanel>("Selection")->GetComponent<game::SelectionInfo>(); }

  // Draws the frame and keeps it as screens/<name>.png in the test folder, for people to look
  // at; returns the picture.
  const engine::Image& Shot(const std::string& name) {
    session_->render()->DrawFrame(scene());
    EXPECT_TRUE(renderer_->ReadPixels(frame_));
    std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "screens";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(frame_.SavePng((out / (name + ".png")).string()));
    return frame_;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<game::GameSession> session_;
  engine::Image frame_;
  bool started_ = false;
};

}  // namespace uitest
