// A field naming another object template by id ("dolls/ragdoll": its path below content/
// without ".json").
#pragma once

#include <optional>
#include <string>

#include "engine/content/Codecs.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

struct TemplateRef {
  std::string id;

  bool empty() const { return id.empty(); }
  explicit operator bool() const { return !id.empty(); }
  bool operator==(const TemplateRef&) const = default;

  // An instance from the current content database's templates (TemplateLibrary::Instantiate);
  // nullptr, logged, when the id is empty or unknown or no content is loaded.
  GameObject* Instantiate(Transform* parent) const;
  GameObject* InstantiateAt(Transform* parent, Vec3 position, std::optional<Vec3> eulerAngles = std::nullopt,
                            std::optional<Vec3> localScale = std::nullopt) const;
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string TypeName() { return "template id"; }
  static bool Read(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx) {
    return ReadAssetId(j, out.id, ctx, "template");
  }
};

}  // namespace engine
