// Every input the fuzzers kept (tests/data/fuzz/<reader>/) and every seed (fuzz/seeds/<reader>/)
// replayed through the same entries, so a fixed finding stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

std::vector<uint8_t> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Replay(const fuzz::Target& t, const std::filesystem::path& folder) {
  int n = 0;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::vector<uint8_t> bytes = Bytes(e.path());
    SCOPED_TRACE(e.path().string());
    EXPECT_EQ(t.entry(bytes.data(), bytes.size()), 0);
    ++n;
  }
  return n;
}

}  // namespace

TEST(FuzzCases, EveryKeptCaseAndSeedReadsWithoutFault) {
  int seeds = 0;
  for (const fuzz::Target& t : fuzz::Targets()) {
    Replay(t, std::filesystem::path(RAGDOLL_TEST_DATA) / "fuzz" / t.name);
    seeds += Replay(t, std::filesystem::path(RAGDOLL_FUZZ_SEEDS) / t.name);
    // The empty input and a lone byte reach every reader too.
    const uint8_t one = 1;
    EXPECT_EQ(t.entry(nullptr, 0), 0) << t.name;
    EXPECT_EQ(t.entry(&one, 1), 0) << t.name;
  }
  EXPECT_GE(seeds, 6);
}
