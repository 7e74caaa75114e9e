/*
 * Keeps coroutines and delayed calls by name in one list and runs the due ones on each Tick. Start
 * and Invoke append entries; stopping or cancelling only marks them as removed, and Tick erases
 * the marked ones after its pass, so positions hold while callbacks run. running_ holds the
 * coroutine being resumed, which lets Release leave its destruction to Tick.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& e : entries_) Release(e);
  entries_.clear();
}

void Scheduler::Release(Entry& e) {
  e.removed = true;
  if (e.coroutine) {
    // A sequence that stops itself is destroyed once it has suspended, not while it runs.
    if (e.coroutine != running_) e.coroutine.destroy();
    e.coroutine = {};
  }
}

bool Scheduler::Park(Entry& e, const TimeState& now) {
  if (e.coroutine.done()) return false;
  auto& w = e.coroutine.promise().wait;
  // A wait of 2 seconds parked at time 10 is due from 12; other kinds of wait leave resumeAt at
  // the present time.
  e.resumeAt = now.time + (w.kind == WaitCondition::Kind::Seconds ? w.seconds : 0);
  e.resumeFrame = now.frameCount + (w.kind == WaitCondition::Kind::Frames ? w.frames : 0);
  return true;
}

bool Scheduler::Due(Entry& e, const TimeState& now) {
  if (!e.coroutine) return now.time >= e.resumeAt;
  auto& w = e.coroutine.promise().wait;
  switch (w.kind) {
    case WaitCondition::Kind::Seconds: return now.time >= e.resumeAt;
    case WaitCondition::Kind::Frames: return now.frameCount >= e.resumeFrame;
    // An empty predicate counts as met, so it cannot hold the sequence back.
    case WaitCondition::Kind::Predicate: return !w.predicate || w.predicate();
    case WaitCondition::Kind::None: return true;
  }
  return true;
}

CoroutineHandle Scheduler::Start(Component& owner, Coroutine c, const TimeState& now) {
  Coroutine::Handle h = c.Release();
  if (!h) return {};
  h.resume();  // runs at once up to the first wait
  if (h.done()) {
    h.destroy();
    return {};
  }
  Entry e;
  // The number is taken after the first stretch has run, so sequences started inside that stretch
  // get lower numbers and earlier places.
  e.seq = nextSeq_++;
  e.owner = Handle<Component>(&owner);
  e.ownerKey = &owner;
  e.coroutine = h;
  Park(e, now);
  entries_.push_back(std::move(e));
  return {entries_.back().seq};
}

void Scheduler::Stop(CoroutineHandle h) {
  for (auto& e : entries_) {
    // Numbers start at 1, so an id of 0 matches no entry.
    if (e.seq == h.id && !e.removed) Release(e);
  }
}

void Scheduler::StopAllOf(const Component& owner) {
  for (auto& e : entries_) {
    if (e.ownerKey == &owner && e.coroutine && !e.removed) Release(e);
  }
}

void Scheduler::Invoke(Component& owner, const std::string& method, float delay, float repeatRate,
                       const TimeState& now) {
  Entry e;
  e.seq = nextSeq_++;
  e.owner = Handle<Component>(&owner);
  e.ownerKey = &owner;
  e.method = method;
  // A negative delay counts as 0; even then the call waits for a Tick.
  e.resumeAt = now.time + std::max(0.0f, delay);
  e.repeatRate = repeatRate;
  entries_.push_back(std::move(e));
}

void Scheduler::CancelInvokes(const Component& owner, const std::string* method) {
  for (auto& e : entries_) {
    if (e.ownerKey == &owner && !e.coroutine && !e.removed && (!method || e.method == *method)) Release(e);
  }
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& method) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.ownerKey == &owner && !e.removed && !e.coroutine && e.method == method && e.owner;
  });
}

void Scheduler::Tick(const TimeState& now) {
  if (ticking_) return;
  ticking_ = true;
  size_t count = entries_.size();  // what is added during the tick waits for the next one
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].removed) continue;
    if (!entries_[i].owner) {  // owner destroyed
      Release(entries_[i]);
      continue;
    }
    if (!Due(entries_[i], now)) continue;
    if (entries_[i].coroutine) {
      Coroutine::Handle h = entries_[i].coroutine;
      running_ = h;
      h.resume();  // may push new entries: index again afterwards
      running_ = {};
      Entry& e = entries_[i];
      if (e.removed) {  // stopped from inside
        // Release has cleared the entry's handle, so the copy in h is what is left to destroy the
        // suspended sequence with.
        h.destroy();
        continue;
      }
      if (!Park(e, now)) Release(e);
    } else {
      Component* owner = entries_[i].owner.Get();
      std::string method = entries_[i].method;
      // Rescheduled or released before the call, so the method can cancel its own repeat or Invoke
      // itself again.
      if (entries_[i].repeatRate > 0) {
        entries_[i].resumeAt += entries_[i].repeatRate;
        // With a rate of 0.5, a call due at 10 and run at 10.2 is next due at 10.5; run at 11 it
        // moves to 11.5, so missed calls are dropped rather than made up.
        if (entries_[i].resumeAt < now.time) entries_[i].resumeAt = now.time + entries_[i].repeatRate;
      } else {
        Release(entries_[i]);
      }
      const std::function<void()>* fn = owner->FindInvokable(method);
      if (fn) {
        (*fn)();
      } else {
        Log::Write(LogLevel::Error, "Trying to Invoke method: " + owner->typeName() + "." + method +
                                        " couldn't be called.");
      }
    }
  }
  // remove_if keeps the order of what stays, and with it the rule that entries run in the order
  // they were started.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
                 entries_.end());
  ticking_ = false;
}

}  // namespace engine
