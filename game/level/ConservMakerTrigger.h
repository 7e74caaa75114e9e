// The magic box's opening: tells the box what falls in.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ConservMakerTrigger : public engine::Component {
 public:
  engine::Event<engine::Collider2D*> OnTrigger;

  static void DeclareFields(engine::Fields<ConservMakerTrigger>&) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    if (OnTrigger.HasSubscribers()) OnTrigger.Raise(&other);
  }
};

}  // namespace game
