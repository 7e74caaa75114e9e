// A fan that turns slowly; it blows nothing.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"

namespace game {

class Ventilator : public engine::Component {
 public:
  engine::Handle<engine::GameObject> fan;
  float rotationSpeed = -5;  // degrees per second

  static void DeclareFields(engine::Fields<Ventilator>& f) {
    f.Add("fan", &Ventilator::fan).Add("rotationSpeed", &Ventilator::rotationSpeed);
  }

 protected:
  void Update() override;
};

}  // namespace game
