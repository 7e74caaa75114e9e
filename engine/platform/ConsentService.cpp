/*
 * Turns a consent status into its name; a value outside the enum falls past the switch to
 * "Unknown".
 */
#include "engine/platform/ConsentService.h"

namespace engine {

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

}  // namespace engine
