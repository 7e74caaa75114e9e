// How the scripted forms of the platform services answer: at once on the calling thread,
// held until the test releases them (a service that takes its time, or never answers), or
// from another thread (as phone services do).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class ScriptedDelivery {
 public:
  enum class Mode { Now, Held, OtherThread };
  Mode mode = Mode::Now;

  void Deliver(std::function<void()> callback) {
    switch (mode) {
      case Mode::Now:
        callback();
        break;
      case Mode::Held: {
        std::lock_guard lock(mutex_);
        held_.push_back(std::move(callback));
        break;
      }
      case Mode::OtherThread:
        // Joined at once so the test stays deterministic; the call still runs off the main thread.
        std::thread(std::move(callback)).join();
        break;
    }
  }
  // Answers everything held so far, in order, on the calling thread. Returns how many.
  size_t ReleaseHeld() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(held_);
    }
    for (auto& c : batch) c();
    return batch.size();
  }
  size_t held() const {
    std::lock_guard lock(mutex_);
    return held_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> held_;
};

// What a scripted service was asked, in order, one line per call.
struct ScriptedJournal {
  std::vector<std::string> calls;
  std::mutex mutex;
  void Add(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
  }
  void Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
  }
};

}  // namespace engine
