// Kinds of content records: plain structs with DeclareFields, loaded from files like
//   {"record": "LevelDefinition", "id": "levels/arena", "levelName": "Arena", ...}
//
//   REGISTER_RECORD(LevelDefinition, "LevelDefinition")   // in a .cpp, at namespace scope
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/Fields.h"

namespace engine {

struct RecordKind {
  std::string name;
  std::type_index type = typeid(void);
  std::shared_ptr<void> (*create)() = nullptr;
  std::vector<FieldInfo> fields;
};

class RecordRegistry {
 public:
  static RecordRegistry& Instance();

  // A second kind of the same name or type is refused and remembered as a problem.
  void Register(RecordKind kind);
  const RecordKind* Find(std::string_view name) const;
  const RecordKind* Find(std::type_index type) const;
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::map<std::string, RecordKind, std::less<>> kinds_;
  std::vector<std::string> problems_;
};

template <class T>
struct RecordRegistration {
  explicit RecordRegistration(const char* name) {
    static_assert(DeclaresFields<T>, "a record declares static void DeclareFields(Fields<T>&)");
    RecordKind kind;
    kind.name = name;
    kind.type = typeid(T);
    kind.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    kind.fields = DeclaredFields<T>();
    RecordRegistry::Instance().Register(std::move(kind));
  }
};

}  // namespace engine

#define RAGDOLL_RECORD_CONCAT2(a, b) a##b
#define RAGDOLL_RECORD_CONCAT(a, b) RAGDOLL_RECORD_CONCAT2(a, b)
#define REGISTER_RECORD(Type, name)                                                            \
  [[maybe_unused]] static const ::engine::RecordRegistration<Type> RAGDOLL_RECORD_CONCAT( \
      recordRegistration_, __LINE__){name};
