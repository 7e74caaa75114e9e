/*
 * Turns an asset's JSON text into maps, actions and resolved bindings, then answers lookups over
 * them. Loading runs in a fixed order: a map is made, its actions are read, and then its bindings,
 * which attach to those actions. One reader serves the whole load, and its problem string is the
 * shared stop signal: the first fault is kept there, the loops end on it, and the half-built asset
 * is dropped. The asset owns its maps and the maps own their actions, so pointers handed out by
 * the lookups last only as long as the asset.
 */
#include "engine/input/InputActionAsset.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"

namespace engine {
namespace {

// Compares byte by byte. The casts matter because tolower is undefined for a negative char, which
// a byte of UTF-8 text can be.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// A missing key and an explicit null both give empty text. A value of another type also gives
// empty text but records a problem, so the caller can read on and the load still fails later.
std::string Text(const Json& j, const char* key, const std::string& where, std::string& problem) {
  if (!j.contains(key) || j[key].is_null()) return {};
  if (!j[key].is_string()) {
    if (problem.empty()) problem = where + ": \"" + key + "\" must be text";
    return {};
  }
  return j[key].get<std::string>();
}

// Unlike Text, this does not accept null: a key that is present must hold true or false.
bool Flag(const Json& j, const char* key, const std::string& where, std::string& problem) {
  if (!j.contains(key)) return false;
  if (!j[key].is_boolean()) {
    if (problem.empty()) problem = where + ": \"" + key + "\" must be true or false";
    return false;
  }
  return j[key].get<bool>();
}

}  // namespace

// Builds actions and resolves their bindings, stopping at the first problem.
class InputAssetReader {
 public:
  // Empty means no fault so far. Text and Flag write to it directly, the methods below through
  // Fail.
  std::string problem;

  // Folds the accepted names into the two kinds a control can give, so "Stick" and "Vector2" are
  // equal from here on. nullopt has two meanings: no type was given, which is fine, or the name is
  // unknown, which also sets problem.
  std::optional<ControlKind> KindOf(const std::string& expected, const std::string& where) {
    if (expected.empty()) return std::nullopt;
    for (const char* v : {"Vector2", "Stick", "Dpad"}) {
      if (SameNoCase(expected, v)) return ControlKind::Vector2;
    }
    for (const char* b : {"Button", "Key", "Axis", "Analog"}) {
      if (SameNoCase(expected, b)) return ControlKind::Button;
    }
    Fail(where + ": unknown expectedControlType \"" + expected + "\"");
    return std::nullopt;
  }

  // Keeps the first message, since later ones are often only consequences of it. A name that is
  // not text, for example, also comes out empty, and "needs a name" must not hide the real reason.
  void Fail(std::string message) {
    if (problem.empty()) problem = std::move(message);
  }

  // Appends in the order written, and the result can depend on it: 0.8 through Scale(factor=2)
  // then Clamp gives 1, through Clamp then Scale 1.6. On failure the entries already appended stay
  // in `out`, so the caller has to give up on the load.
  bool ReadProcessors(const std::string& text, const std::string& where, std::vector<InputAction::Processor>& out) {
    std::vector<NameAndParameters> list;
    std::string why;
    if (!ParseNameAndParametersList(text, list, &why)) {
      Fail(where + ": processors: " + why);
      return false;
    }
    using Kind = InputAction::Processor::Kind;
    for (auto& p : list) {
      // The kind here is a placeholder: a branch below replaces it or the function returns. Kinds
      // without parameters leave a and b at 0.
      InputAction::Processor proc{Kind::NormalizeVector2};
      if (SameNoCase(p.name, "NormalizeVector2")) proc.kind = Kind::NormalizeVector2;
      else if (SameNoCase(p.name, "InvertVector2")) proc = {Kind::InvertVector2, p.Get("invertX", 1), p.Get("invertY", 1)};
      else if (SameNoCase(p.name, "ScaleVector2")) proc = {Kind::ScaleVector2, p.Get("x", 1), p.Get("y", 1)};
      else if (SameNoCase(p.name, "Invert")) proc.kind = Kind::Invert;
      else if (SameNoCase(p.name, "Scale")) proc = {Kind::Scale, p.Get("factor", 1), 0};
      else if (SameNoCase(p.name, "Clamp")) proc = {Kind::Clamp, p.Get("min", 0), p.Get("max", 1)};
      else {
        Fail(where + ": unsupported processor \"" + p.name +
             "\" (NormalizeVector2, InvertVector2, ScaleVector2, Invert, Scale, Clamp)");
        return false;
      }
      out.push_back(proc);
    }
    return true;
  }

  // An empty list succeeds and leaves `out` as it was, which is how ReadBindings tells a binding
  // with no interaction of its own. `out` is written before the range check, so it is not usable
  // after false.
  bool ReadInteraction(const std::string& text, const std::string& where, InputAction::Interaction& out) {
    std::vector<NameAndParameters> list;
    std::string why;
    if (!ParseNameAndParametersList(text, list, &why)) {
      Fail(where + ": interactions: " + why);
      return false;
    }
    if (list.size() > 1) {
      Fail(where + ": only one interaction is supported, not \"" + text + "\"");
      return false;
    }
    if (list.empty()) return true;
    if (!SameNoCase(list[0].name, "Press")) {
      Fail(where + ": unsupported interaction \"" + list[0].name + "\" (Press)");
      return false;
    }
    out.kind = InputAction::Interaction::Kind::Press;
    // The parameter arrives as a float and the cast drops its fraction before the range check, so
    // 1.5 counts as 1.
    out.behavior = static_cast<int>(list[0].Get("behavior", 0));
    out.pressPoint = list[0].Get("pressPoint", 0.5f);
    if (out.behavior < 0 || out.behavior > 2 || out.pressPoint <= 0) {
      Fail(where + ": Press takes behavior 0, 1 or 2 and a pressPoint above 0");
      return false;
    }
    return true;
  }

  // Most faults in a field do not end the method; the remaining fields are read and the caller's
  // loop stops on problem. Only a non-object, a missing name or an unknown type return early.
  void ReadAction(const Json& j, const std::string& where, InputAction& a) {
    if (!j.is_object()) return Fail(where + ": an action is an object");
    a.name_ = Text(j, "name", where, problem);
    if (a.name_.empty()) return Fail(where + ": an action needs a name");
    std::string at = where + " (\"" + a.name_ + "\")";
    a.id_ = Text(j, "id", at, problem);
    std::string type = Text(j, "type", at, problem);
    if (type.empty() || SameNoCase(type, "Value")) a.type_ = InputActionType::Value;
    else if (SameNoCase(type, "Button")) a.type_ = InputActionType::Button;
    else if (SameNoCase(type, "PassThrough")) a.type_ = InputActionType::PassThrough;
    else return Fail(at + ": unknown action type \"" + type + "\" (Value, Button, PassThrough)");
    a.expectedControlType_ = Text(j, "expectedControlType", at, problem);
    // With no expected type the kind is provisional: ReadBindings replaces it with the kind of the
    // action's first binding.
    if (auto k = KindOf(a.expectedControlType_, at)) a.valueKind_ = *k;
    else if (a.type_ == InputActionType::Button) a.valueKind_ = ControlKind::Button;
    a.initialStateCheck_ = Flag(j, "initialStateCheck", at, problem);
    // The results of these two calls can be ignored because a failure is already in problem.
    ReadProcessors(Text(j, "processors", at, problem), at, a.processors_);
    ReadInteraction(Text(j, "interactions", at, problem), at, a.interaction_);
  }

  static const char* DirectionNames(InputAction::Resolved::Kind kind) {
    return kind == InputAction::Resolved::Kind::Vector2Composite ? "up, down, left, right" : "negative, positive";
  }

  // Walks the list in file order, because a composite's parts are tied to it only by following it
  // directly. A plain binding or a composite head becomes one Resolved in its action; a part is
  // added to the open composite instead. A head at 0 with parts at 1 to 4 and a button at 5 gives
  // six map bindings but two Resolved, with binding 0 and 5.
  void ReadBindings(const Json& list, InputActionMap& map) {
    // Points into the resolved_ vector of the action that owns the open composite, so it must not
    // outlive the next push_back there.
    InputAction::Resolved* composite = nullptr;
    std::string compositeName;
    for (size_t i = 0; i < list.size() && problem.empty(); ++i) {
      const Json& j = list[i];
      std::string where = "map \"" + map.name_ + "\", bindings[" + std::to_string(i) + "]";
      if (!j.is_object()) return Fail(where + ": a binding is an object");
      InputBinding b;
      b.name = Text(j, "name", where, problem);
      b.id = Text(j, "id", where, problem);
      b.path = Text(j, "path", where, problem);
      b.interactions = Text(j, "interactions", where, problem);
      b.processors = Text(j, "processors", where, problem);
      b.groups = Text(j, "groups", where, problem);
      b.action = Text(j, "action", where, problem);
      b.isComposite = Flag(j, "isComposite", where, problem);
      b.isPartOfComposite = Flag(j, "isPartOfComposite", where, problem);
      // Name the binding the way a reader finds it in the file.
      std::string label = where + " (";
      if (b.isPartOfComposite) label += "\"" + b.name + "\" of \"" + compositeName + "\", ";
      else if (!b.name.empty()) label += "\"" + b.name + "\", ";
      label += "action \"" + b.action + "\", path \"" + b.path + "\")";
      // Parts are stored too, which keeps the index equal to the entry's position in the JSON
      // list.
      map.bindings_.push_back(b);
      int index = static_cast<int>(map.bindings_.size()) - 1;

      // A part feeds the action of its composite, whatever its own action field says; that field
      // is not looked up here.
      if (b.isPartOfComposite) {
        if (!composite) return Fail(label + ": a composite part without a composite before it");
        InputAction::Part part;
        const char* v2[] = {"up", "down", "left", "right"};
        const char* axis[] = {"negative", "positive"};
        bool isVector = composite->kind == InputAction::Resolved::Kind::Vector2Composite;
        // The position in the name table is the direction code that Part expects, so "left" gives
        // 2 and "positive" gives 1. Reordering either table would swap directions. -1 marks a name
        // that is not found.
        part.direction = -1;
        for (int d = 0; d < (isVector ? 4 : 2); ++d) {
          if (SameNoCase(b.name, isVector ? v2[d] : axis[d])) part.direction = d;
        }
        if (part.direction < 0) {
          return Fail(label + ": unknown composite part \"" + b.name + "\" (" + DirectionNames(composite->kind) + ")");
        }
        std::string why;
        if (!ParseControlPath(b.path, part.control, &why)) return Fail(label + ": " + why);
        // Kind decides here, not device: a gamepad trigger counts as a button and is accepted, a
        // stick is a vector and is refused.
        if (part.control.kind != ControlKind::Button) return Fail(label + ": composite parts must be buttons or keys");
        composite->parts.push_back(part);
        continue;
      }
      // Any entry that is not a part closes the composite. This also drops the pointer before the
      // push_back below can reallocate the vector it points into.
      composite = nullptr;
      InputAction* action = map.FindAction(b.action);
      if (!action) return Fail(label + ": no action \"" + b.action + "\" in the map");

      InputAction::Resolved r;
      r.binding = index;
      if (!ReadProcessors(b.processors, label, r.processors)) return;
      InputAction::Interaction own;
      if (!ReadInteraction(b.interactions, label, own)) return;
      // An action has a single interaction, so one written on a binding replaces the action's own
      // and governs its other bindings too. If several bindings have one, the last in the list
      // wins.
      if (own.kind != InputAction::Interaction::Kind::Default) action->interaction_ = own;
      if (b.isComposite) {
        std::vector<NameAndParameters> head;
        std::string why;
        // The path of a composite is read as a name with parameters, such as "1DAxis(minValue=0)",
        // not as a control path. Exactly one name is allowed.
        if (!ParseNameAndParametersList(b.path, head, &why) || head.size() != 1) {
          return Fail(label + ": a composite's path names it, as \"2DVector\"");
        }
        if (SameNoCase(head[0].name, "2DVector")) {
          r.kind = InputAction::Resolved::Kind::Vector2Composite;
          r.valueKind = ControlKind::Vector2;
          r.mode = static_cast<int>(head[0].Get("mode", 0));
        } else if (SameNoCase(head[0].name, "1DAxis")) {
          r.kind = InputAction::Resolved::Kind::AxisComposite;
          // An axis gives one number, and a single number has kind Button even when it runs from
          // -1 to 1.
          r.valueKind = ControlKind::Button;
          r.minValue = head[0].Get("minValue", -1);
          r.maxValue = head[0].Get("maxValue", 1);
        } else {
          return Fail(label + ": unsupported composite \"" + head[0].name + "\" (2DVector, 1DAxis)");
        }
        compositeName = b.name;
      } else {
        std::string why;
        if (!ParseControlPath(b.path, r.control, &why)) return Fail(label + ": " + why);
        r.valueKind = r.control.kind;
      }
      // An action that expects "Stick" has kind Vector2, so a 2DVector composite passes and
      // <Mouse>/leftButton is refused.
      if (!action->expectedControlType_.empty() && r.valueKind != action->valueKind_) {
        return Fail(label + ": gives a " + (r.valueKind == ControlKind::Vector2 ? "Vector2" : "Button") +
                    " but the action expects " + action->expectedControlType_);
      }
      // The test for an empty resolved_ must come before the push_back, as it is what identifies
      // the first binding. Later bindings do not change the kind.
      if (action->expectedControlType_.empty() && action->resolved_.empty()) action->valueKind_ = r.valueKind;
      action->resolved_.push_back(std::move(r));
      if (b.isComposite) composite = &action->resolved_.back();
    }
  }
};

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<InputActionAsset> {
    Log::Write(LogLevel::Error, "Input actions: " + why);
    if (error) *error = why;
    return nullptr;
  };
  Json doc;
  std::string parseError;
  if (!ParseJson(text, doc, &parseError)) return fail(parseError);
  if (!doc.is_object() || !doc.contains("maps") || !doc["maps"].is_array()) return fail("an asset is an object with \"maps\"");

  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
  InputAssetReader reader;
  asset->name_ = Text(doc, "name", "asset", reader.problem);
  if (doc.contains("controlSchemes")) {
    if (!doc["controlSchemes"].is_array()) reader.Fail("asset: \"controlSchemes\" must be a list");
    else {
      for (auto& s : doc["controlSchemes"]) {
        // Entries without a text name are skipped, not reported.
        if (s.is_object() && s.contains("name") && s["name"].is_string()) asset->controlSchemes_.push_back(s["name"]);
      }
    }
  }
  const Json& maps = doc["maps"];
  for (size_t m = 0; m < maps.size() && reader.problem.empty(); ++m) {
    const Json& jm = maps[m];
    std::string where = "maps[" + std::to_string(m) + "]";
    if (!jm.is_object()) return fail(where + ": a map is an object");
    auto map = std::make_unique<InputActionMap>();
    // A plain back pointer is enough: the asset is on the heap, so returning its unique_ptr does
    // not move it.
    map->asset_ = asset.get();
    map->name_ = Text(jm, "name", where, reader.problem);
    map->id_ = Text(jm, "id", where, reader.problem);
    if (map->name_.empty()) reader.Fail(where + ": a map needs a name");
    // Runs before the map joins maps_, or it would find itself. The lookup ignores case and also
    // tries ids, so "player" clashes with an earlier "Player".
    if (asset->FindActionMap(map->name_)) reader.Fail(where + ": a second map named \"" + map->name_ + "\"");
    std::string at = "map \"" + map->name_ + "\"";
    if (jm.contains("actions")) {
      if (!jm["actions"].is_array()) reader.Fail(at + ": \"actions\" must be a list");
      else {
        for (size_t a = 0; a < jm["actions"].size() && reader.problem.empty(); ++a) {
          auto action = std::make_unique<InputAction>();
          action->map_ = map.get();
          reader.ReadAction(jm["actions"][a], at + ", actions[" + std::to_string(a) + "]", *action);
          if (reader.problem.empty() && map->FindAction(action->name_)) {
            reader.Fail(at + ": a second action named \"" + action->name_ + "\"");
          }
          map->actions_.push_back(std::move(action));
        }
      }
    }
    // Read after the actions even if the JSON lists bindings first, because each head or plain
    // binding looks up its action in the map.
    if (jm.contains("bindings") && reader.problem.empty()) {
      if (!jm["bindings"].is_array()) reader.Fail(at + ": \"bindings\" must be a list");
      else reader.ReadBindings(jm["bindings"], *map);
    }
    asset->maps_.push_back(std::move(map));
  }
  if (!reader.problem.empty()) return fail(reader.problem);
  return asset;
}

InputActionAsset::~InputActionAsset() {
  // Nothing is called back while the asset goes.
  for (auto& m : maps_) {
    // Disabling cancels an action that is under way, which would raise canceled; the events
    // therefore have to be cleared before Disable.
    for (auto& a : m->actions_) {
      a->started.Clear();
      a->performed.Clear();
      a->canceled.Clear();
    }
    m->Disable();
  }
}

// Names ignore case, ids must match exactly. A map without an id is not compared by id, so an
// empty search text cannot match it that way.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
  for (auto& m : maps_) {
    if (SameNoCase(m->name(), nameOrId) || (!m->id().empty() && m->id() == nameOrId)) return m.get();
  }
  if (throwIfNotFound) {
    Log::Write(LogLevel::Error, "Cannot find action map '" + std::string(nameOrId) + "' in asset '" + name_ + "'");
  }
  return nullptr;
}

// Splits at the first slash, so "Player/Move" looks for "Move" in "Player" and does not fall back
// to other maps. Without a slash the maps are tried in file order, and a name used in two of them
// gives the action of the earlier one.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  size_t slash = nameOrId.find('/');
  if (slash != std::string_view::npos) {
    if (InputActionMap* m = FindActionMap(nameOrId.substr(0, slash))) {
      if (InputAction* a = m->FindAction(nameOrId.substr(slash + 1))) return a;
    }
  } else {
    for (auto& m : maps_) {
      if (InputAction* a = m->FindAction(nameOrId)) return a;
    }
  }
  if (throwIfNotFound) {
    Log::Write(LogLevel::Error, "Cannot find action '" + std::string(nameOrId) + "' in asset '" + name_ + "'");
  }
  return nullptr;
}

// An empty mask field matches anything, so an empty mask finds the first binding of all. Groups
// are compared as whole text: "Gamepad" does not match "Keyboard;Gamepad".
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
  auto matches = [](const std::string& want, const std::string& have) { return want.empty() || SameNoCase(want, have); };
  for (auto& m : maps_) {
    for (size_t i = 0; i < m->bindings().size(); ++i) {
      const InputBinding& b = m->bindings()[i];
      if (matches(mask.path, b.path) && matches(mask.name, b.name) && matches(mask.groups, b.groups) &&
          matches(mask.action, b.action)) {
        // This can be null beside a valid index, since loading does not check the action named by
        // a composite part.
        if (action) *action = m->FindAction(b.action);
        return static_cast<int>(i);
      }
    }
  }
  if (action) *action = nullptr;
  return -1;
}

// Compares addresses without reading through the pointer, so null simply gives false.
bool InputActionAsset::Contains(const InputAction* action) const {
  for (auto& m : maps_) {
    for (auto& a : m->actions()) {
      if (a.get() == action) return true;
    }
  }
  return false;
}

// Returns copies in one flat list; its positions differ from FindBinding's per-map indices once
// there is more than one map.
std::vector<InputBinding> InputActionAsset::bindings() const {
  std::vector<InputBinding> out;
  for (auto& m : maps_) out.insert(out.end(), m->bindings().begin(), m->bindings().end());
  return out;
}

std::vector<InputAction*> InputActionAsset::actions() const {
  std::vector<InputAction*> out;
  for (auto& m : maps_) {
    for (auto& a : m->actions()) out.push_back(a.get());
  }
  return out;
}

void InputActionAsset::Enable() {
  for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
  for (auto& m : maps_) m->Disable();
}

// One enabled map is enough, and an asset with no maps is not enabled.
bool InputActionAsset::enabled() const {
  for (auto& m : maps_) {
    if (m->enabled()) return true;
  }
  return false;
}

}  // namespace engine
