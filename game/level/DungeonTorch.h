// A torch whose light flickers around the brightness it was authored with.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/core/Component.h"
#include "engine/render/Light2D.h"

namespace game {

class DungeonTorch : public engine::Component {
 public:
  engine::Handle<engine::Light2D> spotLight;
  float minIntensity = 5;
  float maxIntensity = 10;
  // Both the seconds between flickers and the rate the noise is sampled at.
  float flickerSpeed = 1;
  float baseIntensity = 0;

  DungeonTorch();

  static void DeclareFields(engine::Fields<DungeonTorch>& f) {
    f.Add("spotLight", &DungeonTorch::spotLight)
        .Add("minIntensity", &DungeonTorch::minIntensity)
        .Add("maxIntensity", &DungeonTorch::maxIntensity)
        .Add("flickerSpeed", &DungeonTorch::flickerSpeed);
  }

  void Flicker();

 protected:
  void Start() override;
};

}  // namespace game
