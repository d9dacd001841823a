/*
 * Checks the table that maps keys, controller buttons and axes to actions, and the parser that
 * fills it. One group of tests reads the built-in defaults: they must equal the shipped JSON file
 * and give the expected actions for each input. The other group parses small documents into fresh
 * tables to check refusals, chords and notes. Lookups take the pressed input plus a predicate that
 * tells which keys are held, so no running engine is needed.
 */
#include "platform/core/InputBindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace od::test {
namespace {

using Kind = InputSource::Kind;

// Names are given in lower case, as the parser stores them, because sources are compared for
// equality field by field. Direction 0 and an empty modifier list mark a plain key.
InputSource key(const char* name) {
  return {Kind::Key, name, 0, {}};
}
InputSource button(const char* name) {
  return {Kind::Button, name, 0, {}};
}
InputSource axis(const char* name, int direction) {
  return {Kind::Axis, name, direction, {}};
}
InputBindings::HeldKeys holding(std::set<std::string> keys) {
  // The set is captured by value, so the predicate stays valid after the argument is gone. The
  // view is turned into a std::string because this set cannot be searched by string_view.
  return [keys](std::string_view k) { return keys.count(std::string(k)) > 0; };
}

// What the game ships is what the engine has built in: a stale build, or a file the build did not
// pick up, would answer to other keys than the README and the file say.
TEST(InputBindings, BuiltInTableIsTheShippedFile) {
  InputBindings shipped;
  std::string error;
  // Stops the test on failure, since comparing the defaults with a half-loaded table would only
  // bury the real error.
  ASSERT_TRUE(shipped.loadFile(std::filesystem::path(OD_ASSET_DIR) / "input/bindings.json", error))
      << error;
  const InputBindings& built = InputBindings::defaults();
  // Compared before the loop, which walks the shipped names only: an action found only in the
  // built-in table would otherwise go unnoticed.
  EXPECT_EQ(built.actionNames(), shipped.actionNames());
  for (const std::string& action : shipped.actionNames())
    EXPECT_EQ(built.sourcesOf(action), shipped.sourcesOf(action)) << action;
  EXPECT_EQ(built.axes(), shipped.axes());
  EXPECT_EQ(built.virtualAxes(), shipped.virtualAxes());
  // The actions the scenes and the README rely on.
  for (const char* action :
       {"submit", "back", "pause", "jump", "interact", "navigate_up", "navigate_down",
        "navigate_left", "navigate_right", "navigate_next", "navigate_previous"})
    EXPECT_TRUE(built.has(action)) << action;
}

TEST(InputBindings, ShippedKeysAndButtonsStandForTheirActions) {
  const InputBindings& b = InputBindings::defaults();
  const auto none = holding({});
  struct Case {
    InputSource pressed;
    std::set<std::string> held;
    std::vector<std::string> actions;
  };
  const Case cases[] = {
      {key("escape"), {}, {"back", "pause"}},
      {key("return"), {}, {"submit"}},
      {key("space"), {}, {"jump", "submit"}},
      {key("space"), {"left shift"}, {"jump", "submit"}},  // jumping while running
      {key("e"), {}, {"interact"}},
      {key("tab"), {}, {"navigate_next"}},
      {key("tab"), {"right shift"}, {"navigate_previous"}},  // the chord wins over plain Tab
      {key("up"), {}, {"navigate_up"}},
      {key("w"), {}, {}},  // walking keys are axes, not actions
      {button("a"), {}, {"jump", "submit"}},
      {button("b"), {}, {"back"}},
      {button("start"), {}, {"pause"}},
      {button("x"), {}, {"interact"}},
      {button("dpdown"), {}, {"navigate_down"}},
      {axis("lefty", -1), {}, {"navigate_up"}},
      {axis("lefty", 1), {}, {"navigate_down"}},
      {axis("lefttrigger", 1), {}, {}},
  };
  for (const Case& c : cases) {
    // Every row that holds a key holds a shift key, so the label can say "with shift" without
    // looking at which one.
    SCOPED_TRACE(InputBindings::displayName(c.pressed) + (c.held.empty() ? "" : " with shift"));
    // The order counts too, as vectors are compared: Space must give "jump" before "submit".
    EXPECT_EQ(b.actionsFor(c.pressed, holding(c.held)), c.actions);
  }
  // A null predicate is allowed and means that no modifier is held, so Tab gives its plain action
  // and not the chord's.
  EXPECT_TRUE(b.actionsFor(key("tab"), nullptr) == std::vector<std::string>{"navigate_next"});
  EXPECT_TRUE(b.actionsFor(key("f13"), none).empty());
}

TEST(InputBindings, ControllerAxesFeedTheEngineAndVirtualAxes) {
  const InputBindings& b = InputBindings::defaults();
  using Feeds = std::vector<InputBindings::AxisFeed>;
  EXPECT_EQ(b.axes().at("Horizontal"), (Feeds{{"leftx", 1}}));
  // The sign turns the stick's reading round: pushed fully up it reads -1, and -1 times -1 gives
  // 1, forwards.
  EXPECT_EQ(b.axes().at("Vertical"), (Feeds{{"lefty", -1}}));
  // "Vertical" exists in both tables with different feeds, so the engine axis and the virtual axis
  // of that name must be kept apart.
  EXPECT_EQ(b.virtualAxes().at("Vertical"), (Feeds{{"righttrigger", 1}, {"lefttrigger", -1}}));
}

TEST(InputBindings, BrokenDocumentsAreRefusedWithOneMessageAndChangeNothing) {
  struct Case {
    const char* name;
    const char* text;
    // A fragment that must occur somewhere in the error, not the whole text.
    const char* message;
  };
  const Case cases[] = {
      {"not JSON", "{", "invalid JSON"},
      {"no actions", R"({"axes": {}})", "bindings are {\"actions\""},
      {"unknown top key", R"({"actions": {}, "keys": []})", "unknown key \"keys\""},
      {"action not an object", R"({"actions": {"jump": ["Space"]}})", "actions.jump: an object"},
      {"unknown kind", R"({"actions": {"jump": {"key": ["Space"]}}})",
       "actions.jump: unknown key \"key\""},
      {"keys not a list", R"({"actions": {"jump": {"keys": "Space"}}})",
       "actions.jump.keys: a list of names"},
      {"empty key", R"({"actions": {"jump": {"keys": [""]}}})", "\"\" names no key"},
      {"modifier alone", R"({"actions": {"jump": {"keys": ["Shift+"]}}})",
       "actions.jump.keys: \"Shift+\" names no key"},
      {"unknown button", R"({"actions": {"jump": {"buttons": ["triangle"]}}})",
       "actions.jump.buttons: \"triangle\" is not a controller button"},
      {"unsigned axis", R"({"actions": {"up": {"axes": ["lefty"]}}})",
       "actions.up.axes: \"lefty\" needs a sign"},
      {"unknown axis", R"({"actions": {"up": {"axes": ["+wheel"]}}})",
       "\"+wheel\" is not a controller axis"},
      {"number entry", R"({"actions": {"up": {"buttons": [3]}}})",
       "actions.up.buttons: entries are text"},
      {"bad axis feed", R"({"actions": {}, "virtualAxes": {"Vertical": ["trigger"]}})",
       "virtualAxes.Vertical: \"trigger\" needs a sign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputBindings b;
    std::string error;
    // Gives the table one valid action first. Without it, a parser that cleared the table before
    // failing would look the same as one that left it alone.
    ASSERT_TRUE(b.parse(R"({"actions": {"keep": {"keys": ["K"]}}})", error)) << error;
    EXPECT_FALSE(b.parse(c.text, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(b.has("keep")) << "a refused document leaves the bindings as they were";
  }
  InputBindings b;
  std::string error;
  EXPECT_FALSE(b.loadFile("/nonexistent/bindings.json", error));
  // Here the whole message is compared: the path, a colon, then the reason.
  EXPECT_EQ(error, "/nonexistent/bindings.json: cannot be read");
}

TEST(InputBindings, NotesAreIgnoredAndKeypadPlusStaysAKey) {
  InputBindings b;
  std::string error;
  ASSERT_TRUE(b.parse(R"({"_note": "x", "actions": {"_note": "y",
      "zoom": {"_note": "z", "keys": ["Keypad +", "Ctrl+Shift+Z"]}}})",
                      error))
      << error;
  const auto& sources = b.sourcesOf("zoom");
  ASSERT_EQ(sources.size(), 2u);
  // The final plus belongs to the key's name and is no separator, so there are no modifiers. In
  // the refusal table above, "Shift+" is the opposite case: a modifier with no key behind it.
  EXPECT_EQ(sources[0], key("keypad +"));
  // The last part of the chord becomes the key, and the parts before it become modifiers in the
  // order written, all in lower case.
  EXPECT_EQ(sources[1], (InputSource{Kind::Key, "z", 0, {"ctrl", "shift"}}));
  EXPECT_EQ(b.actionsFor(key("z"), holding({"left ctrl"})), std::vector<std::string>{})
      << "every modifier of a chord must be held";
  // Held keys are named by side, "left ctrl", while the chord says just "ctrl", so the lookup has
  // to match a modifier to the sided name.
  EXPECT_EQ(b.actionsFor(key("z"), holding({"left ctrl", "left shift"})),
            std::vector<std::string>{"zoom"});
  EXPECT_FALSE(b.has("_note"));
}

TEST(InputBindings, DisplayNamesAreWhatAKeyCapOrAButtonFaceReads) {
  struct Case {
    InputSource source;
    const char* shown;
  };
  const Case cases[] = {
      {key("escape"), "Esc"},
      {key("return"), "Enter"},
      {key("e"), "E"},
      {key("page up"), "Page Up"},
      {{Kind::Key, "tab", 0, {"shift"}}, "Shift+Tab"},
      {button("a"), "A"},
      {button("start"), "Start"},
      {button("leftshoulder"), "LB"},
      {axis("righttrigger", 1), "RT"},
  };
  for (const Case& c : cases) EXPECT_EQ(InputBindings::displayName(c.source), c.shown);
}

}  // namespace
}  // namespace od::test
