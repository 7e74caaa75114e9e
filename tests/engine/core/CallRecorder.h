// A component that writes every lifecycle call it receives to a shared list, so that tests
// can compare whole orders at once. Hooks let a test act from inside a call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace enginetest {

struct CallLog {
  std::vector<std::string> calls;
  void Add(std::string s) { calls.push_back(std::move(s)); }
};

class CallRecorder : public engine::Component {
 public:
  using Hook = std::function<void(CallRecorder&)>;

  CallRecorder(CallLog& log, std::string id) : log_(log), id_(std::move(id)) {}

  const std::string& id() const { return id_; }

  Hook onAwake, onEnable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;
  // FixedUpdate is noisy; tests that care switch it on.
  bool recordFixed = false;

 protected:
  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable", onEnable); }
  void Start() override { Record("Start", onStart); }
  void Update() override { Record("Update", onUpdate); }
  void FixedUpdate() override {
    if (recordFixed) Record("FixedUpdate", onFixedUpdate);
    else if (onFixedUpdate) onFixedUpdate(*this);
  }
  void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  void Record(const char* call, const Hook& hook) {
    log_.Add(id_ + "." + call);
    if (hook) hook(*this);
  }

  CallLog& log_;
  std::string id_;
};

}  // namespace enginetest
