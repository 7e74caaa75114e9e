// How each kind of field is written in content JSON:
//   bool, int, float, double, string   as themselves
//   Vec2 [x, y], Vec3 [x, y, z] or [x, y], Color [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"
//   enumerations with EnumNames        a value's name, or its number
//   LayerMask                          a list of layer names, or the mask as a number
//   Layer                              a layer name, or its number
//   AnimationCurve                     a list of keys: [time, value(, in, out)] or {"time": ...}
//   std::vector<T>, std::optional<T>   a list; null for none
//   a struct with DeclareFields        an object of its fields
//   Handle<GameObject>, Handle<T>      the path of an object of the same template ("" is the
//                                      root); for a component, the first T on that object, or
//                                      "path#name" for the component content named so there
// TemplateRef and RecordRef<T> have their codecs in their own headers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/content/ReadContext.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/TypeName.h"

namespace engine {

// "a string", "a number", "an array"... as error messages name what they got.
std::string JsonKind(const nlohmann::json& j);
// Reports "expected <what>, got <kind of j>" and returns false.
bool ExpectedError(ReadContext& ctx, std::string_view what, const nlohmann::json& j);

// The field of `fields` with that name; a later declaration (a type re-declaring its base's
// field) wins.
const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name);
// Reports `name` as no field of `owner`, listing the fields it has.
void UnknownFieldError(const std::vector<FieldInfo>& fields, std::string_view name, std::string_view owner,
                       ReadContext& ctx);
// Reads one field's value at the step `name`; an unknown name is an error naming `owner`.
bool ReadField(const std::vector<FieldInfo>& fields, void* object, std::string_view name,
               const nlohmann::json& value, ReadContext& ctx, std::string_view owner);
// Reads every key of a JSON object as a field of `object`, except the keys in `skip`.
bool ReadFields(const std::vector<FieldInfo>& fields, void* object, const nlohmann::json& j, ReadContext& ctx,
                std::string_view owner, std::initializer_list<std::string_view> skip = {});

// ---- Plain values.

#define RAGDOLL_PLAIN_CODEC(Type, Name)                                     \
  template <>                                                               \
  struct FieldCodec<Type> {                                                 \
    static std::string TypeName() { return Name; }                          \
    static bool Read(const nlohmann::json& j, Type& out, ReadContext& ctx); \
  };
RAGDOLL_PLAIN_CODEC(bool, "boolean")
RAGDOLL_PLAIN_CODEC(int, "integer")
RAGDOLL_PLAIN_CODEC(float, "number")
RAGDOLL_PLAIN_CODEC(double, "number")
RAGDOLL_PLAIN_CODEC(std::string, "string")
RAGDOLL_PLAIN_CODEC(Vec2, "vector2")
RAGDOLL_PLAIN_CODEC(Vec3, "vector3")
RAGDOLL_PLAIN_CODEC(Color, "colour")
RAGDOLL_PLAIN_CODEC(LayerMask, "layer mask")
RAGDOLL_PLAIN_CODEC(Layer, "layer")
RAGDOLL_PLAIN_CODEC(AnimationCurve, "curve")
#undef RAGDOLL_PLAIN_CODEC

// ---- Enumerations. Name the values right after the enum, before any field of its type is
// declared (outside any namespace, or inside namespace engine):
//   template <> struct engine::EnumNames<GroupType> {
//     static constexpr std::pair<GroupType, const char*> values[] = {
//         {GroupType::explosives, "explosives"}, {GroupType::weapons, "weapons"}};
//   };

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

template <NamedEnum E>
const char* EnumToName(E value) {
  for (const auto& [v, name] : EnumNames<E>::values) {
    if (v == value) return name;
  }
  return "";
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumNames<E>::values) {
    if (name == n) return v;
  }
  return std::nullopt;
}

template <NamedEnum E>
struct FieldCodec<E, void> {
  static std::string TypeName() { return engine::TypeName<E>(); }
  static bool Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
    if (j.is_string()) {
      std::string name = j.get<std::string>();
      if (auto v = EnumFromName<E>(name)) {
        out = *v;
        return true;
      }
      ctx.Error("unknown " + TypeName() + " '" + name + "' (one of: " + Choices() + ")");
      return false;
    }
    if (j.is_number_integer()) {
      auto n = j.get<long long>();
      for (const auto& [v, name] : EnumNames<E>::values) {
        if (static_cast<long long>(v) == n) {
          out = v;
          return true;
        }
      }
      ctx.Error("no " + TypeName() + " has the value " + std::to_string(n) + " (one of: " + Choices() + ")");
      return false;
    }
    return ExpectedError(ctx, "a name of " + TypeName(), j);
  }

 private:
  static std::string Choices() {
    std::string s;
    for (const auto& [v, name] : EnumNames<E>::values) s += (s.empty() ? "" : ", ") + std::string(name);
    return s;
  }
};

// ---- Structs that declare their fields.

template <class T>
concept DeclaresFields = requires(Fields<T>& f) { T::DeclareFields(f); };

// The field list of T, built once.
template <DeclaresFields T>
const std::vector<FieldInfo>& DeclaredFields() {
  static const std::vector<FieldInfo> list = [] {
    Fields<T> f;
    T::DeclareFields(f);
    return f.Take();
  }();
  return list;
}

template <class T>
  requires(DeclaresFields<T> && !std::is_base_of_v<Component, T>)
struct FieldCodec<T, void> {
  static std::string TypeName() { return engine::TypeName<T>(); }
  static bool Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
    if (!j.is_object()) return ExpectedError(ctx, "an object (" + TypeName() + ")", j);
    return ReadFields(DeclaredFields<T>(), &out, j, ctx, TypeName());
  }
};

// ---- Containers.

template <class T>
struct FieldCodec<std::vector<T>, void> {
  static std::string TypeName() { return "list of " + std::string(FieldCodec<T>::TypeName()); }
  static bool Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) return ExpectedError(ctx, "a list", j);
    // Sized first and never resized after: deferred references keep pointers to elements.
    out.clear();
    out.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext::Step step(ctx, i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        ok = FieldCodec<bool>::Read(j[i], b, ctx) && ok;
        out[i] = b;
      } else {
        ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
      }
    }
    return ok;
  }
};

template <class T>
struct FieldCodec<std::optional<T>, void> {
  static std::string TypeName() { return "optional " + std::string(FieldCodec<T>::TypeName()); }
  static bool Read(const nlohmann::json& j, std::optional<T>& out, ReadContext& ctx) {
    out.reset();
    if (j.is_null()) return true;
    out.emplace();
    return FieldCodec<T>::Read(j, *out, ctx);
  }
};

// ---- References to objects of the same template.

namespace detail {
// Reports what is wrong with a path in `scope` (none there, or a record asking for objects);
// true when the path names an object.
bool CheckObjectPath(const ReferenceScope& scope, const std::string& path, ReadContext& ctx);
}  // namespace detail

template <class T>
struct FieldCodec<Handle<T>, void> {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, GameObject>) return "object reference";
    else return engine::TypeName<T>() + " reference";
  }
  static bool Read(const nlohmann::json& j, Handle<T>& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) return ExpectedError(ctx, "an object path", j);
    ctx.Defer([&out, reference = j.get<std::string>()](const ReferenceScope& scope, ReadContext& c) {
      size_t hash = reference.find('#');
      std::string path = reference.substr(0, hash);
      if (!detail::CheckObjectPath(scope, path, c)) return;
      if constexpr (std::is_same_v<T, GameObject>) {
        if (hash != std::string::npos) c.Error("'" + reference + "' names a component where an object is wanted");
        else out = scope.Find(path);
      } else if (hash != std::string::npos) {
        std::string name = reference.substr(hash + 1);
        Component* comp = scope.NamedComponentAt(path, name);
        T* t = dynamic_cast<T*>(comp);
        if (!t) {
          c.Error("object '" + path + "' has no " + engine::TypeName<T>() + " named '" + name + "'");
        } else if (scope.Find(path)) {
          out = t;  // while checking, the components are samples that die right after
        }
      } else {
        for (Component* comp : scope.ComponentsAt(path)) {
          if (T* t = dynamic_cast<T*>(comp)) {
            // While checking, the components are samples that die right after.
            if (scope.Find(path)) out = t;
            return;
          }
        }
        c.Error("object '" + path + "' has no " + engine::TypeName<T>());
      }
    });
    return true;
  }
};

// The id of an asset of `kind`, checked against the known ids of that kind; null reads as "".
// For codecs of asset references (sprites, sounds).
bool ReadAssetId(const nlohmann::json& j, std::string& out, ReadContext& ctx, std::string_view kind);

}  // namespace engine
