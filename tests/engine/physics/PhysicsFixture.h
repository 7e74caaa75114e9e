// A small physics scene for tests: the real Box2D world stepped by the real frame loop, one
// physics step per frame, with builders for the usual bodies and a component that records
// every physics call it receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace enginetest {

// Counts calls and keeps what it was given, so a test can step the scene and then read the totals.
// The two hooks let a test act from inside a call, while the engine is still delivering it.
class PhysicsProbe : public engine::Component {
 public:
  int enters = 0, stays = 0, exits = 0;
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  int breaks = 0;
  int mouseDowns = 0, mouseDrags = 0, mouseUps = 0;
  // Copies of the collisions, in the order the calls came.
  std::vector<engine::Collision2D> entered;
  // The answer given by WantsStayCalls; a test clears it to turn stay calls down.
  bool wantsStays = true;
  // The hooks may be left empty; they are tested before being called.
  std::function<void(const engine::Collision2D&)> onEnter;
  std::function<void(engine::Joint2D&)> onBreak;

  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    ++enters;
    entered.push_back(c);
    // The hook runs last, so it already sees the raised count and the stored collision.
    if (onEnter) onEnter(c);
  }
  bool WantsStayCalls() const override { return wantsStays; }
  void OnCollisionStay2D(const engine::Collision2D&) override { ++stays; }
  void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; }
  void OnTriggerEnter2D(engine::Collider2D&) override { ++triggerEnters; }
  void OnTriggerStay2D(engine::Collider2D&) override { ++triggerStays; }
  void OnTriggerExit2D(engine::Collider2D&) override { ++triggerExits; }
  void OnJointBreak2D(engine::Joint2D& j) override {
    ++breaks;
    if (onBreak) onBreak(j);
  }
  void OnMouseDown() override { ++mouseDowns; }
  void OnMouseDrag() override { ++mouseDrags; }
  void OnMouseUp() override { ++mouseUps; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Frame length in seconds. It matches one physics step, so n frames advance the simulation by n
  // steps and 50 frames make one second.
  static constexpr float kStep = 0.02f;

  // The order of these three members matters: physics and loop are both made from scene, so it
  // must be built first, and it is destroyed after the loop.
  engine::Scene scene;
  engine::Physics2D& physics = engine::Physics2D::Of(scene);
  engine::GameLoop loop{scene};

  void Steps(int n) { loop.RunFrames(n, kStep); }

  // The object gets its parent first and its position after that.
  engine::GameObject* Object(const std::string& name, engine::Vec2 at, engine::Transform* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetPosition(engine::Vec3(at));
    return o;
  }
  engine::Rigidbody2D* Body(engine::GameObject* o, engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  // A static slab whose top face is at y = 0.
  engine::GameObject* Ground(float width = 40) {
    // The centre is at -0.5 and half the height is 0.5, which puts the top at 0. There is no body,
    // just a collider.
    engine::GameObject* g = Object("Ground", {0, -0.5f});
    g->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
    return g;
  }
  engine::GameObject* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size = {1, 1},
                          bool dynamic = true) {
    engine::GameObject* o = Object(name, at);
    // Without a body the object is a collider alone, like the ground, and GetComponent for a
    // Rigidbody2D finds none.
    if (dynamic) Body(o);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
  }
  engine::GameObject* Ball(const std::string& name, engine::Vec2 at, float radius = 0.5f, bool dynamic = true) {
    engine::GameObject* o = Object(name, at);
    if (dynamic) Body(o);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return o;
  }
  // Drops z, since the tests compare places in the plane.
  static engine::Vec2 Pos(engine::GameObject* o) { return engine::Vec2(o->transform().position()); }
};

}  // namespace enginetest
