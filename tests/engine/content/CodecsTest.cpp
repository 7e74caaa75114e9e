// Reading single values: what each kind of field accepts, and how a bad value is reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/Codecs.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

using engine::Color;
using engine::FieldCodec;
using engine::ReadContext;
using engine::Vec3;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads `text` as a T at "f.json: value" and returns the value with the problems.
template <class T>
std::pair<T, std::vector<std::string>> Read(const char* text, T start = T{}) {
  // The context builds the path shown in messages, and step adds "value" to it for as long as it
  // lives, so it must still exist while the codec runs.
  ReadContext ctx("f.json");
  ReadContext::Step step(ctx, "value");
  T out = start;
  // The text has to be valid JSON, since json::parse throws otherwise; that is why string values
  // carry their own escaped quotes. The codec's own result is dropped because the callers look at
  // the value and the errors.
  FieldCodec<T>::Read(json::parse(text), out, ctx);
  return {std::move(out), ctx.TakeErrors()};
}

TEST(ContentCodecs, WrongJsonTypesNameWhatWasExpectedAndWhatCame) {
  struct Case {
    std::vector<std::string> errors;
    std::string expected;
  };
  // List positions appear as [1] and struct fields as /price, so nested values can be located.
  // 1e39 is a valid JSON number and fits a double, but it is beyond the largest float, about
  // 3.4e38, and must be reported rather than turned into infinity.
  const Case cases[] = {
      {Read<float>("\"fast\"").second, "f.json: value: expected a number, got a string"},
      {Read<float>("1e39").second, "f.json: value: number out of range: 1e+39"},
      {Read<Vec3>("[0, -7.7e101]").second, "f.json: value[1]: number out of range: -7.7e+101"},
      {Read<int>("2.5").second, "f.json: value: expected a whole number, got 2.5"},
      {Read<int>("true").second, "f.json: value: expected a whole number, got a boolean"},
      {Read<bool>("1").second, "f.json: value: expected a boolean, got a number"},
      {Read<std::string>("{}").second, "f.json: value: expected a string, got an object"},
      {Read<Vec3>("[1]").second, "f.json: value: expected [x, y, z], got a list of 1"},
      {Read<Vec3>("[1, \"a\"]").second, "f.json: value[1]: expected a number, got a string"},
      {Read<std::vector<int>>("[1, 2, null]").second, "f.json: value[2]: expected a whole number, got null"},
      {Read<Color>("[255, 0, 0]").second, "f.json: value[0]: colour channels go from 0 to 1, got 255"},
      {Read<Color>("\"#12345\"").second, "f.json: value: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345\""},
      {Read<CtKind>("\"huge\"").second, "f.json: value: unknown CtKind 'huge' (one of: small, large)"},
      {Read<CtKind>("3").second, "f.json: value: no CtKind has the value 3 (one of: small, large)"},
      {Read<engine::Layer>("\"Nowhere\"").second, "f.json: value: unknown layer 'Nowhere'"},
      {Read<engine::LayerMask>("[\"UI\", 40]").second, "f.json: value[1]: layers go from 0 to 31, got 40"},
      {Read<CtItem>("{\"sku\": \"a\", \"prize\": 3}").second,
       "f.json: value/prize: unknown field 'prize' of CtItem (fields: sku, price, prefab)"},
      {Read<CtItem>("{\"price\": \"3\"}").second, "f.json: value/price: expected a whole number, got a string"},
  };
  // ElementsAre with one entry also demands that there is exactly one error, so a bad value must
  // not be reported a second time by an enclosing codec.
  for (const Case& c : cases) EXPECT_THAT(c.errors, ElementsAre(c.expected));
}

TEST(ContentCodecs, VectorsTakeTwoOrThreeNumbers) {
  auto [v2, e2] = Read<Vec3>("[1, 2]");
  // The missing third number leaves z at 0.
  EXPECT_EQ(v2, Vec3(1, 2, 0));
  EXPECT_THAT(e2, IsEmpty());
  EXPECT_EQ(Read<engine::Vec2>("[3, -4]").first, engine::Vec2(3, -4));
  EXPECT_EQ(Read<int>("7.0").first, 7);  // integral numbers written with a point are whole
}

TEST(ContentCodecs, ColoursFromFractionsOrHex) {
  // Three channels mean full opacity; a fourth number sets alpha.
  EXPECT_EQ(Read<Color>("[0.5, 0.25, 1]").first, Color(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(Read<Color>("[0, 0, 0, 0.5]").first, Color(0, 0, 0, 0.5f));
  EXPECT_EQ(Read<Color>("\"#FF0080\"").first, Color::FromRgba8(255, 0, 128, 255));
  // Hex digits may be in either case. The last pair is alpha: 40 in hex is 64.
  EXPECT_EQ(Read<Color>("\"#ff008040\"").first, Color::FromRgba8(255, 0, 128, 64));
}

TEST(ContentCodecs, EnumsByNameOrNumber) {
  EXPECT_EQ(Read<CtKind>("\"large\"").first, CtKind::Large);
  // The number is the value of the enumerator, not its position: large comes second in the list
  // but has the value 7.
  EXPECT_EQ(Read<CtKind>("7").first, CtKind::Large);
  EXPECT_STREQ(engine::EnumToName(CtKind::Small), "small");
}

TEST(ContentCodecs, LayersByNameOrNumber) {
  ContentFixture f;  // puts the names back afterwards
  // Layer names are shared by the whole process, which is why the fixture has to exist before one
  // is changed.
  engine::Layers::SetName(8, "BodyPart");
  EXPECT_EQ(Read<engine::Layer>("\"BodyPart\"").first.value, 8);
  // Each layer sets the bit of its number: layers 0 and 8 give 1 + 256 = 257.
  EXPECT_EQ(Read<engine::LayerMask>("[\"Default\", \"BodyPart\"]").first.value, (1u << 0) | (1u << 8));
  // As a signed number -1 has all 32 bits set, which selects all layers.
  EXPECT_EQ(Read<engine::LayerMask>("-1").first, engine::LayerMask::Everything());
  // A name that no layer has adds no bit, so only 16 + 256 remain.
  EXPECT_EQ(engine::LayerMask::GetMask("Water", "BodyPart", "Unnamed").value, (1u << 4) | (1u << 8));
  EXPECT_FALSE(engine::LayerMask::DefaultRaycastLayers().Contains(engine::LayerMask::NameToLayer("Ignore Raycast")));
  EXPECT_FALSE(engine::Layers::SetName(5, "NotUI"));  // the fixed names stay
  EXPECT_EQ(engine::LayerMask::LayerToName(5), "UI");
}

TEST(ContentCodecs, OptionalsAndListsOfStructs) {
  // Starts from 3 to show that null clears a value that was already there.
  EXPECT_EQ(Read<std::optional<int>>("null", 3).first, std::nullopt);
  EXPECT_EQ(Read<std::optional<int>>("4").first, 4);
  auto [items, errors] = Read<std::vector<CtItem>>(R"([{"sku": "a", "price": 5}, {"sku": "b"}])");
  // Stops here on a wrong count, because the lines below index both items.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].price, 5);
  EXPECT_EQ(items[1].sku, "b");
  EXPECT_EQ(items[1].price, 0);  // left at its default
  EXPECT_THAT(errors, IsEmpty());
}

TEST(ContentCodecs, CurvesFromShortOrFullKeys) {
  // A key is either the short [time, value] pair or an object that can also set tangents; one list
  // may mix both.
  auto [curve, errors] = Read<engine::AnimationCurve>(R"([[0, 0], {"time": 1, "value": 2, "inTangent": 0.5}])");
  EXPECT_THAT(errors, IsEmpty());
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 2);
  EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, 0.5f);
  // At the time of a key the curve returns the value of that key, whatever its tangents are.
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
}

TEST(ContentCodecs, AssetIdsAreCheckedOnlyForKindsWithAList) {
  engine::AssetCatalog assets;
  assets.SetIds("sprite", {"sprites/doll"});
  ReadContext ctx("f.json");
  // The context is given the address of the catalog, so the catalog is declared first and outlives
  // it.
  ctx.SetAssets(&assets);
  std::string id;
  EXPECT_TRUE(engine::ReadAssetId(json("sprites/doll"), id, ctx, "sprite"));
  EXPECT_FALSE(engine::ReadAssetId(json("sprites/gone"), id, ctx, "sprite"));
  EXPECT_TRUE(engine::ReadAssetId(json("sounds/any"), id, ctx, "sound"));  // no list of sounds yet
  // Only the missing sprite is reported. No step was opened on this context, so the message
  // follows the file name directly.
  EXPECT_THAT(ctx.errors(), ElementsAre("f.json: unknown sprite 'sprites/gone'"));
}

}  // namespace
}  // namespace contenttest
