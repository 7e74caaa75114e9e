// A material is a small drawing rule of ours standing where the host would run a shader, plus
// the named values the game sets on it ("_Progress" on blood splats, "_Direction" on belts).
// Renderers share a material until their own copy is asked for, as the host does.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

struct Float4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Float4&) const = default;
};

enum class MaterialRule {
  Default,   // the sprite as it is
  Additive,  // the sprite added onto what is behind it
  Reveal,    // "_Progress" 0..1 uncovers the sprite from its pivot outward, as spilt blood spreads
  Scroll,    // the texture slides along u by "_Direction".x units per second
};

class Material {
 public:
  Material() = default;
  Material(std::string name, MaterialRule rule) : name_(std::move(name)), rule_(rule) {}

  // The shared material of that name: "Sprite", "Additive", "BloodSplat", "Scroll"; unknown
  // names give the default rule (logged).
  static std::shared_ptr<Material> Named(const std::string& name);

  const std::string& name() const { return name_; }
  MaterialRule rule() const { return rule_; }

  void SetFloat(const std::string& key, float v) { floats_[key] = v; }
  float GetFloat(const std::string& key, float fallback = 0) const;
  bool HasFloat(const std::string& key) const { return floats_.count(key) > 0; }
  void SetVector(const std::string& key, Float4 v) { vectors_[key] = v; }
  Float4 GetVector(const std::string& key) const;

 private:
  std::string name_ = "Sprite";
  MaterialRule rule_ = MaterialRule::Default;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, Float4> vectors_;
};

}  // namespace engine
