// Component and record types that exist only for the content tests, with the content they are
// tested on kept next to them. Registered in ContentTestTypes.cpp.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Codecs.h"
#include "engine/content/ContentDatabase.h"
#include "engine/content/Fields.h"
#include "engine/content/RecordRef.h"
#include "engine/content/TemplateNode.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace contenttest {

using engine::Fields;

// Every lifecycle call of the probes below, as "Object.Call"; set by the test fixture.
inline std::vector<std::string>* gCalls = nullptr;
inline void Note(std::string s) {
  if (gCalls) gCalls->push_back(std::move(s));
}

enum class CtKind { Small = 0, Large = 7 };

}  // namespace contenttest

// Named before any field of the type is declared.
template <>
struct engine::EnumNames<contenttest::CtKind> {
  static constexpr std::pair<contenttest::CtKind, const char*> values[] = {{contenttest::CtKind::Small, "small"},
                                                                           {contenttest::CtKind::Large, "large"}};
};

namespace contenttest {

struct CtItem {
  std::string sku;
  int price = 0;
  engine::TemplateRef prefab;
  static void DeclareFields(Fields<CtItem>& f) {
    f.Add("sku", &CtItem::sku).Add("price", &CtItem::price).Add("prefab", &CtItem::prefab);
  }
};

struct CtGroup {
  CtKind kind = CtKind::Small;
  std::vector<engine::RecordRef<CtItem>> items;
  static void DeclareFields(Fields<CtGroup>& f) { f.Add("kind", &CtGroup::kind).Add("items", &CtGroup::items); }
};

// A record that wrongly asks for an object of a template.
struct CtBadRecord {
  engine::Handle<engine::GameObject> target;
  static void DeclareFields(Fields<CtBadRecord>& f) { f.Add("target", &CtBadRecord::target); }
};

class CtJoint : public engine::Component {
 public:
  float breakForce = 100;
  static void DeclareFields(Fields<CtJoint>& f) { f.Add("breakForce", &CtJoint::breakForce); }
};

// A second base first, so the component is not at the address of the whole object.
struct CtSomething {
  virtual ~CtSomething() = default;
  int padding = 42;
};

class CtBody : public CtSomething, public engine::Component {
 public:
  float mass = 1;
  std::string label = "body";
  engine::Vec3 offset;
  engine::LayerMask hits;
  engine::Handle<engine::GameObject> target;
  engine::Handle<CtJoint> joint;
  std::vector<engine::Handle<engine::GameObject>> parts;
  engine::TemplateRef spawn;
  engine::RecordRef<CtItem> item;

  // Seen from Awake: the world position and whether references were already set.
  engine::Vec3 awakePosition;
  bool targetSetInAwake = false;
  float massInAwake = 0;

  static void DeclareFields(Fields<CtBody>& f) {
    f.Add("mass", &CtBody::mass).Add("label", &CtBody::label).Add("offset", &CtBody::offset);
    f.Add("hits", &CtBody::hits).Add("target", &CtBody::target).Add("joint", &CtBody::joint);
    f.Add("parts", &CtBody::parts).Add("spawn", &CtBody::spawn).Add("item", &CtBody::item);
  }

 protected:
  void Awake() override {
    awakePosition = transform().position();
    targetSetInAwake = static_cast<bool>(target);
    massInAwake = mass;
    Note(gameObject().name() + ".Awake");
  }
  void Start() override { Note(gameObject().name() + ".Start"); }
};

// Inherits CtBody's fields and adds one.
class CtHead : public CtBody {
 public:
  int eyes = 2;
  static void DeclareFields(Fields<CtHead>& f) {
    f.Inherit<CtBody>();
    f.Add("eyes", &CtHead::eyes);
  }
};

// No fields at all.
class CtMarker : public engine::Component {};

// A component whose aim point every template must name.
class CtAimed : public engine::Component {
 public:
  engine::Handle<engine::GameObject> aim;
  float range = 1;
  static void DeclareFields(Fields<CtAimed>& f) { f.Add("aim", &CtAimed::aim).Required().Add("range", &CtAimed::range); }
};

// A component whose target must be one of the template's direct children with a name of its
// own: a check only the template's tree can answer.
class CtTargeted : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;
  static void DeclareFields(Fields<CtTargeted>& f) {
    f.Add("target", &CtTargeted::target)
        .CheckInTemplate([](const engine::ComponentDescription& c, const engine::NodeDescription& root) -> std::string {
          for (const auto& [name, v] : c.fields) {
            if (name != "target" || !v.value.is_string()) continue;
            for (const engine::NodeDescription& child : root.children) {
              if (child.name == v.value.get<std::string>()) return "";
            }
            return "the target is not a child of the root";
          }
          return "";
        });
  }
};

// Loads in-memory content, failing the test on nothing: each test checks errors itself.
// Layers and tags go back to their defaults afterwards so other tests see a clean project.
struct ContentFixture {
  engine::ContentDatabase db;
  std::vector<std::string> calls;
  ContentFixture() { gCalls = &calls; }
  ~ContentFixture() {
    gCalls = nullptr;
    engine::Layers::ResetToDefaults();
    engine::Tags::ResetToDefaults();
  }
  bool Load(std::vector<engine::ContentDatabase::SourceFile> files) {
    engine::LogCapture quiet;  // problems are read from errors()
    return db.Load(std::move(files));
  }
};

}  // namespace contenttest
