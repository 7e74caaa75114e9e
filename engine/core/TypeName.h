// Plain (unqualified) type names, as the host shows them: "SoundManager", not "game::SoundManager".
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

std::string PlainTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = PlainTypeName(typeid(T));
  return name;
}

}  // namespace engine
