// Content writes an event's fixed calls as a list: "onClick": [{"target": "../Shop", "method":
// "Open"}], the target being an object path of the same template.
#pragma once

#include "engine/content/Codecs.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class... Args>
struct FieldCodec<ui::UIEvent<Args...>, void> {
  static std::string TypeName() { return "event"; }
  static bool Read(const nlohmann::json& j, ui::UIEvent<Args...>& out, ReadContext& ctx) {
    return FieldCodec<std::vector<ui::PersistentCall>>::Read(j, out.persistentCalls(), ctx);
  }
};

}  // namespace engine
