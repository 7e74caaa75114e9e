// The scene camera: orthographic, looking down -z at the 2D world. Screen points are pixels of
// the drawable area with the origin at the bottom left and y up, as the input layer reports
// them; a screen point's z is its distance in front of the camera.
#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Palette.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view's height in world units
  Color backgroundColor = palette::kBackdrop;

  // The camera tagged "MainCamera", else the first active one; nullptr when there is none.
  static Camera* main(const Scene& scene);
  // The same choice among `cameras`, given in the scene's order.
  static Camera* MainOf(const std::vector<Camera*>& cameras);

  // The drawable size: the scene's renderer's when it has one, else the size given here.
  ScreenSize pixelSize() const;
  void SetPixelSize(ScreenSize size) { fallbackSize_ = size; }
  int pixelWidth() const { return pixelSize().width; }
  int pixelHeight() const { return pixelSize().height; }
  float aspect() const;            // width over height
  float pixelsPerUnit() const;     // screen pixels per world unit

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec2 WorldToScreen2D(Vec2 world) const;
  // The world box the camera shows.
  Bounds viewBounds() const;

  static void DeclareFields(Fields<Camera>& f);

 private:
  ScreenSize fallbackSize_{1280, 720};
};

}  // namespace engine
