/*
 * Plays an AnimatorGraph on a game object. Bind flattens the curves of all clips into one list of
 * distinct path and property pairs, and gives each clip a row of curve pointers with the same
 * indices. Restart enters the entry state; from then on Advance tries transitions, lets Play move
 * the time and fire events, and has ApplyPose write the sampled values to the objects. An event
 * can call back into this class, so generation_ counts the jumps between states and tells Play
 * when what it was playing has been replaced.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

namespace {

// The colour an animation tints: an interface graphic's, else a world sprite's.
Color* AnimatedColor(GameObject& o) {
  if (auto* g = o.GetComponent<Graphic>()) return &g->color;
  if (auto* s = o.GetComponent<SpriteRenderer>()) return &s->color;
  return nullptr;
}

// Must pick the same source as WriteProperty for every property, because Bind later writes back
// the value read here. Position is the anchored one when there is a RectTransform, and Alpha
// prefers a CanvasGroup over the colour's own alpha.
float ReadProperty(GameObject& o, AnimatedProperty p) {
  auto* rt = o.GetComponent<RectTransform>();
  Vec3 lp = o.transform().localPosition();
  Color* animated = AnimatedColor(o);
  Color c = animated ? *animated : Color{};
  switch (p) {
    case AnimatedProperty::PositionX: return rt ? rt->anchoredPosition.x : lp.x;
    case AnimatedProperty::PositionY: return rt ? rt->anchoredPosition.y : lp.y;
    case AnimatedProperty::ScaleX: return o.transform().localScale().x;
    case AnimatedProperty::ScaleY: return o.transform().localScale().y;
    case AnimatedProperty::Rotation: return WrapAngle(o.transform().localEulerAngles().z);
    case AnimatedProperty::Alpha:
      if (auto* g = o.GetComponent<CanvasGroup>()) return g->alpha;
      return c.a;
    case AnimatedProperty::ColorR: return c.r;
    case AnimatedProperty::ColorG: return c.g;
    case AnimatedProperty::ColorB: return c.b;
    case AnimatedProperty::ColorA: return c.a;
  }
  return 0;
}

void WriteProperty(GameObject& o, AnimatedProperty p, float v) {
  Transform& t = o.transform();
  auto* rt = o.GetComponent<RectTransform>();
  // Reads the whole position first and changes one axis, so the other axis keeps what another
  // curve or other code gave it.
  auto setPos = [&](int axis) {
    if (rt) {
      Vec2 a = rt->anchoredPosition;
      (axis == 0 ? a.x : a.y) = v;
      rt->SetAnchoredPosition(a);
    } else {
      Vec3 lp = t.localPosition();
      (axis == 0 ? lp.x : lp.y) = v;
      t.SetLocalPosition(lp);
    }
  };
  // Does nothing on an object with no colour. The channel numbers passed below follow the order of
  // `ch`.
  auto setColor = [&](int channel) {
    if (Color* c = AnimatedColor(o)) {
      float* ch[4] = {&c->r, &c->g, &c->b, &c->a};
      *ch[channel] = v;
    }
  };
  switch (p) {
    case AnimatedProperty::PositionX: setPos(0); break;
    case AnimatedProperty::PositionY: setPos(1); break;
    case AnimatedProperty::ScaleX: { Vec3 s = t.localScale(); s.x = v; t.SetLocalScale(s); break; }
    case AnimatedProperty::ScaleY: { Vec3 s = t.localScale(); s.y = v; t.SetLocalScale(s); break; }
    case AnimatedProperty::Rotation: { Vec3 e = t.localEulerAngles(); e.z = v; t.SetLocalEulerAngles(e); break; }
    case AnimatedProperty::Alpha:
      if (auto* g = o.GetComponent<CanvasGroup>()) g->alpha = v;
      else setColor(3);
      break;
    case AnimatedProperty::ColorR: setColor(0); break;
    case AnimatedProperty::ColorG: setColor(1); break;
    case AnimatedProperty::ColorB: setColor(2); break;
    case AnimatedProperty::ColorA: setColor(3); break;
  }
}

}  // namespace

// Binds here because Restart, run by OnEnable, poses the object through bindings_. With no
// controller, a graph given earlier through SetGraph stays in place.
void Animator::Awake() {
  if (controller) graph_ = controller->graph();
  Bind();
}

// On an inactive object this only binds; OnEnable starts the playback later.
void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> g) {
  graph_ = std::move(g);
  Bind();
  if (isActiveAndEnabled()) Restart();
}

// Builds the tables in two passes, as a row can be sized only once all pairs are known. If clip A
// has curves for ScaleX and ScaleY and clip B only for ScaleY, the rows are [x, y] and [null, y].
// The curve pointers point into graph_, so it must stay held and unchanged until the next Bind.
void Animator::Bind() {
  // The pose the object has before any clip touched it: what a state without a curve for a
  // property shows.
  for (auto& b : bindings_) {
    // Has to come before the new defaults are read from the same objects. If a clip has left a
    // scale at 0.85 where it was 1 before, skipping this would make 0.85 the new default.
    if (GameObject* o = b.target.Get()) WriteProperty(*o, b.property, b.defaultValue);
  }
  bindings_.clear();
  clipCurves_.clear();
  values_.clear();
  if (!graph_) return;
  // Parameters exist before the first activation, so a trigger set on a hidden object is kept
  // (until the activation starts everything afresh).
  for (const auto& p : graph_->parameters) values_.push_back(p.defaultValue);
  struct Key {
    std::string path;
    AnimatedProperty property;
  };
  std::vector<Key> keys;
  for (const AnimationClip& clip : graph_->clips) {
    for (const AnimationBinding& b : clip.curves) {
      bool known = false;
      for (auto& k : keys) known = known || (k.path == b.path && k.property == b.property);
      if (known) continue;
      keys.push_back({b.path, b.property});
      // An empty path means the animator's own object.
      GameObject* target = b.path.empty() ? &gameObject() : nullptr;
      if (!target) {
        if (Transform* t = transform().Find(b.path)) target = &t->gameObject();
      }
      if (!target) {
        Log::Write(LogLevel::Warning, "Animator on '" + gameObject().name() + "': clip " + clip.name + " animates missing object '" +
                                          b.path + "'");
      }
      // A missing target still gets an entry, so that bindings_, `keys` and the rows of
      // clipCurves_ share their indices. ApplyPose skips it.
      bindings_.push_back({Handle<GameObject>(target), b.property, target ? ReadProperty(*target, b.property) : 0});
    }
  }
  for (const AnimationClip& clip : graph_->clips) {
    std::vector<const AnimationCurve*> curves(keys.size(), nullptr);
    for (const AnimationBinding& b : clip.curves) {
      for (size_t i = 0; i < keys.size(); ++i) {
        // If a clip has two curves for the same pair, the one listed later wins.
        if (keys[i].path == b.path && keys[i].property == b.property) curves[i] = &b.curve;
      }
    }
    clipCurves_.push_back(std::move(curves));
  }
}

// Only the pose is applied here. The entry state stays fresh, so its event at 0 waits for the next
// Advance. Without a graph no state is left playing.
void Animator::Restart() {
  values_.clear();
  current_ = {};
  next_ = {};
  if (!graph_) return;
  for (const auto& p : graph_->parameters) values_.push_back(p.defaultValue);
  current_ = {graph_->entryState, 0, true};
  ++generation_;
  ApplyPose();
}

// A parameter of the other type counts as missing: SetBool on a trigger logs the warning and
// changes nothing. values_ runs parallel to the graph's parameters, so the index serves both.
int Animator::FindParam(const std::string& name, AnimatorParameterType type) const {
  int i = graph_ ? graph_->FindParameter(name) : -1;
  if (i < 0 || graph_->parameters[i].type != type || i >= static_cast<int>(values_.size())) {
    Log::Write(LogLevel::Warning, "Animator on '" + gameObject().name() + "': parameter '" + name + "' does not exist");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(const std::string& name) {
  if (int i = FindParam(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (int i = FindParam(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int i = FindParam(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value;
}

bool Animator::GetBool(const std::string& name) const {
  int i = FindParam(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[i];
}

bool Animator::HasParameter(const std::string& name) const {
  return graph_ && graph_->FindParameter(name) >= 0;
}

// The reference points into the graph, so copy the name if it has to outlive a SetGraph.
const std::string& Animator::currentStateName() const {
  static const std::string none;
  return graph_ && current_.state >= 0 ? graph_->states[current_.state].name : none;
}

const std::string& Animator::nextStateName() const {
  static const std::string none;
  return graph_ && next_.state >= 0 ? graph_->states[next_.state].name : none;
}

// Time is never wrapped, so a looping clip counts its loops: 0.75 s into a 0.3 s clip gives 2.5. A
// state with no clip, or one of zero length, reports 1, which lets an exit time of up to 1 pass at
// once.
float Animator::normalizedTime() const {
  const AnimationClip* clip = graph_ ? graph_->ClipOf(current_.state) : nullptr;
  return clip && clip->length > 0 ? current_.time / clip->length : 1;
}

void Animator::Update() { Advance(time().deltaTime); }

void Animator::Advance(float dt) {
  if (!graph_ || current_.state < 0) return;
  // Tried before the time moves, so an exit time reached in this step takes effect on the next
  // one.
  if (next_.state < 0) TryTransitions();
  float step = dt * speed;
  if (!Play(current_, step)) return;
  if (next_.state >= 0) {
    if (!Play(next_, step)) return;
    // Advances by the animator's speed but not the state's. With a duration of 0.1 and steps of
    // 0.06 the fade ends on the second step, at 0.12.
    transitionTime_ += step;
    if (transitionTime_ >= transitionDuration_) {
      // The new state keeps its time and its cleared fresh flag, so it plays on without firing its
      // event at 0 again.
      current_ = next_;
      next_ = {};
    }
  }
  ApplyPose();
}

bool Animator::TryTransitions() {
  // Transitions from any state come first, as listed; then the current state's own.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : graph_->transitions) {
      if (pass == 0 ? t.from != -1 : t.from != current_.state) continue;
      // Keeps an any-state transition from restarting its own target on each frame while its
      // conditions hold.
      if (t.from == -1 && t.to == current_.state && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
      bool holds = true;
      for (const AnimatorCondition& c : t.conditions) {
        int p = graph_->FindParameter(c.parameter);
        holds = holds && p >= 0 && values_[p] == c.value;
      }
      if (!holds) continue;
      // Triggers are used up only after every condition has held, so a transition that fails
      // leaves them set for others. The index needs no check here, since a missing parameter has
      // already failed above.
      for (const AnimatorCondition& c : t.conditions) {
        int p = graph_->FindParameter(c.parameter);
        if (graph_->parameters[p].type == AnimatorParameterType::Trigger) values_[p] = false;
      }
      Begin(t.to, t.duration);
      return true;
    }
  }
  return false;
}

void Animator::Begin(int state, float duration) {
  ++generation_;
  // Without a duration the change is a cut, and the old state gets no further events.
  if (duration <= 0) {
    current_ = {state, 0, true};
    next_ = {};
    return;
  }
  next_ = {state, 0, true};
  transitionTime_ = 0;
  transitionDuration_ = duration;
}

// Moves the time before any event fires, since an event may restart playback and so replace the
// state that `p` refers to.
bool Animator::Play(Playing& p, float dt) {
  const AnimationClip* clip = graph_->ClipOf(p.state);
  float from = p.time;
  float to = from + dt * graph_->states[p.state].speed;
  bool fresh = p.fresh;
  p.time = to;
  p.fresh = false;
  if (!clip || clip->events.empty()) return true;

  // Every event time passed in (from, to], or [from, to] on the state's first frame.
  std::shared_ptr<const AnimatorGraph> keep = graph_;
  Handle<Animator> self(this);
  uint64_t generation = generation_;
  auto passes = [&](float t) { return (fresh ? t >= from : t > from) && t <= to; };
  auto fire = [&](const AnimationEvent& e) {
    CallMethodByName(gameObject(), e.method, "AnimationEvent");
    // An event that hid the object or restarted playback ends this frame's playback.
    return self && isActiveAndEnabled() && generation_ == generation;
  };
  float length = clip->length;
  if (!clip->loop || length <= 0) {
    for (const AnimationEvent& e : clip->events) {
      if (e.time <= length && passes(e.time) && !fire(e)) return false;
    }
    return true;
  }
  // Each loop k shifts the events by k clip lengths. Going from 0.9 to 2.1 in a clip of length 1,
  // k runs from 0 to 2 and an event at 0.5 gives 0.5, 1.5 and 2.5, of which only 1.5 fires. The
  // limit on k bounds the work when a very short clip passes many loops in one step.
  long first = static_cast<long>(std::floor(from / length));
  long last = static_cast<long>(std::floor(to / length));
  for (long k = first; k <= last && k - first < 10000; ++k) {
    for (const AnimationEvent& e : clip->events) {
      float t = static_cast<float>(k) * length + e.time;
      if (passes(t) && !fire(e)) return false;
    }
  }
  return true;
}

float Animator::Sample(const Playing& p, size_t binding) const {
  const AnimationClip* clip = graph_->ClipOf(p.state);
  if (!clip) return bindings_[binding].defaultValue;
  // A clip was found, so the state's clip index is valid for clipCurves_ too, which has one row
  // per clip.
  const AnimationCurve* curve = clipCurves_[graph_->states[p.state].clip][binding];
  return curve ? curve->Evaluate(clip->SampleTime(p.time)) : bindings_[binding].defaultValue;
}

// Writes every binding each time, also those the state has no curve for, so a property animated by
// the last state returns to its default. In a cross-fade 0.025 s into 0.1 s the weight is 0.25,
// and a scale going from 1 to 0.8 is written as 0.95.
void Animator::ApplyPose() {
  if (!graph_ || current_.state < 0) return;
  float w = next_.state >= 0 && transitionDuration_ > 0 ? Clamp01(transitionTime_ / transitionDuration_) : 0;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    GameObject* o = bindings_[i].target.Get();
    if (!o) continue;
    float v = Sample(current_, i);
    if (next_.state >= 0) v = Lerp(v, Sample(next_, i), w);
    WriteProperty(*o, bindings_[i].property, v);
  }
}

}  // namespace engine::ui
