// A headless scene with physics and the level pieces' test content.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/content/ContentDatabase.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace game::testing {

class LevelTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message is built only when loading fails, so front() is not called on an empty error
    // list.
    ASSERT_TRUE(content_.LoadDirectory(RAGDOLL_TEST_DATA "/level")) << content_.errors().front();
    scene_.emplace();
    engine::Physics2D::Of(*scene_);
    loop_.emplace(*scene_);
  }
  void TearDown() override {
    // The loop was built on a reference to the scene, so it has to go before the scene does.
    loop_.reset();
    scene_.reset();
  }

  engine::GameObject* Make(const char* id, engine::Vec3 at = {}, engine::Transform* parent = nullptr) {
    engine::GameObject* o = content_.templates().Instantiate(id, *scene_, parent);
    // The object is moved after it has been built. When nothing could be built, null is passed on
    // to the test.
    if (o) o->transform().SetPosition(at);
    return o;
  }
  void Frames(int n) { loop_->RunFrames(n); }

  engine::ContentDatabase content_;
  std::optional<engine::Scene> scene_;
  std::optional<engine::GameLoop> loop_;
};

}  // namespace game::testing
