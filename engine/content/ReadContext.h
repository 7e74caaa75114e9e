// Where a read is in the content, and what it found wrong.
//
// Codecs report problems with Error(); each becomes "file: path: problem", the path naming the
// place inside the file (root/children[2:Head]/components[0:HingeJoint2D]/limits). References
// to objects of the same template can only be resolved once the whole tree exists, so codecs
// Defer them; the closure runs later at the place it was deferred from.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class ContentDatabase;
class GameObject;

// The objects a deferred reference may point at: an instance being built or, while content is
// only checked, the template's node tree. Paths are relative to the template root, names
// joined by '/'; "" or "." is the root itself.
class ReferenceScope {
 public:
  virtual ~ReferenceScope() = default;
  // False for records, which have no objects to point at.
  virtual bool HoldsObjects() const { return true; }
  virtual bool Has(std::string_view path) const = 0;
  // The built object at `path`; nullptr while only checking.
  virtual GameObject* Find(std::string_view path) const = 0;
  // Its components in order; while checking, detached samples made only to be type-tested.
  virtual std::vector<Component*> ComponentsAt(std::string_view path) const = 0;
  // The component that content named `name` on the object at `path`, or nullptr.
  virtual Component* NamedComponentAt(std::string_view, std::string_view) const { return nullptr; }
};

// Known ids per asset kind ("template", "sprite", "sound"...). A kind without a list accepts
// any id, so codecs can check before every kind has its loader.
class AssetCatalog {
 public:
  void SetIds(const std::string& kind, std::set<std::string> ids) { kinds_[kind] = std::move(ids); }
  void AddId(const std::string& kind, std::string id) { kinds_[kind].insert(std::move(id)); }
  bool HasKind(std::string_view kind) const { return kinds_.find(kind) != kinds_.end(); }
  bool Has(std::string_view kind, std::string_view id) const;

 private:
  std::map<std::string, std::set<std::string>, std::less<>> kinds_;
};

class ReadContext {
 public:
  explicit ReadContext(std::string file = {});

  // ---- Where we are.
  struct Location {
    std::string file;
    std::vector<std::string> segments;
  };
  const std::string& file() const { return location_.file; }
  std::string path() const;
  const Location& location() const { return location_; }
  // A named step ("components", "limits").
  void Push(std::string_view name);
  // An element of the array named by the step before: Push("children") then PushIndex(2, "Head")
  // reads "children[2:Head]".
  void PushIndex(size_t index, std::string_view label = {});
  void Pop();

  // Pushes a step for the lifetime of the scope.
  class Step {
   public:
    Step(ReadContext& ctx, std::string_view name) : ctx_(ctx) { ctx_.Push(name); }
    Step(ReadContext& ctx, size_t index, std::string_view label = {}) : ctx_(ctx) { ctx_.PushIndex(index, label); }
    ~Step() { ctx_.Pop(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    ReadContext& ctx_;
  };
  // Moves to another place (a value merged in from another file) for the lifetime of the scope.
  class At {
   public:
    At(ReadContext& ctx, Location where) : ctx_(ctx), saved_(std::move(ctx.location_)) {
      ctx_.location_ = std::move(where);
    }
    ~At() { ctx_.location_ = std::move(saved_); }
    At(const At&) = delete;
    At& operator=(const At&) = delete;

   private:
    ReadContext& ctx_;
    Location saved_;
  };

  // ---- Problems.
  void Error(std::string_view message);
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }
  std::vector<std::string> TakeErrors() { return std::move(errors_); }

  // ---- References resolved once the whole tree exists.
  using Resolver = std::function<void(const ReferenceScope& scope, ReadContext& ctx)>;
  void Defer(Resolver resolver);
  // Runs every deferred resolver at its own place, then forgets them.
  void RunDeferred(const ReferenceScope& scope);
  size_t deferredCount() const { return deferred_.size(); }

  // ---- What ids exist.
  void SetAssets(const AssetCatalog* assets) { assets_ = assets; }
  // False, after an error, when the kind has a list of ids and `id` is not on it.
  bool CheckAsset(std::string_view kind, std::string_view id);
  void SetDatabase(const ContentDatabase* database) { database_ = database; }
  const ContentDatabase* database() const { return database_; }

 private:
  struct Deferred {
    Location where;
    Resolver resolve;
  };
  Location location_;
  std::vector<std::string> errors_;
  std::vector<Deferred> deferred_;
  const AssetCatalog* assets_ = nullptr;
  const ContentDatabase* database_ = nullptr;
};

// A scope without objects, for records.
class NoObjectsScope : public ReferenceScope {
 public:
  bool HoldsObjects() const override { return false; }
  bool Has(std::string_view) const override { return false; }
  GameObject* Find(std::string_view) const override { return nullptr; }
  std::vector<Component*> ComponentsAt(std::string_view) const override { return {}; }
};

}  // namespace engine
