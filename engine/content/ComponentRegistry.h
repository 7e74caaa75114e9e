// Component types content can name: "type": "Blades" in a template finds the factory and the
// field list here.
//
//   REGISTER_COMPONENT(Blades)   // in Blades.cpp, at namespace scope
//
// The registration is a static object; the engine and game libraries are linked whole so
// that registrations in files nobody calls into are kept.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // The component as the object its fields are declared on (not always the same address as
  // the Component base when the type has other bases).
  void* (*self)(Component*) = nullptr;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view field) const { return engine::FindField(fields, field); }
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // A second type of the same name is refused and remembered as a problem.
  void Register(ComponentType type);
  const ComponentType* Find(std::string_view name) const;
  // A new, detached component; nullptr for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;
  // Registration mistakes (duplicate names), for the content check to report.
  const std::vector<std::string>& problems() const { return problems_; }

  template <class T>
  static ComponentType Describe() {
    ComponentType type;
    type.name = TypeName<T>();
    type.create = [] {
      auto c = std::make_unique<T>();
      Component::MarkFrameCalls(*c);
      return std::unique_ptr<Component>(std::move(c));
    };
    type.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (DeclaresFields<T>) {
      Fields<T> f;
      T::DeclareFields(f);
      type.fields = f.Take();
    } else {
      // A DeclareFields found only on a base would silently drop the base's fields.
      static_assert(!requires { &T::DeclareFields; },
                    "declare static void DeclareFields(Fields<T>&) calling f.Inherit<Base>()");
    }
    return type;
  }

 private:
  std::map<std::string, ComponentType, std::less<>> types_;
  std::vector<std::string> problems_;
};

template <class T>
struct ComponentRegistration {
  static_assert(std::is_base_of_v<Component, T>, "only components register with REGISTER_COMPONENT");
  ComponentRegistration() { ComponentRegistry::Instance().Register(ComponentRegistry::Describe<T>()); }
};

}  // namespace engine

#define RAGDOLL_CONTENT_CONCAT2(a, b) a##b
#define RAGDOLL_CONTENT_CONCAT(a, b) RAGDOLL_CONTENT_CONCAT2(a, b)
#define REGISTER_COMPONENT(Type)                                               \
  [[maybe_unused]] static const ::engine::ComponentRegistration<Type> RAGDOLL_CONTENT_CONCAT( \
      componentRegistration_, __LINE__){};
