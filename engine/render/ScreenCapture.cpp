/*
 * Names screenshot files, picks their folder and queues the capture with the scene's RenderSystem,
 * which later reports the result through the callback.
 */
#include "engine/render/ScreenCapture.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::string ScreenCapture::FileName(const std::string& prefix, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
  return prefix + "_screenshot_" + stamp + ".png";
}

std::string ScreenCapture::PathFor(const std::string& fileName) {
  std::filesystem::path p(fileName);
  // Only a bare name is moved: "a.png" goes to the pictures folder, while "shots/a.png" stays
  // relative to the working directory.
  if (p.is_absolute() || p.has_parent_path()) return fileName;
  return (std::filesystem::path(PicturesFolder()) / p).string();
}

bool ScreenCapture::CaptureScreenshot(Scene& scene, const std::string& fileName, std::function<void(bool)> done) {
  RenderSystem* rs = scene.GetSystem<RenderSystem>();
  if (!rs || !rs->renderer()) {
    Log::Write(LogLevel::Warning, "No frame to capture for " + fileName);
    // Here the callback runs before the function returns; otherwise it waits for the capture's
    // result.
    if (done) done(false);
    return false;
  }
  std::string path = PathFor(fileName);
  rs->CaptureNextFrame(path, [path, done = std::move(done)](bool ok) {
    if (ok) {
      Log::Write(LogLevel::Info, "Screenshot saved to " + path);
    } else {
      Log::Write(LogLevel::Error, "Could not write the screenshot " + path);
    }
    if (done) done(ok);
  });
  // True means the capture was queued, not that the file was written; only `done` tells that.
  return true;
}

}  // namespace engine
