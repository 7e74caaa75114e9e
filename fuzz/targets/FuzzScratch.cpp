/*
 * Gives file-reading targets a folder named by process id, so that fuzzing processes running side
 * by side do not overwrite each other's inputs.
 */
#include "fuzz/targets/FuzzScratch.h"

#include <unistd.h>

#include <fstream>

namespace fuzz {

std::filesystem::path ScratchFolder() {
  static const std::filesystem::path folder = [] {
    auto p = std::filesystem::temp_directory_path() / ("ragdoll_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return folder;
}

std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
  std::filesystem::path path = ScratchFolder() / name;
  // Truncated, so nothing of a longer earlier input stays behind a shorter one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

}  // namespace fuzz
