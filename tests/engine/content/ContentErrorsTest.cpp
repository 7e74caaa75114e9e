// Bad content of every kind: loading goes on, and each problem is one message naming the
// file, the place inside it and what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

using engine::ContentDatabase;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAreArray;

// A row's files are loaded together and its messages compared as a complete set, so a row must
// list each message its content causes, not just the one it is named for. UnknownLayerAndTag, for
// example, expects two messages from one object.
struct ErrorCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::vector<ContentDatabase::SourceFile> files;
  // Being prefixes, these may stop before the end of the message, as "x.json: neither a template"
  // does.
  std::vector<std::string> expected;  // the start of each message, all of them
};

// A template with one component, for cases that differ in a single field.
ContentDatabase::SourceFile Body(const char* fields) {
  // The text before the fields ends in a comma, so pass at least one field and no comma at either
  // end: an empty string would leave a trailing comma, which JSON does not allow. The child Head
  // gives references something to hit or miss: "Head" is found, "Heed" is not.
  return {"t.json", std::string(R"({"root": {"children": [{"name": "Head"}], "components": [{"type": "CtBody", )") +
                        fields + "}]}}"};
}

const ErrorCase kCases[] = {
    {"BrokenJson", {{"broken.json", "{\"root\": {\n  \"name\": }"}}, {"broken.json: parse error at line 2, column 11"}},
    {"NeitherTemplateNorRecord", {{"x.json", "[1, 2]"}}, {"x.json: neither a template"}},
    {"UnknownComponentType",
     {{"t.json", R"({"root": {"children": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]}})"}},
     {"t.json: root/children[1:B]/components[0:Nope]: unknown component type 'Nope'"}},
    {"ComponentWithoutType",
     {{"t.json", R"({"root": {"components": [{"mass": 1}]}})"}},
     {"t.json: root/components[0]: a component needs a \"type\""}},
    {"UnknownField", {Body(R"("mas": 2)")}, {"t.json: root/components[0:CtBody]/mas: unknown field 'mas' of CtBody"}},
    {"UnknownFieldOfAFieldlessComponent",
     {{"t.json", R"({"root": {"components": [{"type": "CtMarker", "size": 2}]}})"}},
     {"t.json: root/components[0:CtMarker]/size: unknown field 'size' of CtMarker (it has no fields)"}},
    {"WrongValueType", {Body(R"("mass": "heavy")")},
     {"t.json: root/components[0:CtBody]/mass: expected a number, got a string"}},
    {"WrongElementType", {Body(R"("offset": [1, true])")},
     {"t.json: root/components[0:CtBody]/offset[1]: expected a number, got a boolean"}},
    {"UnknownObjectProperty", {{"t.json", R"({"root": {"nmae": "A"}})"}}, {"t.json: root/nmae: unknown object property"}},
    {"BadTransformValue", {{"t.json", R"({"root": {"position": "up"}})"}},
     {"t.json: root/position: expected [x, y, z], got a string"}},
    {"UnknownObjectReference", {Body(R"("target": "Heed")")},
     {"t.json: root/components[0:CtBody]/target: no object 'Heed' in this template"}},
    {"ReferenceToAMissingComponent", {Body(R"("joint": "Head")")},
     {"t.json: root/components[0:CtBody]/joint: object 'Head' has no CtJoint"}},
    {"ReferenceInAList", {Body(R"("parts": ["Head", "Tail"])")},
     {"t.json: root/components[0:CtBody]/parts[1]: no object 'Tail' in this template"}},
    {"UnknownTemplateId", {Body(R"("spawn": "fx/nothing")")},
     {"t.json: root/components[0:CtBody]/spawn: unknown template 'fx/nothing'"}},
    {"UnknownRecordId", {Body(R"("item": "items/none")")},
     {"t.json: root/components[0:CtBody]/item: unknown CtItem 'items/none'"}},
    {"RequiredFieldMissing",
     {{"a.json", R"({"root": {"components": [{"type": "CtAimed", "range": 2}]}})"},
      {"b.json", R"({"root": {"children": [{"name": "Aim"}], "components": [{"type": "CtAimed", "aim": "Aim"}]}})"},
      {"c.json", R"({"extends": "b", "root": {"components": [{"type": "CtAimed", "range": 3}]}})"}},
     {"a.json: root/components[0:CtAimed]: CtAimed needs 'aim'"}},
    {"TemplateCheck",
     {{"t.json", R"({"root": {"children": [{"name": "A", "children": [{"name": "B"}]}],
                    "components": [{"type": "CtTargeted", "target": "A/B"}, {"type": "CtTargeted", "target": "A"}]}})"}},
     {"t.json: root/components[0:CtTargeted]/target: the target is not a child of the root"}},
    {"UnknownLayerAndTag", {{"t.json", R"({"root": {"layer": "Floor", "tag": "Boss"}})"}},
     {"t.json: root/layer: unknown layer 'Floor'", "t.json: root/tag: unknown tag 'Boss'"}},
    {"ExtendsLoop",
     {{"a.json", R"({"extends": "b", "root": {}})"}, {"b.json", R"({"extends": "a", "root": {}})"}},
     {"b.json: extends: extends loop: a -> b -> a", "a.json: extends: extends loop: b -> a -> b"}},
    {"ExtendsItself", {{"a.json", R"({"extends": "a", "root": {}})"}}, {"a.json: extends: extends loop: a -> a"}},
    {"UnknownBase", {{"a.json", R"({"extends": "gone", "root": {}})"}}, {"a.json: extends: unknown template 'gone'"}},
    {"OverrideIsReportedInTheDerivedFile",
     {Body(R"("mass": 1)"),
      {"v.json", R"({"extends": "t", "root": {"components": [{"type": "CtBody", "mass": [1]}]}})"}},
     {"v.json: root/components[0:CtBody]/mass: expected a number, got a list"}},
    {"UnknownRecordKind", {{"r.json", R"({"record": "Nope"})"}}, {"r.json: record: unknown record kind 'Nope'"}},
    {"RecordFieldOfWrongType", {{"r.json", R"({"record": "CtItem", "price": "free"})"}},
     {"r.json: price: expected a whole number, got a string"}},
    {"RecordUnknownField", {{"r.json", R"({"record": "CtItem", "cost": 1})"}}, {"r.json: cost: unknown field 'cost'"}},
    {"RecordReferenceToAMissingRecord", {{"g.json", R"({"record": "CtGroup", "items": ["a", "b"]})"},
                                         {"a.json", R"({"record": "CtItem"})"}},
     {"g.json: items[1]: unknown CtItem 'b'"}},
    {"RecordTemplateId", {{"r.json", R"({"record": "CtItem", "prefab": "nothing"})"}},
     {"r.json: prefab: unknown template 'nothing'"}},
    {"DuplicateRecordId",
     {{"a.json", R"({"record": "CtItem", "id": "same"})"}, {"b.json", R"({"record": "CtItem", "id": "same"})"}},
     {"b.json: a CtItem with the id 'same' is already loaded"}},
    {"ObjectReferenceInARecord", {{"r.json", R"({"record": "CtBadRecord", "target": "x"})"}},
     {"r.json: target: object references belong in templates, not records"}},
    {"ProjectSettings",
     {{"project.json", R"({"layers": {"8": "Limb", "40": "Far", "0": "Ground", "9": "Limb"}, "tags": [3], "sorting": 1})"}},
     {"project.json: layers/0: layer 0 is always 'Default'", "project.json: layers/40: layers are numbered 0 to 31",
      "project.json: layers/9: layer 'Limb' is already layer 8", "project.json: sorting: unknown project setting",
      "project.json: tags[0]: expected a tag, got a number"}},
};

class ContentErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each row gets a fresh database, and the fixture puts layers and tags back afterwards, so the
// ProjectSettings row can't affect the rows that run after it.
TEST_P(ContentErrors, EachProblemIsReportedOnceWithFileAndPath) {
  ContentFixture content;
  // One problem is enough to make Load return false, even when other files in the row are good. A
  // row of valid content would therefore fail here.
  EXPECT_FALSE(content.Load(GetParam().files));
  // StartsWith gives a matcher that fits several string types; naming the string type here lets
  // them all sit in one vector.
  std::vector<::testing::Matcher<std::string>> expected;
  for (const std::string& e : GetParam().expected) expected.push_back(::testing::StartsWith(e));
  // Pairs messages and prefixes one to one, so an extra message or one reported twice fails the
  // row as surely as a missing one. Order is left free: ExtendsLoop lists b.json before a.json.
  EXPECT_THAT(content.db.errors(), UnorderedElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentErrorsLogging, ProblemsAreLoggedAndTheRestStillLoads) {
  ContentFixture f;
  // Must exist before the load, since the messages are logged while it runs.
  engine::LogCapture log;
  // Calls the database directly because the fixture's Load holds a LogCapture of its own for the
  // length of the call.
  f.db.Load({{"good.json", R"({"record": "CtItem", "sku": "ok"})"}, {"bad.json", "{"}});
  // With one matcher, ElementsAre also checks that there is exactly one message, so good.json must
  // add none.
  EXPECT_THAT(f.db.errors(), ElementsAre(HasSubstr("bad.json: parse error")));
  EXPECT_TRUE(log.Contains("bad.json: parse error"));
  // Stops the test on null, because the next line reads through the pointer.
  ASSERT_NE(f.db.Get<CtItem>("good"), nullptr);
  EXPECT_EQ(f.db.Get<CtItem>("good")->sku, "ok");
}

TEST(ContentErrorsLogging, AMissingFolderIsAProblemNotACrash) {
  ContentFixture f;
  engine::LogCapture log;
  // The bad path shows up both as a false result and as an entry in errors(), the same way a bad
  // file does.
  EXPECT_FALSE(f.db.LoadDirectory(std::string(RAGDOLL_TEST_DATA) + "/content/no-such-folder"));
  EXPECT_THAT(f.db.errors(), ElementsAre(HasSubstr("no content folder there")));
}

}  // namespace
}  // namespace contenttest
