/*
 * Checks doors that swing open for the player, and a jail scene in which a prisoner is stopped at
 * his cell, let on and locked up. The proximity tests run one body over a table of door kinds,
 * each naming its controller, its leaves' states and poses, and a function that attaches the
 * component. They check the state name right after an event and the pose once the swing has had
 * time to finish. In the jail scene the cell stop halts the walkers and shows a panel, and the
 * button handlers then move the door, the prisoner or the level on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow/RunTimeInst.h"
#include "game/world/WorldFixture.h"
#include "game/world/bankdooropenclose.h"
#include "game/world/barrieropenclose.h"
#include "game/world/doorclosepress.h"
#include "game/world/doorhouse.h"
#include "game/world/openclosedoor.h"
#include "game/world/openclosedoorpress.h"
#include "game/world/policestationdooropenclose.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Text.h"

namespace od::test {
namespace {

// Degrees between a leaf's local rotation and the given pose. Being local, it ignores any turn of
// the doorway around it.
float AngleTo(const GameObject* leaf, glm::vec3 euler) {
  return Math::angle(leaf->transform().localRotation(), Math::euler(euler));
}

// One kind of proximity door: its component, the controller of its leaves and, per leaf, the
// states it plays and the pose it swings open to.
struct Leaf {
  const char* open;
  const char* close;
  glm::vec3 openPose;
};
// Everything the shared tests need to know about one door. The attach function hides the
// component's type, which is why the fixture can hold it as a plain Component.
struct DoorKind {
  const char* what;
  const char* controller;
  std::vector<Leaf> leaves;
  // Adds the component to `volume` and hands it the leaves.
  std::function<Component*(GameObject& volume, const std::vector<GameObject*>& leaves)> attach;
};

// Serves the classes that keep their leaves in door1 and door2. The leaves are read by index when
// attach is called, so the list must hold at least two.
template <class Door>
DoorKind TwoLeaves(const char* what, const char* controller, Leaf a, Leaf b) {
  return {what, controller, {a, b}, [](GameObject& v, const std::vector<GameObject*>& l) {
            auto* d = v.addComponent<Door>();
            d->door1 = l[0];
            d->door2 = l[1];
            return d;
          }};
}

void PrintTo(const DoorKind& k, std::ostream* os) {
  *os << k.what;
}

// A static inside a function is built on first call, so the table is ready even when the test
// suite is set up during static initialisation.
const std::vector<DoorKind>& Kinds() {
  static const std::vector<DoorKind> kinds{
      TwoLeaves<policestationdooropenclose>(
          "PoliceStation", "PoliceStationDoor",
          {"policstationdoorright", "policstationdoorrightclose", {0, 90, 0}},
          {"policstationdoorleft", "policstationdoorleftclose", {0, -90, 0}}),
      TwoLeaves<bankdooropenclose>("Bank", "BankDoor",
                                   {"bankdoorright", "bankdoorrightclose", {0, 90, 0}},
                                   {"bankdoorleft", "bankdoorleftclose", {0, -90, 0}}),
      TwoLeaves<doorhouse>("House", "HouseDoor", {"houseopen1", "houseclose1", {0, 95, 0}},
                           {"houseopen2", "houseclose2", {0, -95, 0}}),
      {"Barrier",
       "GateBarrier",
       {{"open", "close", {0, 0, 80}}},
       [](GameObject& v, const std::vector<GameObject*>& l) {
         auto* b = v.addComponent<barrieropenclose>();
         b->soldier = l[0];
         return b;
       }},
  };
  return kinds;
}

class ProximityDoor : public WorldFixture, public ::testing::WithParamInterface<DoorKind> {
 protected:
  void build() {
    const DoorKind& k = GetParam();
    GameObject* frame = make("Doorway");
    for (std::size_t i = 0; i < k.leaves.size(); ++i) {
      // Dormant until the controller is attached, so the animator does not come on without its
      // states.
      GameObject* hinge = dormant("Hinge" + std::to_string(i), frame);
      make("Leaf", hinge);
      anims.push_back(animated(hinge, k.controller));
      hinge->setActive(true);
      leaves.push_back(hinge);
    }
    // Runs after the loop because attach picks its leaves out of the finished list.
    door = k.attach(*make("Volume"), leaves);
  }
  void enter(Collider& c) { door->onTriggerEnter(c); }
  void exit(Collider& c) { door->onTriggerExit(c); }
  // Compares state names only. They switch as soon as the event is handled, before the leaf has
  // visibly moved.
  void expectPlaying(bool open) {
    const DoorKind& k = GetParam();
    for (std::size_t i = 0; i < leaves.size(); ++i)
      EXPECT_EQ(anims[i]->currentStateName(), open ? k.leaves[i].open : k.leaves[i].close) << i;
  }
  // Compares the real rotation, so it is of use only after the swing has ended. Closed means no
  // rotation at all.
  void expectPose(bool open) {
    const DoorKind& k = GetParam();
    for (std::size_t i = 0; i < leaves.size(); ++i)
      EXPECT_LT(AngleTo(leaves[i], open ? k.leaves[i].openPose : glm::vec3(0.f)), 0.5f) << i;
  }
  Component* door = nullptr;
  std::vector<GameObject*> leaves;
  std::vector<Animator*> anims;
};

TEST_P(ProximityDoor, OpensForThePlayerAndClosesAsHeGoesWithItsShippedStates) {
  build();
  // A missing controller ends the test here, before the state names are compared.
  for (Animator* a : anims) ASSERT_NE(a->controllerAsset(), nullptr) << GetParam().controller;
  // The prisoner's collider comes first, and the two seconds give a wrongly opened door time to
  // show.
  enter(tagged("prisner"));
  seconds(2.0);
  expectPose(false);  // nobody else opens it

  Collider& officer = tagged("Player");
  // The second round proves that a closed door opens again and is not spent after one use.
  for (int round = 0; round < 2; ++round) {
    enter(officer);
    expectPlaying(true);
    seconds(2.0);
    expectPose(true);
    exit(officer);
    expectPlaying(false);
    seconds(2.0);
    expectPose(false);
  }
  for (const std::string& line : Log::history())  // no unknown state, no broken controller
    EXPECT_EQ(line.find("Animator"), std::string::npos) << line;
}

TEST_P(ProximityDoor, CutShortItTurnsBackFromWhereItStands) {
  build();
  Collider& officer = tagged("Player");
  enter(officer);
  seconds(0.5);  // mid-swing
  const float swung = AngleTo(leaves[0], glm::vec3(0.f));
  // The leaf must be clearly off its closed pose, or the 3 degree limit below could not tell
  // turning back from jumping.
  ASSERT_GT(swung, 10.f);
  exit(officer);
  frames(1);
  // One frame may move the leaf by 3 degrees at most. Starting the closing clip from its beginning
  // would throw it to the fully open pose first.
  EXPECT_NEAR(AngleTo(leaves[0], glm::vec3(0.f)), swung, 3.f);  // no jump to fully open
  expectPlaying(false);
  seconds(0.2);
  enter(officer);  // and back again before it shut
  // Taken again after the door has been closing for a fifth of a second, since the reopening has
  // to start from this angle and not from the earlier one.
  const float before = AngleTo(leaves[0], glm::vec3(0.f));
  frames(1);
  EXPECT_NEAR(AngleTo(leaves[0], glm::vec3(0.f)), before, 3.f);
  expectPlaying(true);
  seconds(2.0);
  expectPose(true);
}

TEST_P(ProximityDoor, ClosesWhenOnePlayerLeavesThoughAnotherIsStillInside) {
  build();
  Collider& first = tagged("Player", "Officer1");
  Collider& second = tagged("Player", "Officer2");
  enter(first);
  enter(second);
  seconds(2.0);
  // Closing follows the exit itself. The door keeps no count of who is still in the volume.
  exit(first);
  expectPlaying(false);
  seconds(2.0);
  expectPose(false);
}

INSTANTIATE_TEST_SUITE_P(Doors, ProximityDoor, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.what); });

// Through the physics world: the officer's capsule walking through the volume.
TEST_F(WorldFixture, AHouseDoorOpensAsTheOfficerWalksInAndClosesBehindHim) {
  CreateFloor();
  GameObject* hinge = dormant("Hinge");
  Animator* a = animated(hinge, "HouseDoor");
  hinge->setActive(true);
  // The volume reaches from z = -1 to z = 1, and the officer starts well outside it at z = -4.
  GameObject* volume = CreateTrigger("Volume", {0, 1, 0}, {3, 2, 2});
  // Only the first leaf is set, so this also covers a house door with a single leaf.
  volume->addComponent<doorhouse>()->door1 = hinge;
  GameObject* officer = make("Officer");
  officer->tag = "Player";
  officer->transform().setPosition({0, 0, -4});
  auto* cc = officer->addComponent<CharacterController>();
  cc->center = {0, 0.9f, 0};
  cc->radius = 0.3f;
  cc->height = 1.8f;
  std::vector<std::string> states;
  // 160 steps of 0.05 cover 8, from z = -4 to z = 4, in through one side and out through the
  // other.
  for (int i = 0; i < 160; ++i) {
    cc->move({0, 0, 0.05f});
    frames(1);
    // Notes a state only when it differs from the last one, so the list is the sequence of
    // changes. A door that flickered would add entries.
    if (states.empty() || states.back() != a->currentStateName())
      states.push_back(a->currentStateName());
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Closed", "houseopen1", "houseclose1"}));
}

// The cell: the prisoner walks a path of ten waypoints, the escort beside him.
class Jail : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    CreateFloor();
    GameObject* route = make("Route");
    for (int i = 0; i < 10; ++i) {
      GameObject* w = make("W" + std::to_string(i), route);
      // One waypoint per unit along x, so a waypoint's index is also its x position.
      w->transform().setPosition({float(i), 0, 0});
      waypoints.push_back(w);
    }
    prisoner = make("Prisoner");
    prisoner->tag = "prisner";
    auto* cc = prisoner->addComponent<CharacterController>();
    cc->center = {0, 0.9f, 0};
    cc->radius = 0.3f;
    cc->height = 1.8f;
    prisonerPath = prisoner->addComponent<PathFollower>();
    for (GameObject* w : waypoints) prisonerPath->waypoints.push_back(w);
    prisonerPath->speed = 2.f;
    prisonerAnim = prisoner->addComponent<Animator>();
    prisonerAnim->states = {"Walk"};
    escort = dormant("Escort");
    escort->transform().setPosition({0, 0, 1});
    escortPath = escort->addComponent<PathFollower>();
    escortPath->waypoints.push_back(make("Far"));
    // Far beyond what he can walk in the test's first 3 s, which is 6 at speed 2. If he stands
    // still by then, something stopped him.
    escortPath->waypoints[0]->transform().setPosition({20, 0, 1});
    escortPath->speed = 2.f;
    escortAnim = animated(escort, "PathWalker");
    escort->setActive(true);
    cellDoor = dormant("CellDoor");
    cellAnim = animated(cellDoor, "JailDoor");
    cellDoor->setActive(true);
    panel = dormant("Buttons");
    popup = make("Instruction");
    popup->addComponent<RunTimeInst>();
    make("Text", popup)->addComponent<Text>();
  }
  std::vector<GameObject*> waypoints;
  GameObject* prisoner = nullptr;
  PathFollower* prisonerPath = nullptr;
  Animator* prisonerAnim = nullptr;
  GameObject* escort = nullptr;
  PathFollower* escortPath = nullptr;
  Animator* escortAnim = nullptr;
  GameObject* cellDoor = nullptr;
  Animator* cellAnim = nullptr;
  GameObject* panel = nullptr;
  GameObject* popup = nullptr;
};

TEST_F(Jail, TheEscortStopsAtTheCellAndOpeningLetsThePrisonerOnFromWaypointSeven) {
  // The volume starts at x = 4. The prisoner's capsule has a radius of 0.3, so it touches with its
  // centre near 3.7, after about 1.85 s at speed 2.
  GameObject* stop = CreateTrigger("CellStop", {4.5f, 1, 0}, {1, 2, 2});
  auto* atCell = stop->addComponent<openclosedoor>();
  atCell->btndooropen = panel;
  atCell->officer = escort;
  atCell->runtime = popup;
  auto* press = make("CellButtons")->addComponent<openclosedoorpress>();
  press->btndooropencanvas = panel;
  press->jaildoor = cellDoor;
  press->prisnor = prisoner;
  frames(1);
  prisonerPath->startMoving();
  escortPath->startMoving();
  seconds(3.0);

  EXPECT_TRUE(Log::seen("Instruction: go and open the door"));
  EXPECT_FALSE(prisonerPath->moving);
  EXPECT_FALSE(prisonerAnim->enabled());
  const float stoppedAt = prisoner->transform().position().x;
  EXPECT_NEAR(stoppedAt, 3.7f, 0.4f);  // where his capsule met the volume
  EXPECT_FALSE(escortPath->moving);
  EXPECT_EQ(escortAnim->currentStateName(), "IdleStand");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(stop->activeSelf());
  seconds(2.0);
  // Compared exactly, not within a tolerance: he must not creep at all while he is held.
  EXPECT_EQ(prisoner->transform().position().x, stoppedAt);  // held until the door opens

  press->btnopendoor();
  EXPECT_EQ(cellAnim->currentStateName(), "opendoorjail");
  EXPECT_TRUE(prisonerPath->moving);
  // He is sent to a fixed waypoint and not to the next one on his path, which from x = 3.7 would
  // be the fourth.
  EXPECT_EQ(prisonerPath->targetIndex, openclosedoorpress::kReleaseWaypoint);
  EXPECT_TRUE(prisonerAnim->enabled());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(press->gameObject().activeSelf());
  seconds(1.3);
  EXPECT_NEAR(cellDoor->transform().localPosition().x, 1.15f, 0.01f);  // slid open
  // From 3.7 to 9 is 5.3, or about 2.7 s at speed 2. He has had 5.3 s since the door opened, so he
  // should be standing at the last waypoint.
  seconds(4.0);
  EXPECT_EQ(prisonerPath->reachedIndex, 9);
  EXPECT_NEAR(prisoner->transform().position().x, 9.f, 1e-3f);
}

TEST_F(Jail, ThePanelFollowsThePlayerAndCloseOnlyShutsTheDoor) {
  auto* press = make("CellButtons")->addComponent<openclosedoorpress>();
  press->btndooropencanvas = panel;
  press->jaildoor = cellDoor;
  press->prisnor = prisoner;
  Collider& officer = tagged("Player");
  // The tag matches the prisoner's, yet the panel stays off: it answers to the player alone.
  press->onTriggerEnter(tagged("prisner", "Other"));
  EXPECT_FALSE(panel->activeSelf());
  press->onTriggerEnter(officer);
  EXPECT_TRUE(panel->activeSelf());
  press->btncloosedoor();
  EXPECT_EQ(cellAnim->currentStateName(), "jaildooor");
  // Closing from here leaves the panel up. It goes away only when the player walks off.
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(prisonerPath->moving);
  // Twice the one-second delay after which the lock volume ends the level, so a completion started
  // here would have shown.
  seconds(2.0);
  EXPECT_FALSE(completed());
  press->onTriggerExit(officer);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Jail, LockingUpCompletesTheLevelASecondLater) {
  GameObject* volume = make("LockVolume");
  auto* lock = volume->addComponent<doorclosepress>();
  lock->btndoorclosecanvas = panel;
  lock->jaildoor = cellDoor;
  lock->onTriggerEnter(tagged("Player"));
  ASSERT_TRUE(panel->activeSelf());
  lock->btncloosedoor();
  EXPECT_EQ(cellAnim->currentStateName(), "jaildooor");
  EXPECT_FALSE(panel->activeSelf());
  seconds(0.9);
  EXPECT_FALSE(completed());
  // The volume stays on during the wait and goes off only with the completion.
  EXPECT_TRUE(volume->activeSelf());
  // 1.05 s after the button, just past the delay of one second.
  seconds(0.15);
  EXPECT_TRUE(completed());
  EXPECT_FALSE(volume->activeSelf());
}

TEST_F(Jail, OpeningFromTheLockVolumeSpendsItWithoutEndingTheLevel) {
  GameObject* volume = make("LockVolume");
  auto* lock = volume->addComponent<doorclosepress>();
  lock->btndoorclosecanvas = panel;
  lock->jaildoor = cellDoor;
  // Switched on by hand because no player enters here. Otherwise the check that opening hides it
  // would prove nothing.
  panel->setActive(true);
  lock->btnopendoor();
  EXPECT_EQ(cellAnim->currentStateName(), "opendoorjail");
  EXPECT_FALSE(panel->activeSelf());
  // Off at once, whereas locking keeps the volume on for another second.
  EXPECT_FALSE(volume->activeSelf());
  seconds(2.0);
  EXPECT_FALSE(completed());
}

}  // namespace
}  // namespace od::test
