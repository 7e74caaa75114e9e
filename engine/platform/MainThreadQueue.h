// Work handed to the main thread from anywhere, run when the main thread drains the queue
// (once a frame). Platform services call back on threads of their own; whoever receives
// those callbacks posts them here so that the game is only ever touched from its own loop.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // Safe from any thread.
  void Post(std::function<void()> work);
  // Runs what was posted before this call, in order; work posted meanwhile waits for the
  // next drain. Main thread only. Returns how many ran.
  size_t Drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};

}  // namespace engine
