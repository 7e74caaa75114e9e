// Actions and action maps: named inputs ("Move", "Jump") bound to device controls.
//
// An action follows its controls through phases and raises started, performed and canceled:
//   Value        started and performed when it leaves rest, performed on each new value,
//                canceled when it returns to rest
//   Button       started and performed when pressed past its press point (0.5), canceled
//                when released
//   PassThrough  performed on every new value
// A "Press" interaction changes a button's calls: behavior 0 (press only) is started and
// performed on press, canceled on release; 1 (release only) is started on press, performed
// and canceled on release; 2 (press and release) is started and performed on press,
// performed and canceled on release.
//
// Handlers run inside the input system's update at the start of the frame, one device
// change at a time. They may enable and disable maps, but must not destroy the asset whose
// action is calling them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputControl.h"

namespace engine {

class InputActionAsset;
class InputActionMap;
class InputAssetReader;
class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// One binding as the asset describes it.
struct InputBinding {
  std::string name, id, path, interactions, processors, groups, action;
  bool isComposite = false;
  bool isPartOfComposite = false;
};

// "Name(key=value,...)", as interactions and processors are written.
struct NameAndParameters {
  std::string name;
  std::vector<std::pair<std::string, float>> parameters;
  float Get(std::string_view key, float fallback) const;
};
// A list separated by ',' or ';'; false with the reason for text that is not one.
bool ParseNameAndParametersList(std::string_view text, std::vector<NameAndParameters>& out, std::string* error);

class InputAction {
 public:
  struct CallbackContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    ControlValue value;

    // float or Vec2. A vector read as a float is its length; a float read as a vector is (x, 0).
    template <class T>
    T ReadValue() const;
    bool ReadValueAsButton() const;
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
  };

  Event<const CallbackContext&> started;
  Event<const CallbackContext&> performed;
  Event<const CallbackContext&> canceled;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionType type() const { return type_; }
  const std::string& expectedControlType() const { return expectedControlType_; }
  bool initialStateCheck() const { return initialStateCheck_; }
  InputActionMap& actionMap() const { return *map_; }

  // The current value; zero while disabled.
  template <class T>
  T ReadValue() const {
    return CallbackContext{this, phase_, value_}.ReadValue<T>();
  }
  bool IsPressed() const;
  InputActionPhase phase() const { return phase_; }
  bool enabled() const { return phase_ != InputActionPhase::Disabled; }
  void Enable();
  // A started or performed action is canceled first.
  void Disable();

 private:
  friend class InputActionMap;
  friend class InputActionAsset;
  friend class InputAssetReader;

  struct Processor {
    enum class Kind { NormalizeVector2, InvertVector2, ScaleVector2, Invert, Scale, Clamp } kind;
    float a = 0, b = 0;
  };
  struct Interaction {
    enum class Kind { Default, Press } kind = Kind::Default;
    int behavior = 0;
    float pressPoint = 0.5f;
  };
  struct Part {
    int direction;  // 2DVector: 0 up, 1 down, 2 left, 3 right; 1DAxis: 0 negative, 1 positive
    InputControl control;
  };
  struct Resolved {
    enum class Kind { Control, Vector2Composite, AxisComposite } kind = Kind::Control;
    int binding = 0;  // index of the binding (or composite head) in the map
    InputControl control;
    std::vector<Part> parts;
    int mode = 0;  // 2DVector: 0 digital normalised, 1 digital, 2 analog
    float minValue = -1, maxValue = 1;
    std::vector<Processor> processors;
    ControlKind valueKind = ControlKind::Button;
  };

  ControlValue Compute(const InputSystem& input) const;
  ControlValue Evaluate(const Resolved& r, const InputSystem& input) const;
  static ControlValue Process(ControlValue v, const std::vector<Processor>& processors);
  bool BindingActive(const Resolved& r) const;
  void Update(const InputSystem& input);
  void Feed(ControlValue v);
  void Fire(InputActionPhase phase);
  ControlValue Zero() const { return ControlValue{{}, valueKind_}; }

  InputActionMap* map_ = nullptr;
  std::string name_, id_, expectedControlType_;
  InputActionType type_ = InputActionType::Value;
  ControlKind valueKind_ = ControlKind::Button;
  bool initialStateCheck_ = false;
  Interaction interaction_;
  std::vector<Processor> processors_;
  std::vector<Resolved> resolved_;

  InputActionPhase phase_ = InputActionPhase::Disabled;
  ControlValue value_;    // after processing, as handlers read it
  ControlValue lastRaw_;  // what the controls gave at the last look
  bool firstLook_ = false;
  bool waitingForRelease_ = false;
};

template <>
inline float InputAction::CallbackContext::ReadValue<float>() const {
  return value.kind == ControlKind::Button ? value.v.x : value.v.Length();
}
template <>
inline Vec2 InputAction::CallbackContext::ReadValue<Vec2>() const {
  return value.kind == ControlKind::Vector2 ? value.v : Vec2{value.v.x, 0};
}
inline bool InputAction::CallbackContext::ReadValueAsButton() const { return value.magnitude() >= 0.5f; }

class InputActionMap {
 public:
  InputActionMap() = default;
  ~InputActionMap();
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }
  InputActionAsset* asset() const { return asset_; }

  // By name (case-insensitive) or id; nullptr if none, logged as an error when
  // `throwIfNotFound` (the name says what the host would do; we log instead).
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

  void Enable();
  void Disable();
  // Any of its actions enabled.
  bool enabled() const;

 private:
  friend class InputAction;
  friend class InputActionAsset;
  friend class InputAssetReader;
  friend class InputSystem;
  void Update(const InputSystem& input);
  void RefreshRegistration();

  InputActionAsset* asset_ = nullptr;
  std::string name_, id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<InputBinding> bindings_;
};

}  // namespace engine
