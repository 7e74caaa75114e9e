// A wound or pie decal on a body part, pooled by the part: hidden while free, shown once used.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BodyDemage : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> sr;

  static void DeclareFields(engine::Fields<BodyDemage>& f) { f.Add("sr", &BodyDemage::sr); }

  void SetSortingOrder(int sorting);
  void EnableDemage() { gameObject().SetActive(true); }
  // How far behind the hit point the decal sits: 0 to 0.02.
  float GetRadius() const;
  bool IsAvailable() const { return !gameObject().activeSelf(); }

 protected:
  void Awake() override { gameObject().SetActive(false); }
};

}  // namespace game
