// Everything under content/: object templates, records and the project settings.
//
// Each *.json file below the folder is one of
//   a template        {"root": {...}} or {"extends": "...", "root": {...}}   (TemplateLibrary.h)
//   a record          {"record": "LevelDefinition", "id": "levels/arena", ...fields}
//                     ("id" defaults to the file's path without ".json")
//   project settings  project.json at the top: {"layers": {"8": "BodyPart"}, "tags": ["World"]}
// Loading never stops at bad content: every problem is kept (and logged) as
// "file: path: problem", and the rest loads.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/content/RecordRegistry.h"
#include "engine/content/TemplateLibrary.h"

namespace engine {

class ContentDatabase {
 public:
  ContentDatabase();
  ~ContentDatabase();
  ContentDatabase(const ContentDatabase&) = delete;
  ContentDatabase& operator=(const ContentDatabase&) = delete;

  // The database created last and still alive; what TemplateRef::Instantiate uses.
  static ContentDatabase* Current();

  struct SourceFile {
    std::string path;  // below the content folder, '/'-separated: "dolls/ragdoll.json"
    std::string text;
  };
  // Replaces what was loaded with every *.json file below `directory`; true without problems.
  bool LoadDirectory(const std::filesystem::path& directory);
  // The same from files in memory; messages name each file as `origin`/path.
  bool Load(std::vector<SourceFile> files, const std::string& origin = {});
  const std::vector<std::string>& errors() const { return errors_; }

  // Records by type and id; nullptr when there is none. Records are shared by everything that
  // refers to them, and a few fields (a level's bounds) are written while playing.
  template <class T>
  T* Get(std::string_view id) const {
    return static_cast<T*>(Find(typeid(T), id));
  }
  // Every record of the type, in the order of their files' paths.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (const Record& r : records_) {
      if (r.kind->type == typeid(T)) out.push_back(static_cast<T*>(r.object.get()));
    }
    return out;
  }
  // Calls f(id, record) for every record of the type, in the same order.
  template <class T, class F>
  void ForEach(F&& f) const {
    for (const Record& r : records_) {
      if (r.kind->type == typeid(T)) f(std::string_view(r.id), *static_cast<T*>(r.object.get()));
    }
  }
  void* Find(std::type_index type, std::string_view id) const;

  TemplateLibrary& templates() { return templates_; }
  const TemplateLibrary& templates() const { return templates_; }
  // Known ids per asset kind; "template" is filled on load. Asset loaders add their kinds
  // ("sprite", "sound") before loading so references to them are checked.
  AssetCatalog& assets() { return assets_; }
  const AssetCatalog& assets() const { return assets_; }

 private:
  struct Record {
    std::string id;
    std::string file;
    const RecordKind* kind = nullptr;
    std::shared_ptr<void> object;
  };
  struct Parsed {
    std::string path;
    std::string file;
    nlohmann::json document;
  };
  void Reset();
  void ApplyProject(const Parsed& p);
  void LoadRecords(const std::vector<const Parsed*>& files);

  TemplateLibrary templates_;
  AssetCatalog assets_;
  std::vector<Record> records_;
  std::vector<std::string> errors_;
};

}  // namespace engine
