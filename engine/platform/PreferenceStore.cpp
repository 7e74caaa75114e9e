/*
 * Keeps preferences in a map that is filled from a JSON object at construction and written out
 * whole by Flush. Setters and deletes change only the map and the dirty flag. Load takes a file
 * entirely or not at all: if anything in it is unusable, the map stays empty and MoveAside renames
 * the file. The store takes no lock, so its calls must not overlap across threads.
 */
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

std::string Errno() { return std::strerror(errno); }

// One write may take only part of the data, so the loop resumes at the first unwritten byte: if
// 4096 of 10000 go out, the next call offers the remaining 5904. On failure errno still holds the
// reason for the caller.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename itself is only durable once the folder's entry is on disk too.
void SyncFolder(const std::string& file) {
  std::string folder = std::filesystem::path(file).parent_path().string();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string DatedSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d-%H-%M-%S", &local);
  return buf;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) { Load(); }

// Do not keep the returned reference across a change of data folder: replacing the store destroys
// the old one together with its unflushed changes.
PreferenceStore& PreferenceStore::Shared() {
  static std::unique_ptr<PreferenceStore> shared;
  std::string path = DataFile(kFileName);
  if (!shared || shared->path() != path) shared = std::make_unique<PreferenceStore>(path);
  return *shared;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  values_[key] = std::move(value);
  dirty_ = true;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  // Checked before clearing, while the map can still tell whether there was anything to delete.
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

void PreferenceStore::Load() {
  values_.clear();
  dirty_ = false;
  std::error_code ec;
  // A temporary file left by an interrupted flush never replaced the real one: drop it.
  std::filesystem::remove(path_ + ".tmp", ec);
  if (!std::filesystem::exists(path_, ec)) return;

  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    MoveAside("cannot be opened");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    MoveAside("cannot be read");
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    MoveAside("is not a JSON object");
    return;
  }
  for (auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      // Entries already read go too: {"a":"x","b":5} leaves the store empty rather than holding
      // just "a".
      values_.clear();
      MoveAside("has a non-text value under \"" + key + "\"");
      return;
    }
    values_[key] = value.get<std::string>();
  }
}

void PreferenceStore::MoveAside(const std::string& reason) {
  std::string aside = path_ + ".unreadable-" + DatedSuffix();
  std::error_code ec;
  // The suffix is only exact to the second, so a name already taken gets "-2", then "-3" and so
  // on.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = path_ + ".unreadable-" + DatedSuffix() + "-" + std::to_string(n);
  }
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Write(LogLevel::Error, "Preferences file " + path_ + " " + reason +
                                    " and could not be moved aside (" + ec.message() +
                                    "); starting empty");
    return;
  }
  Log::Write(LogLevel::Error, "Preferences file " + path_ + " " + reason + "; moved it to " + aside +
                                  " and started empty");
}

bool PreferenceStore::Flush() {
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) doc[key] = value;
  // A value that is not valid UTF-8 (bytes a caller stored as they came) is written with the
  // bad bytes replaced rather than failing the whole save.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::string temp = path_ + ".tmp";
  // Logs errno before unlink can change it, so each caller must arrive with errno still describing
  // its own step.
  auto fail = [&](const std::string& step) {
    Log::Write(LogLevel::Error, "Could not save preferences to " + path_ + ": " + step + ": " + Errno());
    ::unlink(temp.c_str());
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("creating " + temp);
  if (!WriteAll(fd, text)) {
    // close may overwrite errno, which would put the wrong reason in the log.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("writing");
  }
  // Must come before the rename: otherwise a power cut could leave the real name pointing at
  // contents that never reached the disk.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    errno = saved;
    return fail("syncing");
  }
  if (::close(fd) != 0) return fail("closing");
  if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("replacing the old file");
  SyncFolder(path_);
  // Cleared only after the rename has worked, so a failed save still shows as dirty.
  dirty_ = false;
  return true;
}

}  // namespace engine
