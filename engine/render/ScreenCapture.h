// Screen capture to PNG files, as the game's screenshot key asks.
#pragma once

#include <ctime>
#include <functional>
#include <string>

namespace engine {

class Scene;

class ScreenCapture {
 public:
  // prefix + "_screenshot_" + local time as yyyy-MM-dd-HH-mm-ss + ".png".
  static std::string FileName(const std::string& prefix, std::time_t when);
  // Where a bare file name is written: the user's pictures folder, else the data folder.
  static std::string PathFor(const std::string& fileName);
  // Saves the frame being drawn (at the end of this frame) as `fileName`; a bare name goes
  // under PathFor. False when the scene draws nothing, so there is no frame to save.
  static bool CaptureScreenshot(Scene& scene, const std::string& fileName, std::function<void(bool)> done = {});
};

}  // namespace engine
