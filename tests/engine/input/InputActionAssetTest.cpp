/*
 * Loads the game's input settings through InputActionAsset::FromJson and checks what comes out,
 * what is refused and how the refusal is worded. The good file is read once as text and looked up
 * by path, name, id and binding. The refusal test then breaks one spot of that text at a time, so
 * each error has a single cause. The lists of interactions and processors are parsed on their own
 * at the end, without an asset around them.
 */
#include "engine/input/InputActionAsset.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/input/InputTestRig.h"

namespace engine {
namespace {

using enginetest::ReadTestAsset;

TEST(InputActionAssetTest, TheGamesAssetLoads) {
  std::string error;
  auto asset = InputActionAsset::FromJson(ReadTestAsset(), &error);
  ASSERT_TRUE(asset) << error;
  EXPECT_EQ(asset->name(), "InputSettings");
  EXPECT_TRUE(asset->controlSchemes().empty());
  ASSERT_EQ(asset->actionMaps().size(), 3u);
  const char* maps[] = {"Player", "Touch", "Mouse"};
  // A composite and each of its parts count as bindings of their own, so 12 + 4 + 3 gives the 19
  // checked below for the whole asset.
  size_t bindingCounts[] = {12, 4, 3};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(asset->actionMaps()[i]->name(), maps[i]);
    EXPECT_EQ(asset->actionMaps()[i]->bindings().size(), bindingCounts[i]);
  }
  EXPECT_EQ(asset->actions().size(), 9u);
  EXPECT_EQ(asset->bindings().size(), 19u);

  InputAction* move = asset->FindAction("Player/Move");
  ASSERT_TRUE(move);
  EXPECT_EQ(move->type(), InputActionType::Value);
  EXPECT_EQ(move->expectedControlType(), "Vector2");
  EXPECT_TRUE(move->initialStateCheck());
  // A bare action name works as well as "Map/Action", and the id leads to the same object. Map
  // names ignore case: "mouse" finds "Mouse".
  EXPECT_EQ(asset->FindAction("Jump")->type(), InputActionType::Button);
  EXPECT_EQ(asset->FindAction(move->id()), move);
  EXPECT_EQ(asset->FindActionMap("mouse"), asset->actionMaps()[2].get());
  EXPECT_TRUE(asset->Contains(move));
  // Loading does not enable anything; actions stay silent until Enable is called.
  EXPECT_FALSE(move->enabled());

  InputAction* found = nullptr;
  // Only the path is filled in, and the fields left unset do not prevent a match. The action that
  // owns the binding comes back through the second argument.
  InputBinding mask;
  mask.path = "<Keyboard>/w";
  EXPECT_EQ(asset->FindBinding(mask, &found), 7);
  EXPECT_EQ(found, move);

  // The flag only adds a log line. The lookup still returns null, so callers have to check the
  // result either way.
  LogCapture log;
  EXPECT_FALSE(asset->FindAction("Player/Fly", true));
  EXPECT_TRUE(log.Contains("Cannot find action 'Player/Fly'"));
  EXPECT_FALSE(asset->FindActionMap("Keyboard", true));
  EXPECT_TRUE(log.Contains("Cannot find action map 'Keyboard'"));
  EXPECT_FALSE(asset->FindAction("Nothing")) << "quiet without the flag";
}

// Changes the first occurrence only, which is why the cases name the lowest binding index that
// fits. Text that is missing fails the test here, so a changed asset file cannot turn a case into
// a silent no-op.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Anything the engine does not implement is refused, and the message leads to the binding.
TEST(InputActionAssetTest, UnsupportedContentIsRejectedNamingTheBinding) {
  const std::string asset = ReadTestAsset();
  struct Case {
    std::string from, to;
    // Every fragment has to appear in the one error message.
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"\"<Keyboard>/upArrow\"", "\"<Keyboard>/upArow\"",
       {"map \"Player\", bindings[2]", "\"up\" of \"Arrows\"", "action \"Move\"", "no control 'upArow' on <Keyboard>"}},
      {"\"<Touchscreen>/touch1/press\"", "\"<Joystick>/trigger\"",
       {"map \"Touch\", bindings[2]", "unknown device <Joystick>"}},
      {"\"<Mouse>/scroll\"", "\"<Mouse>/wheel\"", {"map \"Mouse\", bindings[2]", "path \"<Mouse>/wheel\""}},
      {"\"<Keyboard>/space\"", "\"<Gamepad>/leftStick\"",
       {"map \"Player\", bindings[11]", "gives a Vector2 but the action expects Button"}},
      {"\"path\": \"2DVector\"", "\"path\": \"ButtonWithOneModifier\"", {"bindings[1]", "unsupported composite"}},
      {"\"name\": \"left\"", "\"name\": \"sideways\"", {"bindings[4]", "unknown composite part \"sideways\""}},
      {"\"interactions\": \"Press(behavior=2)\"", "\"interactions\": \"Hold(duration=0.4)\"",
       {"\"LeftClick\"", "unsupported interaction \"Hold\""}},
      {"\"processors\": \"NormalizeVector2\"", "\"processors\": \"StickDeadzone\"",
       {"\"Scroll\"", "unsupported processor \"StickDeadzone\""}},
      {"\"action\": \"Jump\"", "\"action\": \"Jumpp\"", {"bindings[11]", "no action \"Jumpp\""}},
      {"\"type\": \"Button\"", "\"type\": \"Toggle\"", {"\"Jump\"", "unknown action type \"Toggle\""}},
  };
  for (const Case& c : cases) {
    std::string error;
    LogCapture log;
    EXPECT_FALSE(InputActionAsset::FromJson(Replace(asset, c.from, c.to), &error)) << c.to;
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << m << "\n  in: " << error;
    // The error goes to the log as well as to the caller's string.
    EXPECT_TRUE(log.Contains(error));
  }
  std::string error;
  EXPECT_FALSE(InputActionAsset::FromJson("{\"maps\": [", &error));
  EXPECT_FALSE(InputActionAsset::FromJson("[]", &error));
  // The map lists no action "X" either, yet the message has to be about the part that has no
  // composite before it.
  EXPECT_FALSE(InputActionAsset::FromJson(R"({"maps": [{"name": "A", "bindings": [
      {"name": "up", "path": "<Keyboard>/w", "action": "X", "isPartOfComposite": true}]}]})", &error));
  EXPECT_NE(error.find("without a composite"), std::string::npos) << error;
}

TEST(InputActionAssetTest, InteractionAndProcessorLists) {
  std::vector<NameAndParameters> list;
  // Items are split by a semicolon or a comma, but a comma inside parentheses separates
  // parameters, so this text holds three items and not four.
  ASSERT_TRUE(ParseNameAndParametersList("Press(behavior=2, pressPoint=0.3);Tap,InvertVector2(invertX=false)", list, nullptr));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "Press");
  EXPECT_FLOAT_EQ(list[0].Get("behavior", 0), 2);
  EXPECT_FLOAT_EQ(list[0].Get("pressPoint", 0.5f), 0.3f);
  EXPECT_FLOAT_EQ(list[0].Get("missing", 7), 7);
  EXPECT_EQ(list[1].name, "Tap");
  // "false" is stored as 0; the fallback of 1 shows that the value was really parsed.
  EXPECT_FLOAT_EQ(list[2].Get("invertX", 1), 0);
  // The list still holds three items here, so an empty text must clear it and count as success.
  ASSERT_TRUE(ParseNameAndParametersList("", list, nullptr));
  EXPECT_TRUE(list.empty());
  std::string error;
  // In turn: an unclosed parenthesis, a parameter without a value, a value that is no number, and
  // parameters without a name.
  for (const char* bad : {"Press(behavior=2", "Press(behavior)", "Press(behavior=two)", "(x=1)"}) {
    EXPECT_FALSE(ParseNameAndParametersList(bad, list, &error)) << bad;
  }
}

}  // namespace
}  // namespace engine
