/*
 * Keeps one shared material per name, picks its drawing rule from that name, and looks up the
 * values set on a material.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Material> Material::Named(const std::string& name) {
  static std::unordered_map<std::string, std::shared_ptr<Material>> shared;
  auto it = shared.find(name);
  if (it != shared.end()) return it->second;
  MaterialRule rule = MaterialRule::Default;
  if (name == "Additive") rule = MaterialRule::Additive;
  else if (name == "BloodSplat" || name == "Reveal") rule = MaterialRule::Reveal;
  else if (name == "Scroll" || name == "ConveyorBelt") rule = MaterialRule::Scroll;
  else if (name != "Sprite" && name != "Default") {
    Log::Write(LogLevel::Warning, "Unknown material \"" + name + "\", drawing it as a plain sprite");
  }
  auto m = std::make_shared<Material>(name, rule);
  // Unknown names are stored too, so each warns only once. A value set on the returned material
  // reaches everyone who holds it.
  shared[name] = m;
  return m;
}

float Material::GetFloat(const std::string& key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

// A vector that was never set reads as all zeros.
Float4 Material::GetVector(const std::string& key) const {
  auto it = vectors_.find(key);
  return it == vectors_.end() ? Float4{} : it->second;
}

}  // namespace engine
