/*
 * Plays short JSON scenarios through the engine to check the steps that act for a player: walking,
 * pressing, holding, waiting and driving. A typical test builds a small scene with the fixture's
 * helpers, lets a frame pass, and hands step text to run(), which loads and plays it in a new
 * Scenario and returns either success or the failure text. The checks then look at the world
 * itself (positions, click counts, axes, elapsed time) as well as at the message. Walks finish
 * with expectLetGo(), which catches a step that leaves a key or the pointer down.
 */
#include "platform/engine/AutoplaySteps.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "game/world/CharacterMovement.h"
#include "game/world/MotorFunctions.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/engine/Scenario.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VirtualStick.h"
#include "support/NavFixture.h"

namespace od::test {
namespace {

// After one second of game time: a field changes, an object shows, a line is logged.
class Switcher final : public Component {
  OD_COMPONENT(Switcher)
 public:
  int count = 0;
  Ref<GameObject> late;
  float held = 0.f;  // the most the "Lift" axis read while it ran
  // The axis is sampled ahead of the early return, so the reading goes on in the frames after the
  // switch as well as before it.
  void update() override {
    held = std::max(held, Env::input().virtualAxis("Lift"));
    t_ += Env::time().deltaTime();
    // count doubles as the done flag: once it has left 0, the object is not activated again and
    // the line is not logged a second time.
    if (t_ < 1.f || count != 0) return;
    count = 3;
    // Optional: the hold test uses this component only to watch the axis and leaves `late` unset.
    if (late) late->setActive(true);
    Log::write("switched on");
  }
  // The wait_until cases ask for "count" by this text, so the string has to change together with
  // them.
  void reflect(Reflector& r) override {
    r.field("count", count);
    r.field("held", held);
  }

 private:
  float t_ = 0.f;
};

// A flat ground with room to walk and drive, a camera looking across it from an angle no axis
// lines up with, and helpers for the officer, cars, buttons and the on-screen stick.
class AutoplayStepsTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    ComponentRegistry::global().add<Switcher>();
    floor(120.f);
    GameObject* cam = make("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({12.f, 8.f, -6.f});
    // A yaw of 237 degrees lies 57 past 180 and 33 short of 270, so pressing one key never moves
    // the officer straight along x or z.
    cam->transform().setRotation(Math::euler(25.f, 237.f, 0.f));
    cam->addComponent<Camera>();
  }

  // Carries both things walk_to looks for when a step names no "who": the "Player" tag and a
  // CharacterMovement. The capsule's centre sits at half its height (0.9 of 1.8), which puts the
  // feet at the object's origin, so `at` is a point on the ground.
  GameObject* officer(glm::vec3 at) {
    GameObject* go = make("Officer");
    go->tag = "Player";
    go->transform().setPosition(at);
    auto* cc = go->addComponent<CharacterController>();
    cc->center = {0.f, 0.9f, 0.f};
    cc->radius = 0.3f;
    cc->height = 1.8f;
    go->addComponent<MotorFunctions>();
    walker = go->addComponent<CharacterMovement>();
    return go;
  }
  GameObject* marker(const std::string& name, glm::vec3 at) {
    GameObject* go = make(name);
    go->transform().setPosition(at);
    return go;
  }
  // Made on first use and then shared, so elements are siblings under /Canvas and the order in
  // which a test makes them is the order in which they are drawn.
  GameObject* canvas() {
    if (!canvas_) {
      canvas_ = make("Canvas");
      canvas_->addComponent<Canvas>();
      canvas_->addComponent<RectTransform>();
    }
    return canvas_;
  }
  // A UI element of `size` centred at `at` (pixels from the bottom-left) on the canvas.
  GameObject* element(const std::string& name, glm::vec2 at, glm::vec2 size = {160, 80}) {
    GameObject* go = make(name, canvas());
    auto* rt = go->addComponent<RectTransform>();
    // With both anchors on the same corner, the position is a plain pixel offset from that corner
    // and sizeDelta is the size itself, not a difference from the parent's.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    // The image alone is enough for an element to cover what lies beneath it, as Popup, Panel and
    // Cover do below.
    go->addComponent<Image>();
    return go;
  }
  // The listener keeps the pointer, so the counter must outlive the last run that could click the
  // button. Pass a local declared before that run.
  Button* button(const std::string& name, glm::vec2 at, int* clicks) {
    auto* b = element(name, at)->addComponent<Button>();
    b->onClick.addListener([clicks] { ++*clicks; });
    return b;
  }
  VirtualStick* stickFor(GameObject* who) {
    auto* s = element("Stick", {160, 160}, {200, 200})->addComponent<VirtualStick>();
    s->target = who;
    return s;
  }
  // A 4.2 x 1.8 car of 1200 kg facing +z, on its four wheels.
  VehicleController* car(const std::string& name, glm::vec3 at) {
    GameObject* c = make(name);
    c->transform().setPosition(at);
    c->addComponent<Rigidbody>()->mass = 1200.f;
    auto* box = c->addComponent<BoxCollider>();
    // The box is 1.2 high around 0.9, so it spans 0.3 to 1.5 and its underside stays clear of the
    // ground while the wheels carry the car.
    box->center = {0, 0.9f, 0};
    box->size = {1.8f, 1.2f, 4.2f};
    auto* v = c->addComponent<VehicleController>();
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const glm::vec3 places[] = {
        {-0.8f, 0.35f, 1.35f}, {0.8f, 0.35f, 1.35f}, {-0.8f, 0.35f, -1.35f}, {0.8f, 0.35f, -1.35f}};
    // The three arrays run in parallel: entry i gives a wheel's name, its place and the reference
    // on the controller that must point to it.
    Ref<GameObject>* refs[] = {&v->wheelFL, &v->wheelFR, &v->wheelRL, &v->wheelRR};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = make(names[i], c);
      w->transform().setLocalPosition(places[i]);
      *refs[i] = w;
    }
    return v;
  }

  // `steps` is the inside of the array, so several steps can be given with commas between them. A
  // refusal by load() and a failure during the run both come back in `failure`. Text that is not
  // JSON at all makes parse() throw, so a typo in a test cannot pass for a refused step.
  bool run(const std::string& steps, std::string& failure) {
    Scenario s(*engine, kFrame);
    std::string error;
    if (!s.load(nlohmann::json::parse("{\"steps\": [" + steps + "]}"), error)) {
      failure = error;
      return false;
    }
    return s.run(failure);
  }
  // Releases count from the next frame on, as a player's do.
  void expectLetGo() {
    frames(1);
    Input& in = engine->input();
    // Covers each way a walk can be driven: the keys, the axes they feed, and the pointer that
    // holds the on-screen stick.
    for (const char* k : {"W", "A", "S", "D", "Left Shift"}) EXPECT_FALSE(in.getKey(k)) << k;
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 0.f);
    EXPECT_EQ(in.getAxisRaw("Vertical"), 0.f);
    EXPECT_FALSE(Env::ui().pointerHeld());
    if (walker) {
      EXPECT_EQ(walker->Horizontal, 0.f);
      EXPECT_EQ(walker->Vertical, 0.f);
    }
  }

  // Set by officer(), the latest one winning. It stays null in scenes without an officer, which
  // expectLetGo() allows for.
  CharacterMovement* walker = nullptr;
  GameObject* canvas_ = nullptr;
};

// On foot, each way a player walks: the keys, the keys with Left Shift, the finger on the
// on-screen stick. A wall stands across the straight line, and the camera looks across the
// ground at a slant, so only camera-relative steering round the wall arrives.
struct WalkCase {
  const char* name;
  bool run;
  // Puts a stick on the canvas before the walk, so the same step text can be carried out with a
  // finger instead of keys.
  bool stick;
};
// GoogleTest finds this overload by argument-dependent lookup. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.name;
}

class WalkRoundAWall : public AutoplayStepsTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkRoundAWall, ArrivesWithinReachAndLetsGo) {
  // The wall spans x -6 to 6 at z 0, while the straight line from start to goal crosses it near x
  // 0.5. The officer therefore has to go more than 5 m out of its way.
  wall("Wall", 0.f, 0.f, 12.f, 0.6f);
  GameObject* me = officer({0.f, 0.f, -5.f});
  marker("Goal", {1.f, 0.f, 6.f});
  if (GetParam().stick) stickFor(me);
  frames(1);
  std::string failure;
  const std::string step = std::string(R"({"walk_to": "/Goal", "timeout": 40, "run": )") +
                           (GetParam().run ? "true" : "false") + "}";
  ASSERT_TRUE(run(step, failure)) << failure;
  // The step gives no "reach", so the default must bring the officer within 1 m.
  EXPECT_LE(flat(me->transform().position(), {1.f, 0.f, 6.f}), 1.f);
  expectLetGo();
  frames(60);  // it stays where it came to rest
  EXPECT_LE(flat(me->transform().position(), {1.f, 0.f, 6.f}), 1.f);
}

// The lambda turns each case's name into the test's suffix, so names have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, WalkRoundAWall,
                         ::testing::Values(WalkCase{"Keys", false, false},
                                           WalkCase{"KeysWithShift", true, false},
                                           WalkCase{"OnScreenStick", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoplayStepsTest, RunningWithTheStickIsFasterThanWalkingWithTheKeys) {
  GameObject* me = officer({0.f, 0.f, -10.f});
  stickFor(me);
  marker("Goal", {0.f, 0.f, 10.f});
  frames(1);
  std::string failure;
  // Measured in game time, so the speed of the machine running the test has no effect on the
  // comparison.
  const double t0 = engine->time().time();
  ASSERT_TRUE(run(R"({"walk_to": "/Goal", "run": true})", failure)) << failure;
  const double ran = engine->time().time() - t0;
  marker("Back", {0.f, 0.f, -10.f});
  const double t1 = engine->time().time();
  // Without "run" the officer takes the slow pace, even though the stick is still on the canvas.
  ASSERT_TRUE(run(R"({"walk_to": "/Back"})", failure)) << failure;
  const double walked = engine->time().time() - t1;
  // 20 m at 8 m/s and at 2 m/s, with the turns and the settling.
  EXPECT_LT(ran, 5.0);
  // At 8 m/s the 20 m take 2.5 s, so the limit of 5 leaves as much again for turning and settling.
  // At 2 m/s they take 10 s. Starting and stopping up to 1 m short each leaves 18 m, or 9 s, still
  // above the lower bound of 8.
  EXPECT_GT(walked, 8.0);
}

// A crate on the way that the navigation mesh does not know of (a body that can move is never
// baked): the officer runs into it, stops getting anywhere, and steps aside round it.
TEST_F(AutoplayStepsTest, AWalkerStuckOnSomethingTheMeshMissesStepsAsideAndArrives) {
  // The crate stands on the ground and reaches 1.5 m to either side of the straight line. With a
  // radius of 0.3, the officer's centre must move about 1.8 m sideways to pass.
  GameObject* crate = box("Crate", {0.f, 0.6f, 0.f}, {3.f, 1.2f, 0.8f});
  // Heavy enough that the officer should have to go round the crate rather than push it along.
  crate->addComponent<Rigidbody>()->mass = 2000.f;
  GameObject* me = officer({0.f, 0.f, -4.f});
  marker("Goal", {0.f, 0.f, 4.f});
  frames(1);
  // Two corners are just the start and the end. If the mesh did route round the crate, the walk
  // would arrive without ever getting stuck and the test would prove nothing, so this is asserted
  // first.
  ASSERT_EQ(nav().findPath({0.f, 0.f, -4.f}, {0.f, 0.f, 4.f}).corners.size(), 2u)
      << "the mesh should see a straight way through the crate";
  std::string failure;
  ASSERT_TRUE(run(R"({"walk_to": "/Goal", "timeout": 30})", failure)) << failure;
  EXPECT_LE(flat(me->transform().position(), {0.f, 0.f, 4.f}), 1.f);
}

// The rows are centre x, centre z, size x and size z. Together they close a square from 5 to 11 in
// x and 6 to 12 in z, with the goal at its middle.
TEST_F(AutoplayStepsTest, AGoalItCannotReachFailsAtTheTimeOutWithTheDistanceLeft) {
  // The goal stands in a closed pen.
  for (auto [x, z, sx, sz] : {std::array<float, 4>{8.f, 6.f, 6.f, 0.4f},
                              {8.f, 12.f, 6.f, 0.4f},
                              {5.f, 9.f, 0.4f, 6.f},
                              {11.f, 9.f, 0.4f, 6.f}})
    wall("Pen", x, z, sx, sz);
  GameObject* me = officer({0.f, 0.f, 0.f});
  marker("Goal", {8.f, 0.f, 9.f});
  frames(1);
  std::string failure;
  const double t0 = engine->time().time();
  EXPECT_FALSE(run(R"({"walk_to": "/Goal", "timeout": 3})", failure));
  EXPECT_NEAR(engine->time().time() - t0, 3.0, 0.05);
  std::smatch m;
  // The trailing $ ties the match to the end of the message, and the group captures the distance,
  // printed with one decimal.
  ASSERT_TRUE(std::regex_search(
      failure, m, std::regex(R"(step 1 .*: walk_to /Goal: ([0-9]+\.[0-9]) m short after 3 s$)")))
      << failure;
  // Rounding to one decimal can move the figure by 0.05, and the rest of the tolerance is for
  // float error.
  EXPECT_NEAR(std::stof(m[1]), flat(me->transform().position(), {8.f, 0.f, 9.f}), 0.06f);
  // The outer faces of the pen are 3.2 m from the goal at their nearest, so an officer who stayed
  // outside is well beyond 2.5.
  EXPECT_GT(std::stof(m[1]), 2.5f);  // it is still outside the pen
  expectLetGo();
}

// A walkthrough that forgot to close the briefing: play stands still, the time-out still comes
// (in real time, as a wait counts it) and says why nobody moved.
TEST_F(AutoplayStepsTest, WhilePausedTheTimeOutComesInRealTimeAndSaysSo) {
  GameObject* me = officer({0.f, 0.f, 0.f});
  marker("Goal", {0.f, 0.f, 5.f});
  frames(1);
  engine->time().setTimeScale(0.f);
  // With a time scale of 0, game time does not advance, so only the unscaled clock can show that
  // the step ended after one second.
  const double t0 = engine->time().unscaledTime();
  std::string failure;
  EXPECT_FALSE(run(R"({"walk_to": "/Goal", "timeout": 1})", failure));
  EXPECT_NEAR(engine->time().unscaledTime() - t0, 1.0, 0.02);
  // The distance is still the full 5.0 m of the start, because nothing moved while the step
  // waited.
  EXPECT_NE(failure.find("walk_to /Goal: 5.0 m short after 1 s (the game is paused)"),
            std::string::npos)
      << failure;
  EXPECT_LT(flat(me->transform().position(), {0.f, 0.f, 0.f}), 1e-3f);
}

TEST_F(AutoplayStepsTest, WalkingWithNobodyToWalkOrNowhereToGoFailsAtOnce) {
  marker("Goal", {3.f, 0.f, 0.f});
  // The scene has a goal but no officer. The first case lacks a walker, and the second names one
  // that does not exist. The third lacks both goal and walker, and its expected text shows that
  // the missing goal is what gets reported.
  const struct {
    const char* step;
    const char* says;
  } cases[] = {
      {R"({"walk_to": "/Goal"})",
       "walk_to /Goal: no active object tagged \"Player\" has a CharacterMovement"},
      {R"({"walk_to": "/Goal", "who": "/Nobody"})", "walk_to /Goal: there is no object at /Nobody"},
      {R"({"walk_to": "/Nowhere"})", "walk_to /Nowhere: there is no object at /Nowhere"},
  };
  for (const auto& c : cases) {
    std::string failure;
    const auto frame = engine->time().frameCount();
    EXPECT_FALSE(run(c.step, failure)) << c.step;
    EXPECT_NE(failure.find(c.says), std::string::npos) << failure;
    // An unchanged frame count is the proof of "at once": the step failed without playing a single
    // frame, instead of waiting for its time-out.
    EXPECT_EQ(engine->time().frameCount(), frame) << c.step;
  }
}

TEST_F(AutoplayStepsTest, ACoveredStickFailsTheRunAsItWouldAFinger) {
  GameObject* me = officer({0.f, 0.f, 0.f});
  stickFor(me);
  // The popup covers x 0 to 400 and y 50 to 350. The stick lies within 60 to 260 both ways, so no
  // part of it is left free for a finger.
  element("Popup", {200, 200}, {400, 300});  // drawn after the stick: on top of it
  marker("Goal", {0.f, 0.f, 8.f});
  frames(1);
  std::string failure;
  EXPECT_FALSE(run(R"({"walk_to": "/Goal", "run": true})", failure));
  EXPECT_NE(failure.find("the on-screen stick /Canvas/Stick is covered by /Canvas/Popup"),
            std::string::npos)
      << failure;
  // A failed step has to let go just as a successful one does, or the next step would start with
  // input still held.
  expectLetGo();
}

// Three buttons share the name "Interact", but one is covered and one is inactive, so only the
// third can be pressed. The separate counters show which button took the press, which the step's
// success alone would not.
TEST_F(AutoplayStepsTest, PressFindsTheButtonAFingerCanReachTopmostFirst) {
  int covered = 0, hidden = 0, free = 0, lower = 0;
  button("Interact", {300, 300}, &covered);
  element("Panel", {300, 300}, {300, 200});  // covers the first
  button("Interact", {600, 300}, &hidden)->gameObject().setActive(false);
  button("Interact", {900, 300}, &free);
  frames(1);
  std::string failure;
  ASSERT_TRUE(run(R"({"press": "Interact"})", failure)) << failure;
  EXPECT_EQ(covered, 0);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(free, 1);

  // Two that a finger could both reach: the one drawn last, which lies on top.
  button("Go", {300, 600}, &lower);
  int upper = 0;
  // This one does not overlap the other "Go", so both are reachable and only the drawing order
  // decides between them.
  button("Go", {700, 600}, &upper);
  frames(1);
  ASSERT_TRUE(run(R"({"press": "Go"})", failure)) << failure;
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  // By path, and what a press says when no finger can.
  ASSERT_TRUE(run(R"({"press": "/Canvas/Go"})", failure)) << failure;
  EXPECT_EQ(lower, 1);
  const struct {
    const char* step;
    const char* says;
  } cases[] = {
      {R"({"press": "/Canvas/Interact"})", "/Canvas/Interact is covered by /Canvas/Panel"},
      {R"({"press": "Exit"})", "no button is named \"Exit\""},
      {R"({"press": "/Canvas/Exit"})", "no button at /Canvas/Exit"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(run(c.step, failure)) << c.step;
    EXPECT_NE(failure.find(c.says), std::string::npos) << failure;
  }
  // The refused press by path must not have clicked through the panel either.
  EXPECT_EQ(covered, 0);
}

TEST_F(AutoplayStepsTest, HoldKeepsAHoldButtonDownForItsSecondsThenLetsGo) {
  auto* up = element("Up", {400, 200})->addComponent<HoldButton>();
  up->axis = "Lift";
  auto* watch = make("Watch")->addComponent<Switcher>();
  frames(1);
  std::string failure;
  const double t0 = engine->time().time();
  ASSERT_TRUE(run(R"({"hold": "Up", "seconds": 0.5})", failure)) << failure;
  EXPECT_NEAR(engine->time().time() - t0, 0.5, 0.02);
  // The step has let go by the time run() returns, so the axis has to be sampled while it runs. A
  // maximum of exactly 1 shows the button was fully down at some point.
  EXPECT_EQ(watch->held, 1.f);
  // The release shows on the axis only after another frame.
  frames(1);
  EXPECT_EQ(engine->input().virtualAxis("Lift"), 0.f);
  EXPECT_FALSE(Env::ui().pointerHeld());

  element("Cover", {400, 200}, {300, 200});
  frames(1);
  EXPECT_FALSE(run(R"({"hold": "Up", "seconds": 0.5})", failure));
  EXPECT_NE(failure.find("/Canvas/Up is covered by /Canvas/Cover"), std::string::npos) << failure;
}

// Each condition, once when it comes true a second in and once when it never does.
struct UntilCase {
  const char* name;
  const char* condition;
  bool holds;
  const char* says;  // the end of the time-out message
};
void PrintTo(const UntilCase& c, std::ostream* os) {
  *os << c.name;
}

class WaitUntil : public AutoplayStepsTest, public ::testing::WithParamInterface<UntilCase> {};

TEST_P(WaitUntil, RunsUntilTheConditionHoldsOrSaysWhatItLastSaw) {
  GameObject* late = make("Late");
  late->setActive(false);
  // The switch happens about one second in, halfway through the time-out, so a condition that
  // comes true does so well before the step would give up.
  make("Switch")->addComponent<Switcher>()->late = late;
  frames(1);
  std::string failure;
  const double t0 = engine->time().time();
  const bool passed =
      run(std::string(R"({"wait_until": )") + GetParam().condition + R"(, "timeout": 2})", failure);
  const double took = engine->time().time() - t0;
  if (GetParam().holds) {
    EXPECT_TRUE(passed) << failure;
    // One second for the switch, plus a little for the step to notice it. The scene condition
    // holds from the start and ends sooner.
    EXPECT_LT(took, 1.1);
  } else {
    EXPECT_FALSE(passed);
    EXPECT_NEAR(took, 2.0, 0.02);
    // Parsing and dumping the condition gives it the form the message uses, without the spaces and
    // with the keys in the library's sorted order.
    const std::string tail = std::string("wait_until ") +
                             nlohmann::json::parse(GetParam().condition).dump() + ": after 2 s " +
                             GetParam().says;
    // Compares only the end of the message. The min matters when the failure is shorter than the
    // tail: the unsigned subtraction would otherwise wrap and substr() would throw, hiding the
    // text that needs to be seen.
    EXPECT_EQ(failure.substr(failure.size() - std::min(failure.size(), tail.size())), tail)
        << failure;
  }
}

// FieldNever waits for 4 while the field goes from 0 to 3, so "the field is 3" shows that the
// message reports the last value seen, not the first. MissingObject also takes the full two
// seconds: for a wait, an absent object is something that may still appear, not an immediate
// failure.
INSTANTIATE_TEST_SUITE_P(
    Conditions, WaitUntil,
    ::testing::Values(
        UntilCase{"FieldComes",
                  R"({"field": "count", "component": "Switcher", "path": "/Switch", "value": 3})",
                  true, ""},
        UntilCase{"FieldNever",
                  R"({"field": "count", "component": "Switcher", "path": "/Switch", "value": 4})",
                  false, "the field is 3"},
        UntilCase{"LogComes", R"({"log": "switched"})", true, ""},
        UntilCase{"LogNever", R"({"log": "never"})", false, "no log line contains \"never\""},
        UntilCase{"ActiveComes", R"({"active": "/Late"})", true, ""},
        UntilCase{"InactiveNever", R"({"active": "/Switch", "value": false})", false,
                  "it is active"},
        UntilCase{"MissingObject", R"({"active": "/Gone"})", false, "there is no object at /Gone"},
        UntilCase{"SceneIs", R"({"scene": "Test"})", true, ""},
        UntilCase{"SceneNever", R"({"scene": "GamePlay"})", false, "the scene is \"Test\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoplayStepsTest, AScenariosStoreIsCheckedWhenReadAndWrittenWhenApplied) {
  Scenario s(*engine, kFrame);
  std::string error;
  ASSERT_TRUE(s.load(
      nlohmann::json::parse(R"({"store": {"levelUnlock": 5, "level": 5}, "steps": []})"), error))
      << error;
  // Loading only checks the values. Nothing reaches the engine's store until applyStore() is
  // called.
  EXPECT_FALSE(engine->store().hasKey("levelUnlock"));
  s.applyStore();
  EXPECT_EQ(engine->store().getInt("levelUnlock", 0), 5);
  EXPECT_EQ(engine->store().getInt("level", 0), 5);
  // In turn: a list instead of an object, a fraction, a number written as text, and a whole number
  // above 2147483647, the largest a 32-bit int can hold.
  for (const char* bad :
       {R"({"store": [1], "steps": []})", R"({"store": {"level": 2.5}, "steps": []})",
        R"({"store": {"level": "5"}, "steps": []})",
        R"({"store": {"level": 3000000000}, "steps": []})"}) {
    EXPECT_FALSE(s.load(nlohmann::json::parse(bad), error)) << bad;
    EXPECT_NE(error.find("\"store\""), std::string::npos) << error;
  }
}

TEST_F(AutoplayStepsTest, BadStepsAreRefusedWhenReadNamingTheStepAndField) {
  // None of these scenarios is ever run. The scene has no /Goal, "Up" or /Switch, so the refusals
  // have to come from the form of the step alone.
  const struct {
    const char* step;
    const char* says;
  } cases[] = {
      {R"({"walk_to": 3})", "\"walk_to\" must be a non-empty text, not 3"},
      {R"({"walk_to": "/Goal", "reach": -1})", "\"reach\" must be a number from 0.05 to"},
      {R"({"walk_to": "/Goal", "run": "yes"})", "\"run\" must be true or false"},
      {R"({"drive_to": "/Goal", "timeout": "long"})", "\"timeout\" must be a number from 0 to"},
      {R"({"drive_to": "/Goal", "speed": 3})", "\"drive_to\" takes no \"speed\""},
      {R"({"press": ""})", "\"press\" must be a non-empty text"},
      {R"({"hold": "Up"})", "\"seconds\" is missing"},
      {R"({"wait_until": "soon"})", "\"wait_until\" takes a condition object, not \"soon\""},
      {R"({"wait_until": {"colour": "red"}})", "\"wait_until\" takes one condition"},
      {R"({"wait_until": {"field": "count", "path": "/Switch", "value": 3}})",
       "\"wait_until\" condition: \"component\" is missing"},
      {R"({"wait_until": {"active": "/Late", "vaule": true}})",
       "\"wait_until\" condition: \"vaule\" is no part of a \"active\" condition"},
      {R"({"wait_until": {"log": "x"}, "timeout": -2})", "\"timeout\" must be a number from 0 to"},
  };
  for (const auto& c : cases) {
    Scenario s(*engine, kFrame);
    std::string error;
    EXPECT_FALSE(s.load(nlohmann::json::parse(std::string("{\"steps\": [") + c.step + "]}"), error))
        << c.step;
    EXPECT_NE(error.find("step 1 "), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(AutoplayStepsTest, DriveToTakesTheCarRoundAWallAndBrakesToAStopWithinReach) {
  // A wall across the way with a gap of 1.5 m, which a walker would take and a car does not fit
  // through; the way round is past its right end.
  wall("WallLeft", -14.f, 15.f, 30.f, 1.f);     // x -29 .. 1
  wall("WallRight", 11.25f, 15.f, 17.5f, 1.f);  // x 2.5 .. 20
  // The car is 1.8 m wide, so the gap between x 1 and 2.5 is too narrow although it lies close to
  // the straight line. The right end at x 20 is the shorter way round, as the left end is at -29.
  VehicleController* drive = car("Car", {0.f, 0.f, 0.f});
  marker("Goal", {4.f, 0.f, 30.f});
  frames(1);
  std::string failure;
  ASSERT_TRUE(run(R"({"drive_to": "/Goal", "reach": 2, "timeout": 60})", failure)) << failure;
  EXPECT_LE(flat(drive->transform().position(), {4.f, 0.f, 30.f}), 2.f);
  EXPECT_LT(drive->speed(), 0.3f);
  EXPECT_EQ(engine->input().getAxisRaw("Vertical"), 0.f);
  EXPECT_EQ(engine->input().getAxisRaw("Horizontal"), 0.f);
  const glm::vec3 stopped = drive->transform().position();
  frames(60);
  // Stricter than the speed check above: a slow creep below 0.3 m/s would add up over 60 frames
  // and show here.
  EXPECT_LT(glm::distance(drive->transform().position(), stopped), 0.05f);
}

// Goes through the ways the choice of a car can fail: none has its flag on, the named one has it
// off, and two have it on so that neither can be preferred.
TEST_F(AutoplayStepsTest, DriveToNeedsOneCarWithItsControlFlagOn) {
  marker("Goal", {0.f, 0.f, 20.f});
  VehicleController* a = car("A", {0.f, 0.f, 0.f});
  a->controlEnabled = false;
  frames(1);
  std::string failure;
  EXPECT_FALSE(run(R"({"drive_to": "/Goal"})", failure));
  EXPECT_NE(failure.find("drive_to /Goal: no active car has its control flag on"),
            std::string::npos)
      << failure;
  EXPECT_FALSE(run(R"({"drive_to": "/Goal", "who": "/A"})", failure));
  EXPECT_NE(failure.find("/A has its control flag off"), std::string::npos) << failure;
  a->controlEnabled = true;
  car("B", {10.f, 0.f, 0.f});
  frames(1);
  EXPECT_FALSE(run(R"({"drive_to": "/Goal"})", failure));
  EXPECT_NE(failure.find("several cars have their control flag on (/A, /B)"), std::string::npos)
      << failure;
}

}  // namespace
}  // namespace od::test
