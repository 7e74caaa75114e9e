/*
 * Enabling the component points each collider on its object at it, and disabling undoes that.
 */
#include "engine/physics/SurfaceEffector2D.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void SurfaceEffector2D::DeclareFields(Fields<SurfaceEffector2D>& f) { f.Add("speed", &SurfaceEffector2D::speed); }

void SurfaceEffector2D::OnEnable() { Claim(true); }
void SurfaceEffector2D::OnDisable() { Claim(false); }

void SurfaceEffector2D::Claim(bool on) {
  for (Collider2D* c : gameObject().GetComponents<Collider2D>()) {
    // Release clears only links still held by this effector, so one claimed since by another stays
    // with it.
    if (on) c->effector_ = this;
    else if (c->effector_.Get() == this) c->effector_ = nullptr;
  }
}

}  // namespace engine

REGISTER_COMPONENT(engine::SurfaceEffector2D)
