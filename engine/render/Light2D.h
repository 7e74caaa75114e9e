// A 2D point light, drawn after the world's sprites as an additive glow that fades from the
// inner to the outer radius.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class IRenderer;
struct RenderContext;

class Light2D : public Component {
 public:
  Color color{1, 0.85f, 0.6f, 1};
  float intensity = 1;
  float pointLightInnerRadius = 0;
  float pointLightOuterRadius = 3;  // world units

  // How much the light adds at its centre, 0..1: bright lights saturate instead of washing out.
  float brightness() const;
  void Draw(const RenderContext& ctx) const;

  static void DeclareFields(Fields<Light2D>& f);
};

}  // namespace engine
