// Sprites in content fields are written by library id: "sprite": "props/crate".
#pragma once

#include <memory>

#include "engine/content/Codecs.h"
#include "engine/render/Sprite.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static std::string TypeName() { return "sprite"; }
  // Null for none; an id the library cannot make is an error.
  static bool Read(const nlohmann::json& j, std::shared_ptr<Sprite>& out, ReadContext& ctx);
};

}  // namespace engine
