/*
 * Registers the picker component and binds its pull strength and two handles to the field names
 * used in content.
 */
#include "game/input/RigidBodyPicker.h"

#include "engine/content/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(RigidBodyPicker)

void RigidBodyPicker::DeclareFields(engine::Fields<RigidBodyPicker>& f) {
  f.Add("force", &RigidBodyPicker::force)
      .Add("pickerRb", &RigidBodyPicker::pickerRb)
      .Add("pickerPin", &RigidBodyPicker::pickerPin);
}

}  // namespace game
