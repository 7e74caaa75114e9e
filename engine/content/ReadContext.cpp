/*
 * Tracks the place being read as a stack of steps and turns each problem into a line naming that
 * place. Deferred resolvers keep a copy of their place and run later under an At scope, so their
 * errors point to where the reference was written. Pushes and pops must pair up, which Step takes
 * care of.
 */
#include "engine/content/ReadContext.h"

namespace engine {

bool AssetCatalog::Has(std::string_view kind, std::string_view id) const {
  auto it = kinds_.find(kind);
  return it != kinds_.end() && it->second.count(std::string(id)) > 0;
}

ReadContext::ReadContext(std::string file) { location_.file = std::move(file); }

std::string ReadContext::path() const {
  std::string out;
  for (const std::string& s : location_.segments) {
    // An index step belongs to the array step before it: "children" "[2:Head]" -> "children[2:Head]".
    if (!out.empty() && s.front() != '[') out += '/';
    out += s;
  }
  return out;
}

// An empty key is stored as a pair of quotes, which shows up in messages and gives path() a first
// character to test.
void ReadContext::Push(std::string_view name) {
  location_.segments.emplace_back(name.empty() ? std::string_view("\"\"") : name);
}

void ReadContext::PushIndex(size_t index, std::string_view label) {
  std::string step = '[' + std::to_string(index);
  if (!label.empty()) {
    step += ':';
    step += label;
  }
  step += ']';
  location_.segments.push_back(std::move(step));
}

void ReadContext::Pop() {
  if (location_.segments.empty()) return;
  location_.segments.pop_back();
}

// Empty parts are left out: file a.json at root/tag gives "a.json: root/tag: message", and with
// neither only the message remains.
void ReadContext::Error(std::string_view message) {
  std::string line = location_.file;
  std::string p = path();
  if (!line.empty()) line += ": ";
  if (!p.empty()) line += p + ": ";
  line += message;
  errors_.push_back(std::move(line));
}

void ReadContext::Defer(Resolver resolver) { deferred_.push_back({location_, std::move(resolver)}); }

void ReadContext::RunDeferred(const ReferenceScope& scope) {
  // A resolver may defer more (a reference inside a reference); take turns until none are left.
  while (!deferred_.empty()) {
    // Moved out first, since a resolver calling Defer would otherwise grow the vector being looped
    // over.
    std::vector<Deferred> batch = std::move(deferred_);
    deferred_.clear();
    for (Deferred& d : batch) {
      At at(*this, std::move(d.where));
      d.resolve(scope, *this);
    }
  }
}

// Without a catalogue, or without a list for the kind, every id passes.
bool ReadContext::CheckAsset(std::string_view kind, std::string_view id) {
  if (!assets_ || !assets_->HasKind(kind) || assets_->Has(kind, id)) return true;
  Error("unknown " + std::string(kind) + " '" + std::string(id) + "'");
  return false;
}

}  // namespace engine
