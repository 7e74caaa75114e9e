// Weak references to scene objects and components.
//
// Every Object owns a LifeToken that it shares with the handles made from it. When the
// object is really destroyed (at the end of the frame in which Destroy was called) the token
// is marked dead and every handle answers empty from then on. Keep a Handle, never a raw
// pointer, to anything you do not own.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : token_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  // False once the object has been destroyed (the end of the frame after Destroy). Read from
  // the object itself: frame passes ask it of thousands of components, and the shared token
  // lives elsewhere in memory.
  bool IsAlive() const { return alive_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 protected:
  void MarkDead() {
    alive_ = false;
    token_->alive = false;
  }

 private:
  std::shared_ptr<LifeToken> token_;
  bool alive_ = true;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: a handle is assignable from nullptr like a pointer
  // From any object pointer; interfaces are found by a cross cast to the Object they live on.
  Handle(T* p) { Reset(p); }  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Handle(const Handle<U>& o) {  // NOLINT
    Reset(o.Get());
  }

  T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    token_.reset();
    if (!p) return;
    const Object* owner;
    if constexpr (std::is_base_of_v<Object, T>) {
      owner = p;
    } else {
      owner = dynamic_cast<const Object*>(p);
    }
    if (owner) token_ = owner->lifeToken();
    else ptr_ = nullptr;
  }

 private:
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

// Handle of a pointer, with the type deduced.
template <class T>
Handle<T> MakeHandle(T* p) {
  return Handle<T>(p);
}

}  // namespace engine
