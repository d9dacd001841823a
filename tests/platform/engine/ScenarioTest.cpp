/*
 * Plays small scenarios against a HUD with a counting component and a labelled button, and checks
 * how they are read, played and ended. load() refuses malformed text before anything happens, and
 * run() then plays the steps in order, stops at the first failure and names it by its number,
 * counted from one. Calls and button clicks end in the same counter, so its value tells which
 * steps took effect. Further tests cover what bounds a run (quitting, a frame limit, pacing during
 * downloads) and keep the README's table equal to the built-in step kinds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/engine/Scenario.h"
#include "platform/engine/ScenarioSteps.h"
#include "platform/net/HttpClient.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace od::test {
namespace {

// Counts presses; a scenario drives it through calls and clicks.
class Counter final : public Component {
  OD_COMPONENT(Counter)
 public:
  int presses = 0;
  void Press() { ++presses; }
  void Add(int n) { presses += n; }
  // Lets a scenario end the game from within, through an ordinary call step.
  void quit() { Env::os().quit(); }
  // These strings are the names scenario text uses. They need not match the C++ names: "Quit"
  // leads to quit().
  void reflect(Reflector& r) override {
    r.field("presses", presses);
    r.method("Press", this, &Counter::Press);
    r.method("Add", this, &Counter::Add);
    r.method("Quit", this, &Counter::quit);
  }
};

// Has the same name as ::od::ScenarioSteps, the table of step kinds, and hides it inside this
// namespace. Code here must write the table's name in full.
class ScenarioSteps : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ComponentRegistry::global().add<Counter>();
    GameObject* hud = make("Hud");
    counter = hud->addComponent<Counter>();
    GameObject* go = make("Go", hud);
    auto* b = go->addComponent<Button>();
    b->onClick.addListener([this] { counter->Press(); });
    // The label is a child of the button, so click_text has to get from the text it finds to the
    // button above it.
    make("Label", go)->addComponent<Text>()->text = "Go!";
  }
  // Takes a whole scenario object, not just its steps. Errors from reading and from playing both
  // come back in `failure`.
  bool run(const char* text, std::string& failure) {
    Scenario s(*engine, kFrame);
    std::string error;
    if (!s.load(nlohmann::json::parse(text), error)) {
      failure = error;
      return false;
    }
    return s.run(failure);
  }
  Counter* counter = nullptr;
};

TEST_F(ScenarioSteps, CallsClicksWaitsAndExpectations) {
  std::string failure;
  // The call adds 3 and the click adds 1 through the button's listener, which gives the 4 that
  // expect_field asks for. Either step failing silently would show up there.
  EXPECT_TRUE(run(R"({"steps": [
      {"call": "/Hud", "component": "Counter", "method": "Add", "arg": 3},
      {"click_text": "Go!"},
      {"expect_field": "/Hud", "component": "Counter", "field": "presses", "value": 4},
      {"expect_text": "/Hud/Go/Label", "value": "Go!"},
      {"expect_active": "/Hud/Go", "value": true},
      {"wait": 0.5},
      {"expect_time_scale": 1},
      {"expect_scene": "Test"}
    ]})",
                  failure))
      << failure;
  // The time is a sum of many frame lengths, so it may fall a hair short of 0.5 through rounding.
  EXPECT_GE(engine->time().time(), 0.5 - 1e-6);
}

TEST_F(ScenarioSteps, WaitCountsRealTimeWhilePaused) {
  // Game time stands still from here on, so a wait counted in it would never end.
  engine->time().setTimeScale(0.f);
  std::string failure;
  EXPECT_TRUE(run(R"({"steps": [{"wait": 1.0}]})", failure)) << failure;
  EXPECT_NEAR(engine->time().unscaledTime(), 1.0, 0.02);
}

TEST_F(ScenarioSteps, QuittingEndsTheRunAndFailsAnyStepLeft) {
  std::string failure;
  // Quitting in the last step counts as success, because no step is left undone.
  EXPECT_TRUE(
      run(R"({"steps": [{"call": "/Hud", "component": "Counter", "method": "Quit"}]})", failure))
      << failure;
  std::int64_t frame = engine->time().frameCount();
  // This second run uses the same engine, which has already quit, so it must fail on its first
  // step without playing a frame.
  EXPECT_FALSE(run(R"({"steps": [{"wait": 1}, {"expect_scene": "Test"}]})", failure));
  EXPECT_EQ(engine->time().frameCount(), frame) << "no frame runs after the game quit";
  EXPECT_NE(failure.find("step 1 "), std::string::npos) << failure;
  EXPECT_NE(failure.find("the game quit before this step"), std::string::npos) << failure;
}

TEST_F(ScenarioSteps, MouseClicksGoToTheWindowWhenThereIsOne) {
  Scenario s(*engine, kFrame);
  std::vector<glm::vec2> clicks;
  // The comma expression sets the reason and yields false, so a click at x 1000 or beyond is
  // refused with a text that the step has to pass on.
  s.setMouseClickHandler([&](glm::vec2 at, std::string& why) {
    clicks.push_back(at);
    return at.x < 1000.f || (why = "off the window", false);
  });
  std::string failure;
  ASSERT_TRUE(s.load(nlohmann::json::parse(
                         R"({"steps": [{"mouse_click": [12, 34.5]}, {"mouse_click": [2000, 1]}]})"),
                     failure))
      << failure;
  EXPECT_FALSE(s.run(failure));
  // rfind() with position 0 can match only at the start, so this checks that the message begins
  // with the step number.
  EXPECT_EQ(failure.rfind("step 2 ", 0), 0u) << failure;
  EXPECT_NE(failure.find("off the window"), std::string::npos) << failure;
  // The handler also received x 2000, although the screen is 1280 wide: with a handler set, the
  // decision is left to it. The fraction in 34.5 arrives unrounded.
  EXPECT_EQ(clicks, (std::vector<glm::vec2>{{12.f, 34.5f}, {2000.f, 1.f}}));
}

// `step` is the one step under test as JSON, and `why` is a part of the message it must produce.
struct FailCase {
  const char* name;
  const char* step;
  const char* why;
};
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class ScenarioFailures : public ScenarioSteps, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScenarioFailures, StopAtTheFirstFailedStepAndSayWhich) {
  std::string failure;
  // The good step in front makes the tested one number 2, so a message that always said "step 1"
  // would be caught. The Press behind it leaves a trace in the counter if the run goes on after
  // the failure.
  std::string text = std::string(R"({"steps": [{"frames": 1}, )") + GetParam().step +
                     R"(, {"call": "/Hud", "component": "Counter", "method": "Press"}]})";
  EXPECT_FALSE(run(text.c_str(), failure));
  EXPECT_EQ(failure.rfind("step 2 ", 0), 0u) << failure;
  EXPECT_NE(failure.find(GetParam().why), std::string::npos) << failure;
  EXPECT_EQ(counter->presses, 0) << "steps after the failure must not run";
}

// Some values sit right at a limit: columns of a 1280-pixel screen run from 0 to 1279, so x 1280
// is the first one outside, and 1e39 fits a double but not a float, whose largest value is about
// 3.4e38. The cases refused on reading pass the same checks as those that fail while running,
// since both kinds name step 2 and leave the counter at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioFailures,
    ::testing::Values(
        FailCase{"Scene", R"({"expect_scene": "MainMenu"})", "the scene is \"Test\""},
        FailCase{
            "Field",
            R"({"expect_field": "/Hud", "component": "Counter", "field": "presses", "value": 9})",
            "the field is 0"},
        FailCase{"MissingObject", R"({"click": "/Nope"})", "no object at /Nope"},
        FailCase{"NotAButton", R"({"click": "/Hud"})", "is not a button"},
        FailCase{"NoLabel", R"({"click_text": "Stop"})", "no active button reads \"Stop\""},
        FailCase{"Log", R"({"expect_log": "never written"})", "no such log line"},
        FailCase{"Pref", R"({"expect_pref": "levelUnlock", "value": 2})", "no key \"levelUnlock\""},
        FailCase{"MouseClickShape", R"({"mouse_click": [5]})", "\"mouse_click\" must be [x, y]"},
        FailCase{"MouseClickOffScreen", R"({"mouse_click": [1280, 10]})",
                 "outside the 1280x720 screen"},
        FailCase{"UnknownStep", R"({"jump": true})", "unknown step"},
        // Refused when the scenario is read, before any step runs.
        FailCase{"AxisValueText", R"({"axis": "Horizontal", "value": "left"})",
                 "\"value\" must be a number from -1 to 1, not \"left\""},
        FailCase{"AxisValueNull", R"({"axis": "Horizontal", "value": null})",
                 "\"value\" must be a number from -1 to 1, not null"},
        FailCase{"AxisValueOutOfRange", R"({"axis": "Steer", "value": 3})",
                 "\"value\" must be a number from -1 to 1, not 3"},
        FailCase{"ActiveValueText", R"({"expect_active": "/Hud", "value": "yes"})",
                 "\"value\" must be true or false, not \"yes\""},
        FailCase{"UnknownKey", R"({"key_down": "Bogus"})", "\"key_down\" names no key: \"Bogus\""},
        FailCase{"KeyNotText", R"({"key_up": 7})", "\"key_up\" must be a non-empty text"},
        FailCase{"UnknownButton", R"({"controller_down": "z"})",
                 "\"controller_down\": \"z\" is not a controller button"},
        FailCase{"NegativeWait", R"({"wait": -1})", "\"wait\" must be a number from 0 to"},
        FailCase{"EndlessWait", R"({"wait": 1e30})", "\"wait\" must be a number from 0 to"},
        FailCase{"FractionOfFrames", R"({"frames": 1.5})", "\"frames\" must be a whole number"},
        FailCase{"CallArgArray",
                 R"({"call": "/Hud", "component": "Counter", "method": "Add", "arg": [1]})",
                 "\"arg\" must be a number, true, false or a text"},
        FailCase{"CallArgPastAFloat",
                 R"({"call": "/Hud", "component": "Counter", "method": "Add", "arg": 1e39})",
                 "\"arg\" is out of range"},
        FailCase{"CallWithoutMethod", R"({"call": "/Hud", "component": "Counter"})",
                 "\"method\" is missing"},
        FailCase{"FieldWithoutValue",
                 R"({"expect_field": "/Hud", "component": "Counter", "field": "presses"})",
                 "\"value\" is missing"},
        FailCase{"PrefNotWhole", R"({"expect_pref": "level", "value": 2.5})",
                 "\"value\" must be a whole number"},
        FailCase{"MisspeltField", R"({"expect_active": "/Hud", "vaule": false})",
                 "\"expect_active\" takes no \"vaule\""},
        FailCase{"TwoKinds", R"({"wait": 1, "frames": 2})",
                 "one step, one kind: \"frames\" and \"wait\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The README's table of steps is what scenario writers read: it must name every kind of step
// there is, and none that is not.
TEST(ScenarioStepTable, MatchesTheReadmesTable) {
  std::ifstream in(std::filesystem::path(OD_ASSET_DIR) / ".." / "README.md");
  ASSERT_TRUE(in) << "README.md not found beside assets/";
  std::set<std::string> documented;
  std::string line;
  bool inSection = false;
  // The raw string needs its own delimiter because the pattern itself contains a closing bracket
  // followed by a quote, which would end a plain one.
  const std::regex stepName(R"re(\{"([a-z_]+)")re");
  while (std::getline(in, line)) {
    // Each second- or third-level heading switches the section on or off. A fourth-level heading
    // matches neither prefix and so stays inside the section.
    if (line.rfind("### ", 0) == 0 || line.rfind("## ", 0) == 0)
      inSection = line == "### Scenarios";
    // Only table rows whose first cell opens with a JSON object in backticks count, which leaves
    // out the header, the rule below it and ordinary prose.
    if (!inSection || line.rfind("| `{", 0) != 0) continue;
    // Cutting at the end of the first cell keeps step names mentioned in a description from
    // counting as documented.
    std::string firstCell = line.substr(0, line.find(" |", 2));
    // One cell may show several steps, so every match in it is collected.
    for (std::sregex_iterator it(firstCell.begin(), firstCell.end(), stepName), end; it != end;
         ++it)
      documented.insert((*it)[1]);
  }
  std::set<std::string> built;
  for (const ScenarioStep::Kind& k : ::od::ScenarioSteps::kinds()) {
    // insert() reports false for a name already in the set, which exposes two kinds with the same
    // name.
    EXPECT_TRUE(built.insert(k.name).second) << "twice in the table: " << k.name;
    // Comparing addresses shows that a lookup by name returns this very entry and not an equal one
    // elsewhere.
    EXPECT_EQ(::od::ScenarioSteps::find(k.name), &k);
  }
  // Checked in both directions: this loop finds steps the README lacks, and the next finds names
  // in the README that no step has.
  for (const std::string& name : built)
    EXPECT_TRUE(documented.count(name)) << "\"" << name << "\" is missing from the README's table";
  for (const std::string& name : documented)
    EXPECT_TRUE(built.count(name)) << "the README names \"" << name << "\", which is no step";
}

TEST_F(ScenarioSteps, KeysGoByTheirWindowNamesInAnyCase) {
  std::string failure;
  // Each key change is followed by a frame before it is read. The keys are still down after this
  // scenario ends, and the next run releases one of them: held keys belong to the engine's input,
  // not to a Scenario.
  EXPECT_TRUE(run(R"({"steps": [{"key_down": "W"}, {"key_down": "left shift"},
                                {"key_down": "Keypad 5"}, {"key_down": "/"}, {"frames": 1}]})",
                  failure))
      << failure;
  EXPECT_TRUE(engine->input().getKey("Left Shift"));
  EXPECT_TRUE(engine->input().getKey("w"));
  EXPECT_TRUE(run(R"({"steps": [{"key_up": "Left Shift"}, {"frames": 1}]})", failure)) << failure;
  EXPECT_FALSE(engine->input().getKey("Left Shift"));
}

// An argument that the operation's kind cannot hold is refused at the call, never converted.
TEST_F(ScenarioSteps, CallArgumentsOutOfTheOperationsRangeAreRefused) {
  // "2.0" is taken because its value is whole. 3e9 and -3e9 are whole too but lie outside the int
  // range of about 2.147e9 either way. Text and true are refused although they could be converted.
  const struct {
    const char* arg;
    bool taken;
  } cases[] = {{"2", true},     {"2.0", true},  {"3e9", false},   {"3000000000", false},
               {"-3e9", false}, {"2.5", false}, {"\"2\"", false}, {"true", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    counter->presses = 0;
    // Cleared for each case. Otherwise the line logged by an earlier refusal would satisfy
    // Log::seen() for a later one that logged nothing.
    Log::clearHistory();
    std::string failure;
    std::string text = std::string(R"({"steps": [{"call": "/Hud", "component": "Counter", )") +
                       R"("method": "Add", "arg": )" + c.arg + "}]}";
    EXPECT_EQ(run(text.c_str(), failure), c.taken) << failure;
    EXPECT_EQ(counter->presses, c.taken ? 2 : 0);
    if (!c.taken) {
      EXPECT_NE(failure.find("the call was refused"), std::string::npos) << failure;
      EXPECT_TRUE(Log::seen("Counter.Add takes an int"));
    }
  }
}

TEST_F(ScenarioSteps, FilesThatCannotBeAScenarioAreRefusedWithOneMessage) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("od-scenario-" + std::to_string(::getpid()));
  // Makes the parent folder as well, and gives one case a directory where a file is expected.
  std::filesystem::create_directories(dir / "folder.json");
  const struct {
    const char* name;
    std::string text;
    const char* mustSay;
  } cases[] = {
      {"deep.json", "{\"steps\": [" + std::string(200000, '[') + std::string(200000, ']') + "]}",
       "nested deeper than 64 levels"},
      {"huge-number.json", R"({"steps": [{"wait": 1e400}]})", "invalid JSON"},
      {"folder.json", "", "cannot be read (is a folder"},
      {"extra.json", R"({"steps": [], "scenes": "MainMenu"})", "unknown scenario key \"scenes\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empty text marks the folder case, where there is nothing to write. The temporary stream is
    // closed at the end of the statement, so the content is on disk before loadFile() opens it.
    if (!c.text.empty()) std::ofstream(dir / c.name) << c.text;
    Scenario s(*engine, kFrame);
    std::string error;
    EXPECT_FALSE(s.loadFile(dir / c.name, error));
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(ScenarioSteps, AFrameLimitEndsARunThatWouldGoOnTooLong) {
  Scenario s(*engine, kFrame);
  s.setFrameLimit(100);
  std::string failure;
  // The first step uses 60 of the 100 frames and leaves 40 for a wait that needs far more, so the
  // limit has to strike in step 2.
  ASSERT_TRUE(
      s.load(nlohmann::json::parse(R"({"steps": [{"frames": 60}, {"wait": 10}]})"), failure));
  EXPECT_FALSE(s.run(failure));
  EXPECT_EQ(failure.rfind("step 2 ", 0), 0u) << failure;
  EXPECT_NE(failure.find("limit of 100 frames"), std::string::npos) << failure;
  EXPECT_EQ(s.framesRun(), 100);
}

// Frames wait for the wall clock only while a download is in flight. The clock is the test's
// own: it jumps to whatever time the run waits for.
TEST_F(ScenarioSteps, FramesKeepToRealTimeOnlyWhileADownloadIsInFlight) {
  LocalHttpServer server;
  ASSERT_TRUE(server.ok());
  server.serve("/slow", "late");
  // The server holds the answer back until release(), which keeps the download in flight for as
  // long as the test needs it.
  server.hold("/slow");
  double now = 0.0;
  int waits = 0;
  Scenario s(*engine, kFrame);
  // The first function tells the time and the second waits until a given time. The wait only sets
  // `now`, so no real time passes, and a target that is not ahead of the clock fails the test.
  s.setPacing({[&] { return now; },
               [&](double t) {
                 ++waits;
                 EXPECT_GT(t, now);
                 now = t;
               }});

  s.advance(0.5);  // nothing downloading: no waiting at all
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(now, 0.0);

  std::shared_ptr<HttpRequest> request = engine->http().getText(server.url("/slow"));
  const double gameBefore = engine->time().time();
  s.advance(1.0);
  // Game time went on by a second, and so did the wall clock.
  EXPECT_NEAR(engine->time().time() - gameBefore, 1.0, 1e-3);
  EXPECT_NEAR(now, 1.0, 1e-3);
  // One wait for each of the 60 frames in that second, so the pacing is even and not one long wait
  // at the end.
  EXPECT_EQ(waits, 60);

  server.release();
  // The answer arrives outside the test's control, so frames are run until the request reports
  // that it is done, and yield() gives other threads a turn. The upper bound turns a download that
  // never finishes into a failure below instead of a hang.
  for (int i = 0; i < 100000 && !request->done(); ++i) {
    engine->frame(kFrame);
    std::this_thread::yield();
  }
  ASSERT_TRUE(request->ok()) << request->error();
  const double wallAfter = now;
  // Two more seconds of game time leave the test's clock where it was, so pacing stops with the
  // download and does not stay on once it has been used.
  s.advance(2.0);
  EXPECT_EQ(now, wallAfter) << "full speed again once the download is in";
}

}  // namespace
}  // namespace od::test
