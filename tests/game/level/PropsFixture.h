// A headless scene for hazards and breakable props: the dolls' fixture (real content, sound,
// spawn and game managers, a floor on demand) plus an impacts channel and a spawn container,
// with synthetic collisions for the contact rules.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "tests/game/ragdoll/RagdollFixture.h"

namespace propstest {

class PropsTest : public ragdolltest::RagdollTest {
 protected:
  void SetUp() override {
    RagdollTest::SetUp();
    for (const std::string& e : content_->errors()) {
      for (const char* mine : {"props/", "hazards/", "food/"}) ASSERT_EQ(e.find(mine), std::string::npos) << e;
    }
    sound->impactsAudioSource = scene.CreateObject("Impacts", &sound->transform())->AddComponent<engine::AudioSource>();
    container = scene.CreateObject("Spawned");
    spawn->spawnedContainer = container;
  }

  engine::GameObject* Make(const char* id, engine::Vec3 at = {}) {
    return content_->templates().InstantiateAt(id, container ? &container->transform() : nullptr, at);
  }
  template <class T>
  T* Make(const char* id, engine::Vec3 at = {}) {
    engine::GameObject* o = Make(id, at);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // A collision from `other` with one contact per impulse, at `point` pushing along `normal`.
  static engine::Collision2D Hit(engine::GameObject& other, std::vector<float> impulses,
                                 engine::Vec2 point = {0.5f, 0.5f}, engine::Vec2 normal = {0, 1}) {
    engine::Collision2D c;
    c.gameObject = &other;
    for (float i : impulses) {
      engine::ContactPoint2D p;
      p.point = point;
      p.normal = normal;
      p.normalImpulse = i;
      c.contacts.push_back(p);
    }
    return c;
  }

  // The live objects directly under the spawn container with that name.
  int Spawned(const std::string& name) const { return ChildCount(*container, name); }
  std::vector<engine::GameObject*> SpawnedNamed(const std::string& name) const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : container->transform().children()) {
      if (t->gameObject().name() == name && !t->gameObject().IsDestroyQueued()) out.push_back(&t->gameObject());
    }
    return out;
  }

  engine::GameObject* container = nullptr;
};

}  // namespace propstest
