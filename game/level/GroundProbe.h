// A ground sensor: a ray from the probe tells whether ground lies within reach, and an event
// goes out each time that changes. The reach compares the squared distance to the hit with
// `maxDistance`, and the first frame's test casts from the origin: a probe starting away
// from the origin may report its true state, with an event, only on its second frame.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"

namespace game {

class GroundProbe : public engine::Component {
 public:
  engine::Event<GroundProbe*> OnGrounded;
  engine::Event<GroundProbe*> OnOffGround;
  engine::LayerMask groundLayer;
  float distance = 10;  // ray length
  float maxDistance = 1;
  engine::Handle<engine::GameObject> target;
  bool isGrounded = false;
  engine::Vec2 origin;
  engine::Vec2 direction{0, -1};

  static void DeclareFields(engine::Fields<GroundProbe>& f);

  // The squared distance from `origin` to the ground along `direction`; infinity without a hit.
  float DistanceToGround();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Test() { return DistanceToGround() <= maxDistance; }
};

}  // namespace game
