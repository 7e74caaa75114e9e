// A damage number that rises and fades, then goes.
#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Text;
}

namespace game {

class DemagePopup : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;
  float speed = 100;  // interface units a second, upwards
  float lifeTime = 2;
  float fadeOutSpeed = 3;  // alpha a second
  float lifeTimer = 0;
  engine::Color color;
  static void DeclareFields(engine::Fields<DemagePopup>& f);

  void SetDemage(int demage);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
