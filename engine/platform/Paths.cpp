/*
 * Finds the data and pictures folders, with a test override winning over both. The override and
 * the cached data folder share one mutex. The data folder is resolved on first use and then
 * remembered, while the pictures folder is looked up again on each call that has no override.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "GameSettings.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex gMutex;
std::string gOverride;
std::string gCached;

// A lone "/" is kept so that the root does not turn into an empty path; "/tmp//" becomes "/tmp".
std::string StripTrailingSeparator(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string ResolveDataFolder() {
  char* pref = SDL_GetPrefPath(settings::kOrgName, settings::kAppName);
  if (pref) {
    // Copied before SDL's own string is freed.
    std::string path = StripTrailingSeparator(pref);
    SDL_free(pref);
    return path;
  }
  Log::Write(LogLevel::Warning, std::string("No user data folder (") + SDL_GetError() +
                                    "); using the working directory");
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

// The desktop's own answer lives in user-dirs.dirs as XDG_PICTURES_DIR="$HOME/Pictures".
std::string XdgPicturesFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // An empty XDG_CONFIG_HOME counts as unset.
  std::string config = (configHome && *configHome) ? configHome : std::string(home) + "/.config";
  std::string found = std::string(home) + "/Pictures";
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  // The loop does not stop at a match, so the last matching line wins; without one, the default
  // under home stands.
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // Drops the five characters of "$HOME": with home "/home/u", "$HOME/Pictures" becomes
    // "/home/u/Pictures".
    if (value.rfind("$HOME", 0) == 0) value = std::string(home) + value.substr(5);
    // A pictures dir equal to home means the user switched it off.
    found = value == home ? std::string() : value;
  }
  return found;
}

}  // namespace

std::string DataFolder() {
  std::lock_guard lock(gMutex);
  if (!gOverride.empty()) return gOverride;
  if (gCached.empty()) gCached = ResolveDataFolder();
  return gCached;
}

std::string DataFile(const std::string& name) { return DataFolder() + "/" + name; }

std::string PicturesFolder() {
  {
    // This lock must end before DataFolder is called below, because DataFolder takes the same
    // non-recursive mutex.
    std::lock_guard lock(gMutex);
    if (!gOverride.empty()) return gOverride;
  }
  std::string pictures = StripTrailingSeparator(XdgPicturesFolder());
  std::error_code ec;
  if (!pictures.empty() && std::filesystem::is_directory(pictures, ec)) return pictures;
  return DataFolder();
}

void SetDataFolderForTests(const std::string& path) {
  std::lock_guard lock(gMutex);
  gOverride = StripTrailingSeparator(path);
  if (gOverride.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(gOverride, ec);
  if (ec) Log::Write(LogLevel::Warning, "Cannot create test data folder " + gOverride + ": " + ec.message());
}

}  // namespace engine
