// The user's string preferences, kept in one JSON file in the data folder.
//
// Changes live in memory until Flush, which writes a complete new file, forces it to disk
// and renames it over the old one: a crash at any moment leaves either the old or the new
// file, never a torn one. A file that cannot be read is moved aside under a dated name so
// the evidence survives, and the store starts empty.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  // Reads `path` now; a missing file is an empty store.
  explicit PreferenceStore(std::string path);

  // The store in the data folder, shared by the whole game. Reopened if the data folder has
  // moved since (tests point it elsewhere).
  static PreferenceStore& Shared();
  static constexpr const char* kFileName = "preferences.json";

  bool HasKey(const std::string& key) const;
  // `fallback` when the key is absent.
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, std::string value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // True once the data is safely on disk; false (and logged) if any step failed, in which
  // case the old file is untouched and the changes stay pending.
  bool Flush();

  const std::string& path() const { return path_; }
  size_t size() const { return values_.size(); }
  bool dirty() const { return dirty_; }

 private:
  void Load();
  void MoveAside(const std::string& reason);

  std::string path_;
  std::map<std::string, std::string> values_;
  bool dirty_ = false;
};

}  // namespace engine
