/*
 * Moves a damage number upwards each frame, holds it at full strength for its lifetime, then
 * lowers its alpha and destroys the object at zero. It goes on rising while it fades.
 */
#include "game/ui/DemagePopup.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

REGISTER_COMPONENT(DemagePopup)

void DemagePopup::DeclareFields(engine::Fields<DemagePopup>& f) {
  f.Add("text", &DemagePopup::text)
      .Add("speed", &DemagePopup::speed)
      .Add("lifeTime", &DemagePopup::lifeTime)
      .Add("fadeOutSpeed", &DemagePopup::fadeOutSpeed);
}

void DemagePopup::Awake() {
  if (auto* t = text.Get()) color = t->color;
  lifeTimer = lifeTime;
}

void DemagePopup::SetDemage(int demage) {
  if (auto* t = text.Get()) t->SetFormatted("{0}", demage);
}

void DemagePopup::Update() {
  const float dt = time().deltaTime;
  transform().Translate({0, speed * dt, 0}, true);
  lifeTimer -= dt;
  if (lifeTimer > 0) return;
  // From an alpha of 1 at 3 a second the fade takes about a third of a second.
  color.a -= fadeOutSpeed * dt;
  if (auto* t = text.Get()) t->color = color;
  if (color.a <= 0) engine::Destroy(&gameObject());
}

}  // namespace game
