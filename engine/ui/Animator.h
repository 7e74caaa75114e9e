// Plays an animator controller on its object: the entry state from the start each time the
// object is activated, transitions on triggers, booleans and exit times, the clips' curves
// written to the animated properties, and the clips' events calling methods by name.
//
// Parameters and state start afresh on every activation. An event fires once each time
// playback passes its time, in time order, also when one frame passes several; an event at
// 0 fires on the state's first frame. Events of the state being left still fire during a
// cross-fade. If an event deactivates the object, the rest of that frame is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/content/RecordRef.h"
#include "engine/ui/AnimatorController.h"

namespace engine::ui {

class Animator : public Component {
 public:
  // The content's controller, played from the first activation on.
  RecordRef<AnimatorController> controller;
  float speed = 1;
  static void DeclareFields(Fields<Animator>& f);

  // Plays another graph from now on (code that builds its own).
  void SetGraph(std::shared_ptr<const AnimatorGraph> g);
  const AnimatorGraph* graph() const { return graph_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // The state playing (the one being left, during a cross-fade) and how far into it.
  const std::string& currentStateName() const;
  float currentStateTime() const { return current_.time; }
  // Played fraction of the current state's clip (past 1 once a clip that does not loop ends).
  float normalizedTime() const;
  bool IsInTransition() const { return next_.state >= 0; }
  const std::string& nextStateName() const;

  // One step of playback; Update calls it with the frame's time.
  void Advance(float dt);
  // Back to the entry state at its start with default parameters, its first pose applied.
  void Restart();

 protected:
  void Awake() override;
  void OnEnable() override { Restart(); }
  void Update() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0;
    bool fresh = true;  // nothing played yet: an event at 0 is still ahead
  };
  struct Binding {
    Handle<GameObject> target;
    AnimatedProperty property;
    float defaultValue;
  };

  void Bind();
  int FindParam(const std::string& name, AnimatorParameterType type) const;
  bool TryTransitions();
  void Begin(int state, float duration);
  // Plays `dt` of a state, firing its events; false if an event stopped the animator.
  bool Play(Playing& p, float dt);
  void ApplyPose();
  float Sample(const Playing& p, size_t binding) const;

  std::shared_ptr<const AnimatorGraph> graph_;
  std::vector<Binding> bindings_;
  // For each clip, the curve that drives each binding (or none).
  std::vector<std::vector<const AnimationCurve*>> clipCurves_;
  std::vector<bool> values_;  // per parameter
  Playing current_, next_;
  float transitionTime_ = 0, transitionDuration_ = 0;
  uint64_t generation_ = 0;  // bumped whenever playback jumps to another state
};

}  // namespace engine::ui
