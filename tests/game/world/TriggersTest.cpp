/*
 * Tests two kinds of world component: filters that switch their own object off depending on the
 * current level, and a relay that turns a volume's enter, stay and exit into one event. Both are
 * mostly driven by tables, where a row holds the settings and the expected outcome and also
 * supplies the test's name. The filters are judged after a frame, since that is when they decide.
 * The relay's callbacks are called directly for the flag rules, and one test runs real physics
 * steps to count stays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/world/OnTriggerAndCollision.h"
#include "game/world/WorldFixture.h"
#include "game/world/objectonoff.h"
#include "game/world/onoffbag.h"
#include "game/world/onoffobject.h"
#include "game/world/terronof.h"
#include "game/world/terronof2.h"
#include "game/world/traficoff.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace od::test {
namespace {

// One filter, a and b where it has them, the level, and whether its object stays.
struct FilterCase {
  // AddFilter picks the component by this string, and it also begins the test's name, so it has to
  // be a valid identifier.
  const char* filter;
  // Only onoffbag and traficoff take these; rows for the other filters leave them 0.
  int a, b;
  int level;
  bool stays;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as FilterCase;
// without it a failing row would be printed as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << c.filter << " a=" << c.a << " b=" << c.b << " at level " << c.level;
}

LevelFilter* AddFilter(GameObject& go, const FilterCase& c) {
  const std::string f = c.filter;
  if (f == "onoffbag") {
    // The fields are set after the component is already on an active object. That is early enough
    // because the decision falls in the first frame, not on being added.
    auto* x = go.addComponent<onoffbag>();
    x->a = c.a;
    x->b = c.b;
    return x;
  }
  if (f == "traficoff") {
    auto* x = go.addComponent<traficoff>();
    x->a = c.a;
    x->b = c.b;
    return x;
  }
  if (f == "onoffobject") return go.addComponent<onoffobject>();
  if (f == "objectonoff") return go.addComponent<objectonoff>();
  if (f == "terronof") return go.addComponent<terronof>();
  // The last filter is not compared by name, so any other string ends here too; a new filter needs
  // its own line above.
  return go.addComponent<terronof2>();
}

class LevelFilters : public WorldFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LevelFilters, DecideOnTheFirstFrame) {
  const FilterCase& c = GetParam();
  level(c.level);
  GameObject* prop = make("Prop");
  AddFilter(*prop, c);
  frames(1);
  EXPECT_EQ(prop->activeSelf(), c.stays);
}

// Rows sit on both sides of each limit. onoffbag keeps its object at level a or b and traficoff at
// the others: with 4 and 9, level 5 hides the bag and keeps the traffic. onoffobject keeps from 15
// up, objectonoff from 2 to 14, terronof up to 6 and terronof2 from 6, so at level 6 both of the
// last two stay.
std::vector<FilterCase> FilterCases() {
  std::vector<FilterCase> cases{
      {"onoffbag", 4, 9, 4, true},     {"onoffbag", 4, 9, 9, true},
      {"onoffbag", 4, 9, 5, false},    {"onoffbag", 4, 9, 3, false},
      {"traficoff", 4, 9, 4, false},   {"traficoff", 4, 9, 9, false},
      {"traficoff", 4, 9, 5, true},    {"onoffobject", 0, 0, 14, false},
      {"onoffobject", 0, 0, 15, true}, {"onoffobject", 0, 0, 20, true},
      {"objectonoff", 0, 0, 1, false}, {"objectonoff", 0, 0, 2, true},
      {"objectonoff", 0, 0, 14, true}, {"objectonoff", 0, 0, 15, false},
      {"terronof", 0, 0, 6, true},     {"terronof", 0, 0, 7, false},
      {"terronof", 0, 0, 1, true},     {"terronof2", 0, 0, 5, false},
      {"terronof2", 0, 0, 6, true},    {"terronof2", 0, 0, 20, true},
  };
  // No level is 0: with a = b = 0 the traffic stays in every level.
  for (int level = 1; level <= 20; ++level) cases.push_back({"traficoff", 0, 0, level, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Filters, LevelFilters, ::testing::ValuesIn(FilterCases()),
                         [](const auto& info) {
                           const FilterCase& c = info.param;
                           std::string n = c.filter;
                           // Test names must be unique and hold only letters, digits and
                           // underscores. Leaving out a zero pair gives traficoff_Level5 beside
                           // traficoff_4or9_Level5.
                           if (c.a || c.b)
                             n += "_" + std::to_string(c.a) + "or" + std::to_string(c.b);
                           return n + "_Level" + std::to_string(c.level);
                         });

TEST_F(WorldFixture, AHiddenPropSwitchedOnAgainIsHiddenOnItsNextFrame) {
  level(1);
  GameObject* prop = make("Prop");
  prop->addComponent<objectonoff>();
  frames(1);
  ASSERT_FALSE(prop->activeSelf());
  prop->setActive(true);
  // Switching on decides nothing by itself: the prop shows until a frame runs.
  EXPECT_TRUE(prop->activeSelf());
  frames(1);
  EXPECT_FALSE(prop->activeSelf());
}

TEST_F(WorldFixture, AShownPropFollowsALevelChangeWhileItRuns) {
  level(2);
  GameObject* prop = make("Prop");
  prop->addComponent<objectonoff>();
  frames(3);
  ASSERT_TRUE(prop->activeSelf());
  // 15 is the first level above the range this filter keeps, and it must be noticed although
  // earlier frames already let the prop stay.
  level(15);
  frames(1);
  EXPECT_FALSE(prop->activeSelf());
  level(2);
  frames(5);
  EXPECT_FALSE(prop->activeSelf());  // hidden, it no longer runs
}

// The relay, event by event: which flags, which tag, how many raises and whether the entering
// body is switched off.
struct RelayCase {
  int onTrigger;  // OnTriggerAndCollision::CaseTrigger
  bool useTag, usefade, hide;
  const char* bodyTag;
  // The middle number counts raises per physics step inside; the test makes two stay calls and
  // expects twice as many.
  int raisedOnEnter, raisedPerStay, raisedOnExit;
  bool bodyHidden;
};

void PrintTo(const RelayCase& c, std::ostream* os) {
  // Indexed by onTrigger without a check, so the order must match CaseTrigger and a row may only
  // use 0 to 2.
  static const char* events[] = {"OnEnter", "OnStay", "OnExit"};
  *os << events[c.onTrigger] << (c.useTag ? " useTag" : "") << (c.usefade ? " usefade" : "")
      << (c.hide ? " hide_otherobect" : "") << " body " << c.bodyTag;
}

// Kept apart from PrintTo because a test name may not contain its spaces. Event, flags and tag
// together must differ between rows, or two tests would share a name.
std::string RelayName(const RelayCase& c) {
  static const char* events[] = {"OnEnter", "OnStay", "OnExit"};
  return std::string(events[c.onTrigger]) + (c.useTag ? "_useTag" : "") +
         (c.usefade ? "_usefade" : "") + (c.hide ? "_hide" : "") + "_" + c.bodyTag;
}

class Relay : public WorldFixture, public ::testing::WithParamInterface<RelayCase> {};

// Sends the same body through enter, stay and exit in every row, so a relay set to one event is
// also shown to keep silent on the other two. The counter goes back to 0 between them.
TEST_P(Relay, RaisesItsEventAsTheFlagsSay) {
  const RelayCase& c = GetParam();
  auto* relay = make("Relay")->addComponent<OnTriggerAndCollision>();
  relay->onTrigger = c.onTrigger;
  relay->useTag = c.useTag;
  relay->usefade = c.usefade;
  relay->hide_otherobect = c.hide;
  relay->otherTag = "Player";
  int raised = 0;
  relay->On_Trigger.addListener([&] { ++raised; });
  Collider& body = tagged(c.bodyTag);
  frames(1);

  relay->onTriggerEnter(body);
  EXPECT_EQ(raised, c.raisedOnEnter) << "on enter";
  EXPECT_EQ(!body.gameObject().activeSelf(), c.bodyHidden);
  // Entry may have switched the body off; it is put back on so that staying and leaving start from
  // the same state in every row.
  body.gameObject().setActive(true);
  raised = 0;
  relay->onTriggerStay(body);
  relay->onTriggerStay(body);
  EXPECT_EQ(raised, 2 * c.raisedPerStay) << "two steps inside";
  raised = 0;
  relay->onTriggerExit(body);
  EXPECT_EQ(raised, c.raisedOnExit) << "on exit";
}

constexpr int kEnter = OnTriggerAndCollision::OnEnter;
constexpr int kStay = OnTriggerAndCollision::OnStay;
constexpr int kExit = OnTriggerAndCollision::OnExit;

// Columns follow RelayCase: event, useTag, usefade, hide, body tag, raises on enter, per stay and
// on exit, then whether the body is hidden. Hiding needs the Player tag even with useTag off.
// There any entry raises once and hiding raises again, hence 2 for the Player and 1 for an
// untagged body. With useTag on, hiding the Player gives 1 in all, with or without usefade.
INSTANTIATE_TEST_SUITE_P(
    OnTriggerAndCollision, Relay,
    ::testing::Values(
        // On entry.
        RelayCase{kEnter, false, false, false, "Untagged", 1, 0, 0, false},
        RelayCase{kEnter, false, true, false, "Player", 1, 0, 0, false},  // fade needs useTag
        RelayCase{kEnter, true, false, false, "Player", 1, 0, 0, false},
        RelayCase{kEnter, true, false, false, "Untagged", 0, 0, 0, false},
        RelayCase{kEnter, true, true, false, "Player", 0, 0, 0, false},  // usefade: silent
        RelayCase{kEnter, true, true, true, "Player", 1, 0, 0, true},    // hiding still raises
        RelayCase{kEnter, true, false, true, "Player", 1, 0, 0, true},
        RelayCase{kEnter, false, false, true, "Player", 2, 0, 0, true},  // raised twice
        RelayCase{kEnter, false, false, true, "Untagged", 1, 0, 0, false},
        RelayCase{kEnter, true, false, true, "Untagged", 0, 0, 0, false},
        // Staying: any body, or the tagged one with useTag; the entry flags do not matter.
        RelayCase{kStay, false, false, false, "Untagged", 0, 1, 0, false},
        RelayCase{kStay, true, false, false, "Player", 0, 1, 0, false},
        RelayCase{kStay, true, false, false, "Untagged", 0, 0, 0, false},
        RelayCase{kStay, true, true, true, "Player", 0, 1, 0, false},
        // Leaving: the same test.
        RelayCase{kExit, false, false, false, "Untagged", 0, 0, 1, false},
        RelayCase{kExit, true, false, false, "Player", 0, 0, 1, false},
        RelayCase{kExit, true, true, false, "Untagged", 0, 0, 0, false},
        RelayCase{kExit, false, false, true, "Player", 0, 0, 1, false}),
    [](const auto& info) { return RelayName(info.param); });

TEST_F(WorldFixture, ARelayCountsThePhysicsStepsABodySpendsInsideIt) {
  GameObject* volume = CreateTrigger("Volume", {0, 0, 0}, {2, 2, 2});
  auto* relay = volume->addComponent<OnTriggerAndCollision>();
  relay->onTrigger = OnTriggerAndCollision::OnStay;
  int stays = 0;
  relay->On_Trigger.addListener([&] { ++stays; });
  GameObject* box = CreateBox("Box", {-5, 0, 0});
  auto* body = box->getComponent<Rigidbody>();
  // Kinematic, so gravity and contacts cannot disturb the path that setPosition lays down.
  body->isKinematic = true;
  frames(2);
  const auto stepsBefore = Env::physics().steps();
  std::uint64_t inside = 0;
  for (int i = 0; i < 100; ++i) {
    box->transform().setPosition({-5 + 0.1f * float(i), 0, 0});
    // A frame need not hold exactly one physics step, so the steps are counted as a difference
    // around it.
    const auto s = Env::physics().steps();
    frames(1);
    // A step counts while the box overlaps the volume: |x| < 1.5 (both half sizes).
    if (std::abs(box->transform().position().x) < 1.49f) inside += Env::physics().steps() - s;
  }
  // These two checks keep the comparison from passing on nothing. The box goes from -5 to 4.9 in
  // steps of 0.1 and counts as inside from -1.4 to 1.4, which is 29 of the 100 frames.
  EXPECT_GT(Env::physics().steps(), stepsBefore);
  EXPECT_GT(inside, 10u);
  // The slack of 2 covers the edges: at |x| = 1.5 the faces just touch, and physics may or may not
  // report that step.
  EXPECT_NEAR(double(stays), double(inside), 2.0);
}

TEST_F(WorldFixture, ARelayWithAnUnknownEventSaysSoAndRaisesNothing) {
  // The relay is set up before its object is switched on, because the message is expected from
  // waking alone, with no frame run.
  GameObject* go = dormant("Relay");
  auto* relay = go->addComponent<OnTriggerAndCollision>();
  relay->onTrigger = 3;
  go->setActive(true);
  EXPECT_TRUE(Log::seen("/Relay: onTrigger 3 names no volume event"));
  int raised = 0;
  relay->On_Trigger.addListener([&] { ++raised; });
  Collider& body = tagged("Player");
  relay->onTriggerEnter(body);
  relay->onTriggerStay(body);
  relay->onTriggerExit(body);
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace od::test
