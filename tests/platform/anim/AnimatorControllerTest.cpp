/*
 * Checks animator controllers read from JSON: which files load, what is logged when one is
 * refused, and how the loaded states, keyframes, conditions and transitions move an object's
 * parts. The first fixture writes small controller files into a temporary asset folder, builds a
 * figure that names one of them, and steps the engine before reading states and local poses. The
 * second fixture loads the game's own controllers and plays them on objects shaped like the ones
 * they animate. In both, the controller cache is cleared around each test, and a file has to be
 * written before the figure that uses it is woken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// Two states whose only track lifts "Body/Head": A holds it at y 0, B at y 2.
constexpr const char* kTwoStates = R"({
  "parameters": [{"name": "go", "type": "bool"}],
  "states": [
    {"name": "A", "tracks": [{"path": "Body/Head", "property": "position",
                             "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "B", "tracks": [{"path": "Body/Head", "property": "position",
                             "keys": [{"time": 0, "value": [0, 2, 0]}]}]}
  ],
  "transitions": [{"from": "A", "to": "B", "duration": 1,
                   "conditions": [{"parameter": "go", "is": "true"}]}]
})";

// Gives each test a private asset folder and a three-level figure, Figure/Body/Head, to pose. The
// root and head fields follow the figure built last, so a test that builds several reads only the
// newest through them.
class AnimatorControllers : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Controller names such as "Lift" are used by more than one test, so nothing cached earlier
    // may answer for the files written here.
    AnimatorController::clearCache();
    // The running test's name is part of the folder name, which keeps one test's files apart from
    // another's.
    dir = std::filesystem::temp_directory_path() /
          ("od-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "animations");
    // Has to happen before a figure is woken, because the controller is looked up in the
    // animations folder below this directory.
    engine->scenes().setAssetDir(dir);
  }
  void TearDown() override {
    AnimatorController::clearCache();
    std::filesystem::remove_all(dir);
    EngineFixture::TearDown();
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // whole text is on disk before figure() asks for it.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir / "animations" / (name + ".json")) << text;
  }
  // A figure with a Body/Head child, woken with `controller` and a fallback state list.
  Animator* figure(const std::string& controller) {
    // The figure sleeps until its children exist and both animator fields are set; waking it last
    // lets the animator start with the tracks' target "Body/Head" in place. The states listed here
    // show up only when the controller file cannot be used.
    root = make("Figure");
    root->setActive(false);
    head = make("Head", make("Body", root));
    Animator* a = root->addComponent<Animator>();
    a->controller = controller;
    a->states = {"Fallback", "Other"};
    root->setActive(true);
    return a;
  }
  // Local height, so a test that scales or moves Body does not disturb the value keyed on Head.
  float headY() const { return head->transform().localPosition().y; }

  std::filesystem::path dir;
  GameObject* root = nullptr;
  GameObject* head = nullptr;
};

TEST_F(AnimatorControllers, AFileGivesStatesDefaultsAndTheDefaultState) {
  write("Guard", R"({
    "parameters": [{"name": "Speed", "type": "float", "default": 1.5},
                   {"name": "Armed", "type": "bool", "default": true},
                   {"name": "Seat", "type": "int", "default": 2}],
    "defaultState": "Idle",
    "states": [{"name": "Walk"}, {"name": "Idle", "length": 2}]
  })");
  // Walk is listed first in the file but Idle is named as the default, so starting in Idle shows
  // that the key wins over the order.
  Animator* a = figure("Guard");
  ASSERT_NE(a->controllerAsset(), nullptr);
  EXPECT_EQ(a->currentStateName(), "Idle");
  EXPECT_TRUE(a->hasState("Walk"));
  EXPECT_FALSE(a->hasState("Fallback"));  // the file replaces the scene's list
  EXPECT_FLOAT_EQ(a->getFloat("Speed"), 1.5f);
  EXPECT_TRUE(a->getBool("Armed"));
  EXPECT_EQ(a->getInteger("Seat"), 2);
  seconds(1.0);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);  // a two-second state
  EXPECT_TRUE(Log::history().empty());
}

// Each case breaks one rule of the format and is run through the same steps: one log line naming
// the file and the fault, no asset, and an animator that still works from the fallback list given
// by figure().
TEST_F(AnimatorControllers, ABrokenFileIsReportedOnceAndTheStateListStandsIn) {
  struct Case {
    const char* text;  // nullptr: no file at all
    const char* fault;
  };
  // The fault is a fragment searched for within the logged line, so the text around it may change
  // without touching the table.
  const Case cases[] = {
      {nullptr, "not found"},
      {"{\"states\": [", "not valid JSON"},
      {R"({"sttes": []})", "unknown key \"sttes\""},
      {R"({"states": []})", "states: expected a non-empty array"},
      {R"({"states": [{"name": "A", "length": 0}]})", "state \"A\".length: must be above 0"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\": defined twice"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": []}]}]})",
       "unknown property \"colour\""},
      {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [
         {"time": 0.5, "value": [1, 1, 1]}, {"time": 0.2, "value": [1, 1, 1]}]}]}]})",
       "keys must go forward in time"},
      {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [
         {"time": 0, "value": [1, 1]}]}]}]})",
       "expected [x, y, z]"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Fly", "exitTime": 1}]})",
       "transitions[0].to: no state \"Fly\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A",
         "conditions": [{"parameter": "Speed", "is": "greater", "value": 1}]}]})",
       "no parameter \"Speed\""},
      {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "A"}],
         "transitions": [{"from": "any", "to": "A",
         "conditions": [{"parameter": "Speed", "is": "equals", "value": 1}]}]})",
       "\"equals\" does not apply"},
      {R"({"parameters": [{"name": "n", "type": "number"}], "states": [{"name": "A"}]})",
       "unknown parameter type \"number\""},
      {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
       "needs conditions or an exit time"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name for every case, Bad0, Bad1 and so on, keeps the result of one file from being
    // taken for the next.
    std::string name = "Bad" + std::to_string(n++);
    if (c.text) write(name, c.text);
    Log::clearHistory();
    Animator* a = figure(name);
    // An assertion that stops the test, since front() on the next line must not be called on an
    // empty history.
    ASSERT_EQ(Log::history().size(), 1u) << name;
    const std::string& line = Log::history().front();
    EXPECT_NE(line.find("animations/" + name + ".json: "), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    EXPECT_EQ(a->controllerAsset(), nullptr);
    EXPECT_EQ(a->currentStateName(), "Fallback");
    // The fallback list has to be playable, not just reported: its second entry can be entered as
    // well.
    a->play("Other");
    EXPECT_EQ(a->currentStateName(), "Other");
    figure(name);  // a second animator on the same file says nothing more
    EXPECT_EQ(Log::history().size(), 1u) << name;
  }
}

// Three tracks with different shapes run side by side. Height goes 0, 2, 0 over two seconds while
// the turn goes steadily from 0 to 90 degrees and Body's x scale from 1 to 3, so one sample time
// checks three separate interpolations.
TEST_F(AnimatorControllers, KeyframesInterpolateLinearlyOnAChildAndUnkeyedPartsRest) {
  write("Nod", R"({
    "states": [
      {"name": "Nod", "length": 2, "tracks": [
        {"path": "Body/Head", "property": "position",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]},
                  {"time": 2, "value": [0, 0, 0]}]},
        {"path": "Body/Head", "property": "rotation",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]},
        {"path": "Body", "property": "scale",
         "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [3, 1, 1]}]}]},
      {"name": "Still"}
    ]
  })");
  Animator* a = figure("Nod");
  seconds(0.5);
  // A quarter of the way through the state: height is halfway to the key at 1 s, so 1, and the
  // turn is 90 * 0.25 = 22.5 degrees.
  EXPECT_NEAR(headY(), 1.f, 0.03f);
  EXPECT_NEAR(head->transform().localEulerAngles().y, 22.5f, 0.5f);
  seconds(1.0);  // 1.5 s in: on the way down
  EXPECT_NEAR(headY(), 1.f, 0.03f);
  EXPECT_NEAR(head->transform().localEulerAngles().y, 67.5f, 0.5f);
  // At 1.5 s of 2 the scale is 1 + 2 * 0.75 = 2.5.
  EXPECT_NEAR(root->transform().find("Body")->localScale().x, 2.5f, 0.02f);

  a->play("Still");
  // The pose is written during a frame, so one must run before the parts can be seen to leave the
  // old state's pose. Still has no tracks, which sends all three properties back to rest.
  frames(1);
  EXPECT_FLOAT_EQ(headY(), 0.f);  // back to where the part was before any posing
  EXPECT_NEAR(Math::angle(head->transform().localRotation(), glm::quat(1, 0, 0, 0)), 0.f, 0.01f);
  EXPECT_FLOAT_EQ(root->transform().find("Body")->localScale().x, 1.f);
}

TEST_F(AnimatorControllers, LoopingStatesWrapAndOthersHoldTheirLastKey) {
  write("Swing", R"({
    "states": [
      {"name": "Loop", "length": 2, "loop": true, "tracks": [{"path": "Body/Head",
        "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
                                         {"time": 2, "value": [0, 4, 0]}]}]},
      {"name": "Once", "length": 1, "loop": false, "tracks": [{"path": "Body/Head",
        "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]},
                                         {"time": 1, "value": [0, 4, 0]}]}]}
    ]
  })");
  Animator* a = figure("Swing");
  seconds(3.0);
  // Three seconds of a two-second loop count as 1.5 plays. The pose uses the fraction, 0.5, which
  // puts the height at 4 * 0.5 = 2.
  EXPECT_NEAR(a->normalizedTime(), 1.5f, 0.02f);
  EXPECT_NEAR(headY(), 2.f, 0.05f);  // one second into the second loop
  a->play("Once");
  // Half a second beyond the end of the one-second state, to separate the running count from the
  // held pose.
  seconds(1.5);
  EXPECT_NEAR(a->normalizedTime(), 1.5f, 0.02f);  // keeps counting past the end
  EXPECT_FLOAT_EQ(headY(), 4.f);                  // the last pose holds
}

// For each parameter type and comparison there is a case that lets the transition through and one
// that holds it back, using a two-state controller generated per row.
TEST_F(AnimatorControllers, EachConditionKindGatesItsTransition) {
  struct Case {
    const char* type;
    const char* condition;  // the condition's "is" and "value"
    void (*set)(Animator&);
    bool taken;
  };
  // The rows on the boundary fix the comparisons as strict: 0.5 is not greater than 0.5, and 2 is
  // neither greater nor less than 2. Rows with an empty setter rely on the starting values, false
  // for a bool, 0 for an int and unset for a trigger.
  const Case cases[] = {
      {"bool", R"("is": "true")", [](Animator& a) { a.setBool("p", true); }, true},
      {"bool", R"("is": "true")", [](Animator&) {}, false},
      {"bool", R"("is": "false")", [](Animator&) {}, true},
      {"bool", R"("is": "false")", [](Animator& a) { a.setBool("p", true); }, false},
      {"float", R"("is": "greater", "value": 0.5)", [](Animator& a) { a.setFloat("p", 0.6f); },
       true},
      {"float", R"("is": "greater", "value": 0.5)", [](Animator& a) { a.setFloat("p", 0.5f); },
       false},
      {"float", R"("is": "less", "value": 0.5)", [](Animator& a) { a.setFloat("p", 0.4f); }, true},
      {"float", R"("is": "less", "value": 0.5)", [](Animator& a) { a.setFloat("p", 0.9f); }, false},
      {"int", R"("is": "equals", "value": 3)", [](Animator& a) { a.setInteger("p", 3); }, true},
      {"int", R"("is": "equals", "value": 3)", [](Animator& a) { a.setInteger("p", 4); }, false},
      {"int", R"("is": "greater", "value": 2)", [](Animator& a) { a.setInteger("p", 3); }, true},
      {"int", R"("is": "greater", "value": 2)", [](Animator& a) { a.setInteger("p", 2); }, false},
      {"int", R"("is": "less", "value": 2)", [](Animator& a) { a.setInteger("p", 1); }, true},
      {"int", R"("is": "less", "value": 2)", [](Animator&) {}, true},  // default 0
      {"int", R"("is": "less", "value": 2)", [](Animator& a) { a.setInteger("p", 2); }, false},
      {"trigger", R"("is": "set")", [](Animator& a) { a.setTrigger("p"); }, true},
      {"trigger", R"("is": "set")", [](Animator&) {}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "Cond" + std::to_string(n++);
    // The row's type and condition are pasted into the JSON text, so a condition must be written
    // as the remaining members of an object, without braces.
    write(name, std::string(R"({"parameters": [{"name": "p", "type": ")") + c.type +
                    R"("}], "states": [{"name": "A"}, {"name": "B"}],
                    "transitions": [{"from": "A", "to": "B",
                                     "conditions": [{"parameter": "p", )" +
                    c.condition + "}]}]}");
    Animator* a = figure(name);
    // The log line is fetched only if the assertion fails, when the loader has something to say
    // about the file.
    ASSERT_NE(a->controllerAsset(), nullptr) << name << " " << Log::history().back();
    c.set(*a);  // before the first frame's check
    // The transition gives no duration, and two frames are enough for B to become the current
    // state when the condition holds.
    frames(2);
    EXPECT_EQ(a->currentStateName() == "B", c.taken)
        << name << ": " << c.type << " " << c.condition;
    // Covers both trigger rows: the one that was set must have been spent, and the one left alone
    // must still read false.
    if (std::string(c.type) == "trigger") {
      EXPECT_FALSE(a->getBool("p")) << "not consumed";
    }
  }
}

TEST_F(AnimatorControllers, ATriggerIsSpentByTheTransitionItFires) {
  // Both directions wait for the same trigger, so a value that outlived its first use would show
  // at once as a second change of state.
  write("Gate", R"({
    "parameters": [{"name": "open", "type": "trigger"}],
    "states": [{"name": "Shut"}, {"name": "Open"}],
    "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter": "open", "is": "set"}]},
                    {"from": "Open", "to": "Shut", "conditions": [{"parameter": "open", "is": "set"}]}]
  })");
  Animator* a = figure("Gate");
  a->setTrigger("open");
  frames(3);  // had it stayed set, the gate would flap back and forth
  EXPECT_EQ(a->currentStateName(), "Open");
  EXPECT_FALSE(a->getBool("open"));
  // Setting it again works after it was spent, and a single frame is enough to go back.
  a->setTrigger("open");
  frames(1);
  EXPECT_EQ(a->currentStateName(), "Shut");
}

TEST_F(AnimatorControllers, ExitTimeWaitsForTheSourceStateToPlayThatFar) {
  // Exit times are fractions of the two-second Wave: 0.25 is reached at 0.5 s and 0.75 at 1.5 s.
  // The earlier one also needs "tired", so in the first run it is passed over and only the second
  // can fire.
  write("Wave", R"({
    "parameters": [{"name": "tired", "type": "bool"}],
    "states": [{"name": "Wave", "length": 2, "loop": false}, {"name": "Rest"}, {"name": "Sit"}],
    "transitions": [
      {"from": "Wave", "to": "Sit", "exitTime": 0.25, "conditions": [{"parameter": "tired", "is": "true"}]},
      {"from": "Wave", "to": "Rest", "exitTime": 0.75}]
  })");
  Animator* a = figure("Wave");
  seconds(1.4);  // normalised 0.7
  EXPECT_EQ(a->currentStateName(), "Wave");
  // 1.6 s in total is 0.8 of the state, past 0.75.
  seconds(0.2);
  EXPECT_EQ(a->currentStateName(), "Rest");

  // Coming from Rest, Wave starts again from 0, so the times below are counted from here.
  a->play("Wave");
  a->setBool("tired", true);
  seconds(0.4);  // conditions hold, exit time not reached
  EXPECT_EQ(a->currentStateName(), "Wave");
  // 0.6 s is 0.3 of the state: beyond 0.25 with the condition true, and well before the exit to
  // Rest.
  seconds(0.2);
  EXPECT_EQ(a->currentStateName(), "Sit");
}

TEST_F(AnimatorControllers, ATransitionBlendsThePoseAndReportsItself) {
  write("Lift", kTwoStates);
  Animator* a = figure("Lift");
  // With "go" still false these frames must leave the figure in A at height 0.
  frames(2);
  EXPECT_FLOAT_EQ(headY(), 0.f);
  a->setBool("go", true);
  seconds(0.5);
  EXPECT_TRUE(a->isInTransition());
  EXPECT_EQ(a->currentStateName(), "A");
  EXPECT_EQ(a->nextStateName(), "B");
  EXPECT_NEAR(headY(), 1.f, 0.05f);  // halfway between the poses
  // 1.1 s since "go" was set, more than the one-second blend; the height is then B's own 2, with
  // nothing of A mixed in.
  seconds(0.6);
  EXPECT_FALSE(a->isInTransition());
  EXPECT_EQ(a->currentStateName(), "B");
  EXPECT_FLOAT_EQ(headY(), 2.f);
}

TEST_F(AnimatorControllers, TimeScaleZeroFreezesTimePoseAndTransitions) {
  write("Lift", kTwoStates);
  Animator* a = figure("Lift");
  a->setBool("go", true);
  // Stops the clock in the middle of the blend, where the state's time, the pose and the
  // transition all have something to lose.
  seconds(0.5);
  float y = headY();
  float t = a->normalizedTime();
  engine->time().setTimeScale(0.f);
  seconds(2.0);
  EXPECT_FLOAT_EQ(headY(), y);
  EXPECT_FLOAT_EQ(a->normalizedTime(), t);
  EXPECT_TRUE(a->isInTransition());
  engine->time().setTimeScale(1.f);
  // Only scaled time counts: 0.5 s before the pause and 0.6 s after it make 1.1 s, enough to
  // finish the one-second blend. The two seconds spent at scale 0 add nothing.
  seconds(0.6);
  EXPECT_EQ(a->currentStateName(), "B");
}

// The controllers the game ships, read from the real asset folder.
class ShippedControllers : public EngineFixture {
 protected:
  // Emptied before and after, so these controllers and the ones other tests write to temporary
  // folders never answer for each other.
  void SetUp() override {
    EngineFixture::SetUp();
    AnimatorController::clearCache();
  }
  void TearDown() override {
    AnimatorController::clearCache();
    EngineFixture::TearDown();
  }
};

TEST_F(ShippedControllers, LoadWithEveryStateTheGameNames) {
  struct Case {
    const char* name;
    std::vector<std::string> states;
  };
  // The order matters for the first name in each list: it is also compared with the controller's
  // default state. The others only have to exist.
  const Case cases[] = {
      {"Humanoid",
       {"Stand", "IdleStand", "Walk", "Run", "CarryingWalk", "CarryingStand", "salute", "PickupBox",
        "DropItem", "BenchSittingIdle", "LetsGo", "PistolReadyTransition"}},
      {"Door", {"Closed", "Open"}},
      {"Barrier", {"Down", "Up"}},
  };
  for (const Case& c : cases) {
    // Loaded straight from the asset folder, without an animator or a scene, so a failure points
    // to the file itself.
    auto ctrl = AnimatorController::load(OD_ASSET_DIR, c.name);
    // The log may be empty when this fails, and back() must not be called on it then.
    ASSERT_NE(ctrl, nullptr) << c.name << ": "
                             << (Log::history().empty() ? "" : Log::history().back());
    for (const std::string& s : c.states) EXPECT_NE(ctrl->state(s), nullptr) << c.name << " " << s;
    EXPECT_EQ(ctrl->defaultState, c.states.front()) << c.name;
  }
}

TEST_F(ShippedControllers, TheDoorSwingsOnItsTriggerAndTheBarrierLiftsAndFalls) {
  engine->scenes().setAssetDir(OD_ASSET_DIR);
  // The animator sits on the inner object, and it is that object's own rotation the states turn,
  // as the checks on Hinge and Pivot below show.
  GameObject* door = make("Hinge", make("Door"));
  door->setActive(false);
  Animator* d = door->addComponent<Animator>();
  d->controller = "Door";
  GameObject* barrier = make("Pivot", make("Barrier"));
  barrier->setActive(false);
  Animator* b = barrier->addComponent<Animator>();
  b->controller = "Barrier";
  door->setActive(true);
  barrier->setActive(true);
  // No parameter has been touched, so both must still be in their default states after a second.
  seconds(1.0);
  EXPECT_EQ(d->currentStateName(), "Closed");
  EXPECT_EQ(b->currentStateName(), "Down");

  d->setTrigger("open");
  b->setBool("Up", true);
  seconds(2.0);
  EXPECT_EQ(d->currentStateName(), "Open");
  EXPECT_FALSE(d->getBool("open"));
  // Measured as the angle between two orientations, so it makes no difference whether the yaw
  // would read back as -95 or as 265.
  EXPECT_NEAR(Math::angle(door->transform().localRotation(), Math::euler(0, -95, 0)), 0.f, 0.5f);
  EXPECT_NEAR(barrier->transform().localEulerAngles().z, 80.f, 0.5f);

  // The barrier follows a bool rather than a trigger: it stays up while the value is true and
  // comes down again when it is cleared.
  b->setBool("Up", false);
  seconds(1.2);
  EXPECT_EQ(b->currentStateName(), "Down");
  EXPECT_NEAR(Math::angle(barrier->transform().localRotation(), glm::quat(1, 0, 0, 0)), 0.f, 0.5f);
  EXPECT_TRUE(Log::history().empty());
}

// The officer's rig as the prefab builds it, driven by the parameters CharacterMovement sets.
TEST_F(ShippedControllers, HumanoidShowsStandWalkRunAndCarrying) {
  engine->scenes().setAssetDir(OD_ASSET_DIR);
  GameObject* officer = make("Officer");
  officer->setActive(false);
  // The body parts have to be there before the officer wakes, for the controller's tracks to have
  // something to move. Cap goes under Head, unlike the six parts directly below the officer.
  for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) make(part, officer);
  make("Cap", &officer->transform().find("Head")->gameObject());
  Animator* a = officer->addComponent<Animator>();
  a->controller = "Humanoid";
  officer->setActive(true);
  ASSERT_NE(a->controllerAsset(), nullptr);
  EXPECT_EQ(a->currentStateName(), "Stand");
  Transform* legL = officer->transform().find("LegL");

  a->setFloat("Walk", 0.5f);
  seconds(0.5);
  EXPECT_EQ(a->currentStateName(), "Walk");
  float swing = 0.f;
  // A stride passes through the rest pose, so a single sample could read near 0. The largest angle
  // over sixty frames is kept instead.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    swing = std::max(swing, Math::angle(legL->localRotation(), glm::quat(1, 0, 0, 0)));
  }
  EXPECT_GT(swing, 20.f);  // the legs visibly stride

  a->setBool("Run", true);
  seconds(0.5);
  EXPECT_EQ(a->currentStateName(), "Run");
  a->setBool("Run", false);
  // With Run off and Walk back at 0 neither gait applies, and the figure must find its way to
  // Stand.
  a->setFloat("Walk", 0.f);
  seconds(0.5);
  EXPECT_EQ(a->currentStateName(), "Stand");
  a->setBool("CarryingWalk", true);
  seconds(0.5);
  EXPECT_EQ(a->currentStateName(), "CarryingWalk");
  // Ending the carrying walk leads to CarryingStand, not to Stand: the load is still in hand.
  a->setBool("CarryingWalk", false);
  seconds(0.5);
  EXPECT_EQ(a->currentStateName(), "CarryingStand");

  a->play("salute");  // a story gesture plays out and returns to standing
  seconds(2.0);
  EXPECT_EQ(a->currentStateName(), "Stand");
  EXPECT_TRUE(Log::history().empty()) << Log::history().front();
}

}  // namespace
}  // namespace od::test
