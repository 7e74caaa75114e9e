/*
 * Loads JSON files into templates and records, gathering errors in a list instead of stopping at
 * the first. LoadDirectory reads the files as text; Load parses them and tells them apart by path
 * and top-level keys. The stages must keep their order: project settings, template ids, records,
 * then template validation. References between records wait until all records have been read.
 * Layers and tags are shared program-wide, so a load resets them along with the database's own
 * contents.
 */
#include "engine/content/ContentDatabase.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/RecordRef.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Created inside the first database's constructor, so the list outlives even databases that are
// static objects.
std::vector<ContentDatabase*>& LiveDatabases() {
  static std::vector<ContentDatabase*> databases;
  return databases;
}

// The library's tree builder, with its exception on a parse error replaced by a message.
class QuietDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  // The false turns off the base class's own throwing on errors.
  explicit QuietDomParser(json& root) : json_sax_dom_parser(root, false) {}
  // Hides the base's function instead of overriding it: sax_parse is a template on the handler's
  // type, so it calls this one. Returning false ends the parse.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    message = ex.what();
    // "[json.exception.parse_error.101] parse error at line 2, ..." reads better without the tag.
    if (size_t close = message.find("] "); message.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
      message = message.substr(close + 2);
    }
    return false;
  }
  std::string message;
};

bool ParseJson(const std::string& text, json& out, std::string& error) {
  QuietDomParser parser(out);
  json::sax_parse(text, &parser);
  // An empty message is the sign of success. After a failure `out` may hold a partly built tree,
  // which Load throws away.
  error = parser.message;
  return error.empty();
}

}  // namespace

ContentDatabase::ContentDatabase() : templates_(*this) { LiveDatabases().push_back(this); }

// Removed by value, so databases may be destroyed in any order.
ContentDatabase::~ContentDatabase() { std::erase(LiveDatabases(), this); }

// The most recently constructed database that is still alive.
ContentDatabase* ContentDatabase::Current() {
  return LiveDatabases().empty() ? nullptr : LiveDatabases().back();
}

// Layer and tag names go back to their defaults, so names from an earlier project.json don't
// linger. `assets_` is not touched here; Load sets its template ids.
void ContentDatabase::Reset() {
  records_.clear();
  templates_.Clear();
  errors_.clear();
  Layers::ResetToDefaults();
  Tags::ResetToDefaults();
}

bool ContentDatabase::LoadDirectory(const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  std::vector<SourceFile> files;
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    Reset();
    errors_.push_back(directory.generic_string() + ": no content folder there");
    Log::Write(LogLevel::Error, errors_.back());
    return false;
  }
  std::vector<std::string> unreadable;
  // An error while walking ends the loop with `ec` set. It is reported below, and the files
  // gathered so far are still loaded.
  for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    // Forward slashes on every platform, because ids and the folder tests are taken from this
    // path.
    std::string rel = it->path().lexically_relative(directory).generic_string();
    // Sound descriptions belong to the audio clip library, which reads and checks them itself.
    if (rel.rfind("sounds/", 0) == 0) continue;
    std::ifstream in(it->path(), std::ios::binary);
    if (!in) {
      unreadable.push_back(rel);
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    files.push_back({rel, text.str()});
  }
  if (ec) unreadable.push_back(directory.generic_string() + " (" + ec.message() + ")");
  bool ok = Load(std::move(files), directory.generic_string());
  // Added only now because Load begins with Reset, which would have cleared them. Load has already
  // logged its own errors, so these are logged here.
  for (const std::string& u : unreadable) {
    errors_.push_back(directory.generic_string() + "/" + u + ": can't be read");
    Log::Write(LogLevel::Error, errors_.back());
  }
  return ok && unreadable.empty();
}

bool ContentDatabase::Load(std::vector<SourceFile> files, const std::string& origin) {
  Reset();
  // Registration mistakes count as load errors: one duplicate name is enough to make Load return
  // false.
  for (const std::string& p : ComponentRegistry::Instance().problems()) errors_.push_back(p);
  for (const std::string& p : RecordRegistry::Instance().problems()) errors_.push_back(p);

  // Directory order varies between systems. Sorting fixes the order of the errors and which of two
  // records with the same id is kept.
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  std::vector<Parsed> parsed;
  for (SourceFile& f : files) {
    // `path` stays relative for ids and folder tests, while `file` includes the origin for
    // messages.
    Parsed p{f.path, origin.empty() ? f.path : origin + "/" + f.path, {}};
    std::string error;
    if (!ParseJson(f.text, p.document, error)) {
      errors_.push_back(p.file + ": " + error);
      continue;
    }
    parsed.push_back(std::move(p));
  }

  // Project settings come first: templates and records name its layers and tags.
  std::vector<const Parsed*> records;
  for (const Parsed& p : parsed) {
    if (p.path == "project.json") ApplyProject(p);
  }
  std::set<std::string> templateIds;
  for (const Parsed& p : parsed) {
    if (p.path == "project.json") continue;
    // Tested before "record", so a file with both keys is a template.
    if (p.document.is_object() && p.document.contains("root")) {
      // Drops the five characters of ".json": "props/crate.json" has the id "props/crate". Paths
      // passed straight to Load need that ending too.
      std::string id = p.path.substr(0, p.path.size() - 5);
      templateIds.insert(id);
      templates_.Add(id, p.file, p.document);
    } else if (p.document.is_object() && p.document.contains("record")) {
      // Points into `parsed`, which must not grow from here on.
      records.push_back(&p);
    } else {
      errors_.push_back(p.file + ": neither a template (no \"root\") nor a record (no \"record\")");
    }
  }
  // LoadRecords gives `assets_` to its contexts, so the full set of ids has to be in place before
  // it runs.
  assets_.SetIds("template", std::move(templateIds));

  // Sprites are made from their records when a field names them, so the records under
  // sprites/ are read before the records that show them (items, levels, groups).
  std::stable_partition(records.begin(), records.end(),
                        [](const Parsed* p) { return p->path.rfind("sprites/", 0) == 0; });
  // The partition is stable, so path order still holds within each of the two groups.
  LoadRecords(records);
  for (std::string& e : templates_.Validate()) errors_.push_back(std::move(e));
  for (const std::string& e : errors_) Log::Write(LogLevel::Error, e);
  return errors_.empty();
}

void ContentDatabase::ApplyProject(const Parsed& p) {
  ReadContext ctx(p.file);
  if (!p.document.is_object()) {
    ExpectedError(ctx, "an object {\"layers\": ..., \"tags\": ...}", p.document);
  } else {
    for (auto it = p.document.begin(); it != p.document.end(); ++it) {
      ReadContext::Step step(ctx, it.key());
      if (it.key() == "layers") {
        if (!it->is_object()) {
          ExpectedError(ctx, "an object of layer numbers to names", *it);
          continue;
        }
        for (auto l = it->begin(); l != it->end(); ++l) {
          ReadContext::Step layerStep(ctx, l.key());
          const std::string& key = l.key();
          // Keeps std::stoi from throwing on an empty, non-numeric or huge key. "12" gives 12,
          // "abc" and "032" give -1, and "40" converts but fails the range check below.
          bool digits = !key.empty() && key.size() <= 2 && 
                        std::all_of(key.begin(), key.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
          int index = digits ? std::stoi(key) : -1;
          if (index < 0 || index >= Layers::kCount) {
            ctx.Error("layers are numbered 0 to 31");
          } else if (!l->is_string()) {
            ExpectedError(ctx, "a layer name", *l);
          } else if (std::string name = l->get<std::string>(); Layers::IsFixed(index)) {
            // A fixed layer may be listed as long as its name is the one it already has.
            if (Layers::LayerToName(index) != name) ctx.Error("layer " + key + " is always '" + Layers::LayerToName(index) + "'");
          } else if (int other = Layers::NameToLayer(name); other >= 0 && other != index) {
            // Names take effect one by one, so a clash is judged against the defaults and the keys
            // already handled. Keys come in string order, "10" before "2". Giving a layer the name
            // it already has is allowed.
            ctx.Error("layer '" + name + "' is already layer " + std::to_string(other));
          } else {
            Layers::SetName(index, name);
          }
        }
      } else if (it.key() == "tags") {
        if (!it->is_array()) {
          ExpectedError(ctx, "a list of tags", *it);
          continue;
        }
        for (size_t i = 0; i < it->size(); ++i) {
          ReadContext::Step tagStep(ctx, i);
          if ((*it)[i].is_string()) Tags::Add((*it)[i].get<std::string>());
          else ExpectedError(ctx, "a tag", (*it)[i]);
        }
      } else {
        ctx.Error("unknown project setting '" + it.key() + "' (layers, tags)");
      }
    }
  }
  for (std::string& e : ctx.TakeErrors()) errors_.push_back(std::move(e));
}

void ContentDatabase::LoadRecords(const std::vector<const Parsed*>& files) {
  // Every record is read before any reference between records is looked up.
  std::vector<ReadContext> contexts;
  // With the room reserved, emplace_back never moves the contexts, which live on until their
  // deferred work runs below.
  contexts.reserve(files.size());
  for (const Parsed* p : files) {
    ReadContext& ctx = contexts.emplace_back(p->file);
    ctx.SetAssets(&assets_);
    ctx.SetDatabase(this);
    const json& doc = p->document;
    // Reading a missing key of a const object is undefined; Load passes on only files that have
    // "record".
    const json& kindName = doc["record"];
    const RecordKind* kind = nullptr;
    {
      ReadContext::Step step(ctx, "record");
      if (!kindName.is_string()) ExpectedError(ctx, "the name of a record kind", kindName);
      else if (!(kind = RecordRegistry::Instance().Find(kindName.get<std::string>())))
        ctx.Error("unknown record kind '" + kindName.get<std::string>() + "'");
    }
    // The context stays in the list, so its error is still collected at the end.
    if (!kind) continue;
    std::string id = p->path.substr(0, p->path.size() - 5);
    // An explicit id replaces the one from the path; if it isn't a string, the path's id stays in
    // use.
    if (auto idValue = doc.find("id"); idValue != doc.end()) {
      ReadContext::Step step(ctx, "id");
      if (idValue->is_string()) id = idValue->get<std::string>();
      else ExpectedError(ctx, "a record id", *idValue);
    }
    // Ids need to be unique only within a kind. The record loaded first is kept.
    if (Find(kind->type, id)) {
      ctx.Error("a " + kind->name + " with the id '" + id + "' is already loaded");
      continue;
    }
    Record r{id, p->file, kind, kind->create()};
    // The result is ignored on purpose: a record with bad fields is still stored, so references to
    // it don't add "unknown" errors of their own. Deferred references may point into the object,
    // which stays put when `r` is moved.
    ReadFields(kind->fields, r.object.get(), doc, ctx, kind->name, {"record", "id"});
    records_.push_back(std::move(r));
  }
  NoObjectsScope none;
  for (ReadContext& ctx : contexts) {
    // By now every record that could be read is stored, so two records may refer to each other
    // whatever their file order.
    ctx.RunDeferred(none);
    for (std::string& e : ctx.TakeErrors()) errors_.push_back(std::move(e));
  }
}

// A linear search matching both type and id. The database keeps ownership, and Reset ends the
// object's life.
void* ContentDatabase::Find(std::type_index type, std::string_view id) const {
  for (const Record& r : records_) {
    if (r.kind->type == type && r.id == id) return r.object.get();
  }
  return nullptr;
}

namespace detail {

void* ResolveRecord(const ContentDatabase* database, std::type_index type, const std::string& id, ReadContext& ctx) {
  // Looked up first because the message for an unknown id needs the kind's name.
  const RecordKind* kind = RecordRegistry::Instance().Find(type);
  if (!kind) {
    ctx.Error("records of this field's type are not registered");
    return nullptr;
  }
  // Without a database the id counts as unknown.
  void* record = database ? database->Find(type, id) : nullptr;
  if (!record) ctx.Error("unknown " + kind->name + " '" + id + "'");
  return record;
}

}  // namespace detail

}  // namespace engine
