// One installed form of a platform service (advertising, consent, review, sharing), reached
// from anywhere. Until something is installed the service's desktop form is made; tests
// install a scripted form for their lifetime with ScopedService.
#pragma once

#include <memory>
#include <utility>

namespace engine {

template <class I>
class Service {
 public:
  static I& Instance() {
    std::unique_ptr<I>& slot = Slot();
    if (!slot) slot = MakeDesktop();
    return *slot;
  }
  // Installs `form` (nullptr: back to the desktop form) and returns the one it replaces.
  static std::unique_ptr<I> Install(std::unique_ptr<I> form) {
    std::swap(Slot(), form);
    return form;
  }
  // Defined beside each service's desktop form.
  static std::unique_ptr<I> MakeDesktop();

 private:
  static std::unique_ptr<I>& Slot() {
    static std::unique_ptr<I> slot;
    return slot;
  }
};

// Installs a form of type T for its own lifetime and restores the previous one.
template <class I, class T>
class ScopedService {
 public:
  template <class... Args>
  explicit ScopedService(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    form_ = form.get();
    previous_ = Service<I>::Install(std::move(form));
  }
  ~ScopedService() { Service<I>::Install(std::move(previous_)); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;
  T& operator*() const { return *form_; }
  T* operator->() const { return form_; }

 private:
  T* form_;
  std::unique_ptr<I> previous_;
};

}  // namespace engine
