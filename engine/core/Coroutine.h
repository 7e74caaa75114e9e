// Timed sequences as C++20 coroutines.
//
//   Coroutine Flash() {
//     sprite->SetEnabled(true);
//     co_await WaitForSeconds(0.8f);   // game time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return op->done; });
//     sprite->SetEnabled(false);
//   }
//   StartCoroutine(Flash());
//
// The scheduler owns the coroutine frame; it is destroyed when the sequence ends or is
// stopped, so locals must not be referenced from outside.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended coroutine waits for.
struct WaitCondition {
  enum class Kind { None, Seconds, Frames, Predicate };
  Kind kind = Kind::None;
  float seconds = 0;
  int frames = 0;
  std::function<bool()> predicate;
};

class Coroutine {
 public:
  struct promise_type {
    WaitCondition wait;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// Awaitables; each stores its condition in the promise and suspends.
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(condition); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter WaitForSeconds(float seconds) {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Seconds;
  c.seconds = seconds;
  return {std::move(c)};
}
inline WaitAwaiter NextFrame() {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Frames;
  c.frames = 1;
  return {std::move(c)};
}
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Predicate;
  c.predicate = std::move(predicate);
  return {std::move(c)};
}

// An operation that finishes later (for example a reply of a platform service).
struct AsyncOperation {
  bool isDone = false;
};
inline WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) {
  return WaitUntil([op] { return op->isDone; });
}

// Identifies a started sequence so that it can be stopped; 0 is none.
struct CoroutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
