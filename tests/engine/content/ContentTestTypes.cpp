/*
 * Registers the probe types at namespace scope, so that test content can name components under
 * "type" and records under "record" without any setup call.
 */
#include "tests/engine/content/ContentTestTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/RecordRegistry.h"

namespace contenttest {

REGISTER_COMPONENT(CtJoint)
REGISTER_COMPONENT(CtBody)
REGISTER_COMPONENT(CtHead)
REGISTER_COMPONENT(CtMarker)
REGISTER_COMPONENT(CtAimed)
REGISTER_COMPONENT(CtTargeted)
REGISTER_RECORD(CtItem, "CtItem")
REGISTER_RECORD(CtGroup, "CtGroup")
REGISTER_RECORD(CtBadRecord, "CtBadRecord")

}  // namespace contenttest
