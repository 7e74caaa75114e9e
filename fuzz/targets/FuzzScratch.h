// A private scratch folder per process for fuzz inputs that readers take as files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

std::filesystem::path ScratchFolder();
// Writes the bytes to a file of that name in the scratch folder and returns its path.
std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size);

}  // namespace fuzz
