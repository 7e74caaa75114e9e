// Serialisable fields, declared once per type.
//
//   class Blades : public SpawnableObject {
//    public:
//     float speed = 90;                  // the initialiser is the default
//     Handle<GameObject> saw;            // an object inside the same template, by path
//     TemplateRef debris;                // another template, by id
//     static void DeclareFields(Fields<Blades>& f) {
//       f.Inherit<SpawnableObject>();
//       f.Add("speed", &Blades::speed).Add("saw", &Blades::saw).Add("debris", &Blades::debris);
//     }
//   };
//   REGISTER_COMPONENT(Blades)           // in the .cpp: name, factory and fields
//
// The same declaration drives loading from JSON and validation of content. Records (level
// definitions, item definitions...) declare fields the same way and register with
// REGISTER_RECORD.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class ReadContext;
struct ComponentDescription;
struct NodeDescription;

// How one field is read; specialise FieldCodec<T> (in the header that defines T) to add a type:
//   template <> struct FieldCodec<MyType> {
//     static const char* TypeName() { return "my type"; }
//     static bool Read(const nlohmann::json& j, MyType& out, ReadContext& ctx);
//   };
// Read returns false after reporting the problem with ctx.Error(...).
template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
  std::string name;
  std::string typeName;
  // Content must give it a value (not null, not ""): a template that leaves it out is wrong.
  bool required = false;
  std::function<bool(void* object, const nlohmann::json& value, ReadContext& ctx)> read;
  // What is wrong with the field once its object is read, whether or not content gave it;
  // "" when nothing is. Templates report it as a content error. Empty for most fields.
  std::function<std::string(const void* object, const ReadContext& ctx)> check;
  // What is wrong with the field as the template describes it, for what only the template's
  // tree can tell (where the objects it names are): given the component's description and the
  // template's root node; "" when nothing is. Empty for most fields.
  std::function<std::string(const ComponentDescription& component, const NodeDescription& root)> templateCheck;
};

template <class Owner>
class Fields {
 public:
  template <class T, class Base>
  Fields& Add(const char* name, T Base::*member) {
    static_assert(std::is_base_of_v<Base, Owner>, "field must belong to the type or a base");
    FieldInfo info;
    info.name = name;
    info.typeName = FieldCodec<T>::TypeName();
    info.read = [member](void* object, const nlohmann::json& value, ReadContext& ctx) {
      Owner* o = static_cast<Owner*>(object);
      return FieldCodec<T>::Read(value, static_cast<Base*>(o)->*member, ctx);
    };
    list_.push_back(std::move(info));
    return *this;
  }

  // Marks the field added last as one every template must set.
  Fields& Required() {
    if (!list_.empty()) list_.back().required = true;
    return *this;
  }

  // Adds a check to the field added last (FieldInfo::check), for values content must give:
  //   f.Add("recipies", &ConservMaker::recipies).Check([](const ConservMaker& m, const ReadContext&) {
  //     return m.recipies.empty() ? "needs at least one recipe" : "";
  //   });
  Fields& Check(std::function<std::string(const Owner& o, const ReadContext& ctx)> problem) {
    if (list_.empty()) return *this;
    list_.back().check = [problem = std::move(problem)](const void* object, const ReadContext& ctx) {
      return problem(*static_cast<const Owner*>(object), ctx);
    };
    return *this;
  }

  // Adds a check of the template around the field added last (FieldInfo::templateCheck).
  Fields& CheckInTemplate(
      std::function<std::string(const ComponentDescription& component, const NodeDescription& root)> problem) {
    if (!list_.empty()) list_.back().templateCheck = std::move(problem);
    return *this;
  }

  // Takes over the fields a base type declares.
  template <class Base>
  Fields& Inherit() {
    static_assert(std::is_base_of_v<Base, Owner>, "can only inherit from a base");
    Fields<Base> base;
    Base::DeclareFields(base);
    for (auto& f : base.list()) {
      FieldInfo info = f;
      auto read = f.read;
      info.read = [read](void* object, const nlohmann::json& value, ReadContext& ctx) {
        return read(static_cast<Base*>(static_cast<Owner*>(object)), value, ctx);
      };
      if (auto check = f.check) {
        info.check = [check](const void* object, const ReadContext& ctx) {
          return check(static_cast<const Base*>(static_cast<const Owner*>(object)), ctx);
        };
      }
      list_.push_back(std::move(info));
    }
    return *this;
  }

  const std::vector<FieldInfo>& list() const { return list_; }
  std::vector<FieldInfo> Take() { return std::move(list_); }

 private:
  std::vector<FieldInfo> list_;
};

}  // namespace engine
