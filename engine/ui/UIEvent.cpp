/*
 * Calls a named method on each component the target had at the start, and warns if none took it.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::ui {

int CallMethodByName(GameObject& target, const std::string& method, const char* what) {
  int received = 0;
  // A call may add components; only those present now receive it.
  std::vector<Component*> components;
  for (auto& c : target.components()) components.push_back(c.get());
  // Tested before each call, because a called method may destroy the target.
  Handle<GameObject> alive(&target);
  for (Component* c : components) {
    if (!alive) break;
    if (c->SendMessage(method)) ++received;
  }
  if (received == 0) {
    Log::Write(LogLevel::Warning, std::string(what) + " '" + method + "' on '" + target.name() + "' has no receiver");
  }
  return received;
}

}  // namespace engine::ui
