/*
 * Turns control readings into action phases and callbacks. On each update a map passes the input
 * to its enabled actions: Compute evaluates the usable bindings and keeps the strongest, Feed
 * compares that value with the press rules and the current phase, and Fire stores the new phase
 * and raises the event. Callbacks run in the middle of this and may disable the action, so
 * enabled() or phase_ is read again between events. The parser at the top reads lists of names
 * with numeric parameters.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative char.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

// ---- Names and parameters.

float NameAndParameters::Get(std::string_view key, float fallback) const {
  // Keys match without regard to case, and the first match wins if a key is repeated.
  for (auto& [k, v] : parameters) {
    if (SameNoCase(k, key)) return v;
  }
  return fallback;
}

bool ParseNameAndParametersList(std::string_view text, std::vector<NameAndParameters>& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // "hold(time=2), tap" gives two items: hold with time 2, and tap without parameters. Empty items
  // are skipped. On failure, out keeps the items finished before the bad one.
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    size_t end = i;
    int depth = 0;
    // Separators inside parentheses belong to the parameters, so only those at depth 0 end an
    // item.
    while (end < text.size() && (depth > 0 || (text[end] != ',' && text[end] != ';'))) {
      if (text[end] == '(') ++depth;
      if (text[end] == ')') --depth;
      ++end;
    }
    std::string_view item = Trim(text.substr(i, end - i));
    i = end + 1;
    if (item.empty()) continue;
    NameAndParameters np;
    size_t open = item.find('(');
    np.name = std::string(Trim(item.substr(0, open)));
    if (np.name.empty()) return fail("a name is missing in \"" + std::string(text) + "\"");
    if (open != std::string_view::npos) {
      if (item.back() != ')') return fail("\"" + std::string(item) + "\" lacks its closing ')'");
      // Cuts off both parentheses: in "a(b=1)" open is 1 and the size 6, so 3 characters from
      // position 2 remain, "b=1".
      std::string_view params = item.substr(open + 1, item.size() - open - 2);
      size_t p = 0;
      while (p <= params.size()) {
        size_t comma = params.find(',', p);
        std::string_view pair = Trim(params.substr(p, comma == std::string_view::npos ? std::string_view::npos : comma - p));
        // One past the size ends the loop, whose <= still lets an empty parameter list through
        // once.
        p = comma == std::string_view::npos ? params.size() + 1 : comma + 1;
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return fail("parameter \"" + std::string(pair) + "\" has no value");
        std::string key(Trim(pair.substr(0, eq)));
        std::string value(Trim(pair.substr(eq + 1)));
        float number;
        if (SameNoCase(value, "true")) number = 1;
        else if (SameNoCase(value, "false")) number = 0;
        else {
          char* stop = nullptr;
          number = std::strtof(value.c_str(), &stop);
          // strtof also stops at the terminator for an empty string, so emptiness needs its own
          // test; any text left after the number is an error.
          if (value.empty() || *stop != '\0') return fail("parameter \"" + key + "\" is not a number: \"" + value + "\"");
        }
        np.parameters.emplace_back(key, number);
      }
    }
    out.push_back(std::move(np));
  }
  return true;
}

// ---- Values.

ControlValue InputAction::Process(ControlValue v, const std::vector<Processor>& processors) {
  // Processors run in list order, and the order counts: 0.8 scaled by 2 and then clamped to 0..1
  // gives 1, but clamped first it gives 1.6. The single-axis kinds change only x.
  for (const Processor& p : processors) {
    switch (p.kind) {
      case Processor::Kind::NormalizeVector2: v.v = v.v.Normalized(); break;
      case Processor::Kind::InvertVector2: v.v = {p.a > 0 ? -v.v.x : v.v.x, p.b > 0 ? -v.v.y : v.v.y}; break;
      case Processor::Kind::ScaleVector2: v.v = {v.v.x * p.a, v.v.y * p.b}; break;
      case Processor::Kind::Invert: v.v.x = -v.v.x; break;
      case Processor::Kind::Scale: v.v.x *= p.a; break;
      case Processor::Kind::Clamp: v.v.x = std::clamp(v.v.x, p.a, p.b); break;
    }
  }
  return v;
}

ControlValue InputAction::Evaluate(const Resolved& r, const InputSystem& input) const {
  ControlValue v;
  v.kind = r.valueKind;
  switch (r.kind) {
    case Resolved::Kind::Control:
      v = input.ReadControl(r.control);
      break;
    case Resolved::Kind::Vector2Composite: {
      float dir[4] = {0, 0, 0, 0};
      // Several controls may serve one direction; the one pushed furthest counts.
      for (const Part& p : r.parts) dir[p.direction] = std::max(dir[p.direction], input.ReadControl(p.control).magnitude());
      // Every mode but 2 turns each direction into fully on or off at 0.5. With directions 0 and 3
      // both at 0.8, mode 2 gives (0.8, 0.8), mode 0 about (0.71, 0.71) and other modes (1, 1).
      if (r.mode != 2) {
        for (float& d : dir) d = d >= 0.5f ? 1.0f : 0.0f;
      }
      // Directions 0 and 1 are positive and negative y, 2 and 3 negative and positive x; opposite
      // ones cancel out.
      v.v = {dir[3] - dir[2], dir[0] - dir[1]};
      if (r.mode == 0) v.v = v.v.Normalized();
      break;
    }
    case Resolved::Kind::AxisComposite: {
      float dir[2] = {0, 0};
      for (const Part& p : r.parts) dir[p.direction] = std::max(dir[p.direction], input.ReadControl(p.control).magnitude());
      float neg = dir[0] >= 0.5f, pos = dir[1] >= 0.5f;
      // Neither side or both give the middle of the range: for -1 to 1 that is 0, and the positive
      // side alone gives 1.
      v.v = {neg == pos ? (r.minValue + r.maxValue) / 2 : (pos ? r.maxValue : r.minValue), 0};
      break;
    }
  }
  return Process(v, r.processors);
}

bool InputAction::BindingActive(const Resolved& r) const {
  const InputActionAsset* asset = map_ ? map_->asset() : nullptr;
  // Masks and device lists belong to the asset, so without one nothing filters the binding.
  if (!asset) return true;
  const InputBinding& b = map_->bindings()[r.binding];
  if (asset->bindingMask && !asset->bindingMask->groups.empty()) {
    bool inGroup = false;
    std::string_view groups = b.groups;
    size_t p = 0;
    while (p <= groups.size() && !inGroup) {
      size_t semi = groups.find(';', p);
      std::string_view g = groups.substr(p, semi == std::string_view::npos ? std::string_view::npos : semi - p);
      // A binding in "Pad;Touch" passes a mask of "touch" on its second group; a binding without
      // groups fails a mask that names one.
      inGroup = SameNoCase(g, asset->bindingMask->groups);
      p = semi == std::string_view::npos ? groups.size() + 1 : semi + 1;
    }
    if (!inGroup) return false;
  }
  if (asset->devices) {
    // A composite is judged by the device of its first part alone. A device list that is present
    // but empty turns off every binding.
    InputDevice device = r.parts.empty() ? r.control.device : r.parts.front().control.device;
    bool listed = false;
    for (const std::string& d : *asset->devices) listed = listed || SameNoCase(d, DeviceName(device));
    if (!listed) return false;
  }
  return true;
}

ControlValue InputAction::Compute(const InputSystem& input) const {
  ControlValue best = Zero();
  // Starting below 0 lets a resting binding replace the default; on a tie the earlier binding
  // stays.
  float bestMagnitude = -1;
  // Several bindings: the one pushed furthest drives the action.
  for (const Resolved& r : resolved_) {
    if (!BindingActive(r)) continue;
    ControlValue v = Evaluate(r, input);
    // Bindings of another kind are converted before comparing: a vector action takes x with y at
    // 0, the others take the magnitude.
    if (v.kind != valueKind_) {
      v = valueKind_ == ControlKind::Vector2 ? ControlValue{{v.v.x, 0}, ControlKind::Vector2}
                                             : ControlValue{{v.magnitude(), 0}, ControlKind::Button};
    }
    float m = v.magnitude();
    if (m > bestMagnitude) {
      best = v;
      bestMagnitude = m;
    }
  }
  // These are the action's own processors, applied after those of the winning binding.
  return Process(best, processors_);
}

// ---- Phases.

void InputAction::Fire(InputActionPhase phase) {
  // Canceled is only reported, never stored: the action goes back to Waiting while the context
  // still says Canceled. The phase is set before the event, so handlers already see the new state.
  phase_ = phase == InputActionPhase::Canceled ? InputActionPhase::Waiting : phase;
  CallbackContext ctx{this, phase, value_};
  switch (phase) {
    case InputActionPhase::Started: started.Raise(ctx); break;
    case InputActionPhase::Performed: performed.Raise(ctx); break;
    case InputActionPhase::Canceled: canceled.Raise(ctx); break;
    default: break;
  }
}

void InputAction::Feed(ControlValue v) {
  value_ = v;
  float m = v.magnitude();
  bool active = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  if (interaction_.kind == Interaction::Kind::Press) {
    // The release point lies below the press point so that a wavering control does not fire
    // repeatedly. With a press point of 0.5, readings of 0.6, 0.4 and 0.3 press at 0.6, do nothing
    // at 0.4 and release below 0.375.
    float press = interaction_.pressPoint, release = press * 0.75f;
    // 0 performs on press, 1 on release, and other values on both; Canceled follows the release in
    // each case.
    int behavior = interaction_.behavior;
    if (!waitingForRelease_ && m >= press) {
      waitingForRelease_ = true;
      Fire(InputActionPhase::Started);
      if (behavior != 1 && enabled()) Fire(InputActionPhase::Performed);
    } else if (waitingForRelease_ && m < release) {
      waitingForRelease_ = false;
      if (behavior != 0) Fire(InputActionPhase::Performed);
      if (enabled()) Fire(InputActionPhase::Canceled);
    }
    return;
  }
  switch (type_) {
    case InputActionType::Value:
      // Performed repeats with each changed value above 0, and Started comes only with the first.
      if (m > 0) {
        if (!active) Fire(InputActionPhase::Started);
        if (enabled()) Fire(InputActionPhase::Performed);
      } else if (active) {
        Fire(InputActionPhase::Canceled);
      }
      break;
    case InputActionType::Button: {
      float press = 0.5f, release = press * 0.75f;
      // phase_ is read afresh on the next line, so a jump from 0 to 1 fires Started and Performed
      // in one call. A push that never reaches 0.5 is cancelled only at 0; a performed one already
      // below 0.375.
      if (phase_ == InputActionPhase::Waiting && m > 0) Fire(InputActionPhase::Started);
      if (phase_ == InputActionPhase::Started && m >= press) Fire(InputActionPhase::Performed);
      else if ((phase_ == InputActionPhase::Started && m == 0) || (phase_ == InputActionPhase::Performed && m < release)) {
        Fire(InputActionPhase::Canceled);
      }
      break;
    }
    case InputActionType::PassThrough:
      // Every change is reported, a return to 0 included; Canceled comes only from Disable.
      Fire(InputActionPhase::Performed);
      break;
  }
}

void InputAction::Update(const InputSystem& input) {
  if (!enabled()) return;
  ControlValue raw = Compute(input);
  if (firstLook_) {
    firstLook_ = false;
    lastRaw_ = raw;
    // Without the initial check, a control already held when the action was enabled is not
    // news: it counts once it moves.
    if (initialStateCheck_ && raw.magnitude() > 0) Feed(raw);
    return;
  }
  // A control held still sends nothing more, since only a changed value reaches Feed.
  if (raw == lastRaw_) return;
  lastRaw_ = raw;
  Feed(raw);
}

bool InputAction::IsPressed() const {
  if (!enabled()) return false;
  float press = interaction_.kind == Interaction::Kind::Press ? interaction_.pressPoint : 0.5f;
  // Compares with the press point alone: at 0.4 a default button no longer counts as pressed,
  // though its phase stays Performed until 0.375 is passed.
  return value_.magnitude() >= press;
}

void InputAction::Enable() {
  if (enabled()) return;
  phase_ = InputActionPhase::Waiting;
  value_ = lastRaw_ = Zero();
  // The first Update after enabling then only records a baseline, unless the initial check lets a
  // held control through.
  firstLook_ = true;
  waitingForRelease_ = false;
  if (map_) map_->RefreshRegistration();
}

void InputAction::Disable() {
  if (!enabled()) return;
  if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
    // Cleared before Fire, because the context carries value_ and handlers of Canceled should
    // receive zero.
    value_ = Zero();
    Fire(InputActionPhase::Canceled);
  }
  phase_ = InputActionPhase::Disabled;
  value_ = Zero();
  waitingForRelease_ = false;
  if (map_) map_->RefreshRegistration();
}

// ---- Maps.

InputActionMap::~InputActionMap() { InputSystem::Unregister(this); }

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  for (auto& a : actions_) {
    // Names match without regard to case, ids only exactly, and an empty id is never compared. A
    // failed search returns null; the flag only adds a log entry.
    if (SameNoCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId)) return a.get();
  }
  if (throwIfNotFound) {
    Log::Write(LogLevel::Error, "Cannot find action '" + std::string(nameOrId) + "' in map '" + name_ + "'");
  }
  return nullptr;
}

void InputActionMap::Enable() {
  for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
  for (auto& a : actions_) a->Disable();
}

// One enabled action is enough, so a map stays registered until its last action is disabled.
bool InputActionMap::enabled() const {
  for (auto& a : actions_) {
    if (a->enabled()) return true;
  }
  return false;
}

void InputActionMap::RefreshRegistration() {
  if (enabled()) InputSystem::Register(this);
  else InputSystem::Unregister(this);
}

void InputActionMap::Update(const InputSystem& input) {
  for (auto& a : actions_) {
    // A handler may have disabled this map on the way.
    if (a->enabled()) a->Update(input);
  }
}

}  // namespace engine
