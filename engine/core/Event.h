// Multicast events with add and remove.
//
// Raise calls the handlers present when it starts, in the order they were added. A handler
// may add or remove handlers (itself included) while the event is being raised: removed ones
// are not called afterwards, added ones wait for the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Identifies one added handler; 0 is none.
using Subscription = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // `key` (usually the subscriber's `this`) lets the subscriber remove all it added at once.
  Subscription Add(Handler h, const void* key = nullptr) {
    entries_.push_back({nextId_, key, std::move(h), true});
    return nextId_++;
  }
  void Remove(Subscription id) {
    for (auto& e : entries_) {
      if (e.id == id) e.live = false;
    }
    Compact();
  }
  void RemoveAll(const void* key) {
    for (auto& e : entries_) {
      if (key && e.key == key) e.live = false;
    }
    Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.live = false;
    Compact();
  }
  bool HasSubscribers() const {
    for (auto& e : entries_) {
      if (e.live) return true;
    }
    return false;
  }
  size_t subscriberCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.live ? 1 : 0;
    return n;
  }

  // Does nothing without subscribers.
  void Raise(Args... args) {
    if (!HasSubscribers()) return;
    ++raising_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!entries_[i].live) continue;
      Handler h = entries_[i].handler;  // the entry may move if a handler adds another
      h(args...);
    }
    --raising_;
    Compact();
  }

 private:
  struct Entry {
    Subscription id;
    const void* key;
    Handler handler;
    bool live;
  };
  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  Subscription nextId_ = 1;
  int raising_ = 0;
};

}  // namespace engine
