// Runs the timed sequences and invocations by name of a scene's components.
// Everything due in one tick runs in the order it was started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;
struct TimeState;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  CoroutineHandle Start(Component& owner, Coroutine c, const TimeState& now);
  void Stop(CoroutineHandle h);
  void StopAllOf(const Component& owner);

  void Invoke(Component& owner, const std::string& method, float delay, float repeatRate, const TimeState& now);
  void CancelInvokes(const Component& owner, const std::string* method);
  bool IsInvoking(const Component& owner, const std::string& method) const;

  // Resumes what is due; entries added during the tick wait for the next one.
  void Tick(const TimeState& now);
  // Drops every sequence and invocation without running them.
  void Clear();
  size_t pendingCount() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t seq = 0;
    Handle<Component> owner;
    const Component* ownerKey = nullptr;  // identity for StopAllOf, valid while owner lives
    bool removed = false;
    // Coroutine entries
    Coroutine::Handle coroutine;
    float resumeAt = 0;
    int resumeFrame = 0;
    // Invoke entries
    std::string method;
    float repeatRate = -1;
  };
  // Reads what the coroutine now waits for; false when it has finished.
  bool Park(Entry& e, const TimeState& now);
  bool Due(Entry& e, const TimeState& now);
  void Release(Entry& e);

  std::vector<Entry> entries_;
  uint64_t nextSeq_ = 1;
  bool ticking_ = false;
  Coroutine::Handle running_;
};

}  // namespace engine
