// A field naming a content record by id: "itemSo": "items/grenade". Records live in the
// content database as long as the game, so the resolved pointer stays good.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "engine/content/Codecs.h"

namespace engine {

class ContentDatabase;

template <class T>
class RecordRef {
 public:
  RecordRef() = default;
  RecordRef(std::string id, T* record) : id_(std::move(id)), record_(record) {}

  const std::string& id() const { return id_; }
  T* Get() const { return record_; }
  T* operator->() const { return record_; }
  T& operator*() const { return *record_; }
  explicit operator bool() const { return record_ != nullptr; }
  bool operator==(const RecordRef& o) const { return record_ == o.record_ && id_ == o.id_; }
  bool operator==(const T* p) const { return record_ == p; }

 private:
  template <class, class>
  friend struct FieldCodec;
  std::string id_;
  T* record_ = nullptr;
};

namespace detail {
// The record of that type and id in `database`, after reporting an unknown one.
void* ResolveRecord(const ContentDatabase* database, std::type_index type, const std::string& id, ReadContext& ctx);
}  // namespace detail

template <class T>
struct FieldCodec<RecordRef<T>, void> {
  static std::string TypeName() { return engine::TypeName<T>() + " id"; }
  static bool Read(const nlohmann::json& j, RecordRef<T>& out, ReadContext& ctx) {
    out = {};
    if (j.is_null()) return true;
    if (!j.is_string()) return ExpectedError(ctx, "the id of a " + engine::TypeName<T>(), j);
    out.id_ = j.get<std::string>();
    // Records may name records loaded after them, so look up once everything is read.
    ctx.Defer([&out](const ReferenceScope&, ReadContext& c) {
      out.record_ = static_cast<T*>(detail::ResolveRecord(c.database(), typeid(T), out.id_, c));
    });
    return true;
  }
};

}  // namespace engine
