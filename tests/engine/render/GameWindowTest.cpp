// The game's executable in a real window: it opens, draws the scene, and quits cleanly when
// asked. Needs an X display (CI runs the tests under xvfb-run) and xwd; skipped without them.
// The window is captured from outside the game, the way a person would see it.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "GameSettings.h"
#include "engine/platform/DesktopConsentService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Image.h"
#include "engine/render/Palette.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

uint32_t Be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Reads the X window dump format that xwd writes (24-bit true colour, 32 bits a pixel).
bool ParseXwd(const std::vector<unsigned char>& d, engine::Image& out) {
  if (d.size() < 100) return false;
  uint32_t f[25];
  for (int i = 0; i < 25; ++i) f[i] = Be32(&d[static_cast<size_t>(i) * 4]);
  uint32_t headerSize = f[0], format = f[2], width = f[4], height = f[5], byteOrder = f[7], bpp = f[11],
           bytesPerLine = f[12], redMask = f[14], greenMask = f[15], blueMask = f[16], ncolors = f[19];
  if (format != 2 || bpp != 32 || width == 0 || height == 0) return false;
  size_t start = headerSize + static_cast<size_t>(ncolors) * 12;
  if (d.size() < start + static_cast<size_t>(bytesPerLine) * height) return false;
  auto shiftOf = [](uint32_t m) {
    int s = 0;
    while (m && !(m & 1)) m >>= 1, ++s;
    return s;
  };
  out.Resize(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = &d[start + static_cast<size_t>(y) * bytesPerLine];
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = row + x * 4;
      uint32_t v = byteOrder == 0 ? (p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24)) : Be32(p);
      out.Set(static_cast<int>(x), static_cast<int>(y),
              {static_cast<uint8_t>((v & redMask) >> shiftOf(redMask)),
               static_cast<uint8_t>((v & greenMask) >> shiftOf(greenMask)),
               static_cast<uint8_t>((v & blueMask) >> shiftOf(blueMask)), 255});
    }
  }
  return true;
}

bool CaptureScreen(engine::Image& out) {
  FILE* p = popen("xwd -root -silent 2>/dev/null", "r");
  if (!p) return false;
  std::vector<unsigned char> data;
  unsigned char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) data.insert(data.end(), buf, buf + n);
  pclose(p);
  return ParseXwd(data, out);
}

// Pixels within a small distance of the colour.
int CountNear(const engine::Image& img, engine::Color c, int tol) {
  engine::Rgba8 e = engine::Rgba8::From(c);
  int n = 0;
  for (int i = 0; i < img.width() * img.height(); ++i) {
    const engine::Rgba8& p = img.data()[i];
    n += std::abs(p.r - e.r) <= tol && std::abs(p.g - e.g) <= tol && std::abs(p.b - e.b) <= tol;
  }
  return n;
}

TEST(GameWindowTest, OpensDrawsTheSceneAndQuitsCleanly) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  if (std::system("command -v xwd >/dev/null 2>&1") != 0) GTEST_SKIP() << "xwd is not installed";
  fs::path game = fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "ragdoll_sandbox";
  if (!fs::exists(game)) GTEST_SKIP() << game << " is not built";

  // A data folder of its own, where the player has answered the consent form already, so the
  // menu shows unobscured and the user's own files are left alone.
  fs::path home = fs::temp_directory_path() / ("game_window_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::path data = home / "data";
  fs::path folder = data / settings::kOrgName / settings::kAppName;
  fs::create_directories(folder);
  engine::PreferenceStore prefs((folder / engine::PreferenceStore::kFileName).string());
  prefs.SetString(engine::DesktopConsentService::kAnswerKey, "consented");
  ASSERT_TRUE(prefs.Flush());
  std::vector<std::string> env = {"HOME=" + home.string(), "XDG_DATA_HOME=" + data.string()};
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    if (!v.starts_with("HOME=") && !v.starts_with("XDG_DATA_HOME=")) env.emplace_back(v);
  }
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  std::string path = game.string();
  char* argv[] = {path.data(), nullptr};
  ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()), 0);

  // Wait for the game to come up: poll the screen until the scene shows, within a deadline.
  engine::Image shot;
  bool shown = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!shown && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game exited early with status " << status;
    if (!CaptureScreen(shot)) continue;
    // The main menu is up: its green start button stands out on the sky.
    shown = CountNear(shot, engine::palette::Hex(0x4fb35b), 12) > 2000;
  }
  std::string png = ::testing::TempDir() + "game_window.png";
  if (!shot.empty()) shot.SavePng(png);
  EXPECT_TRUE(shown) << "the window never showed the scene; last capture in " << png;

  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  fs::remove_all(home);
}

}  // namespace
