#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/world/EnemyAI.h"
#include "game/world/EnemyLeft.h"
#include "game/world/HusbandIntoCar.h"
#include "game/world/Level1AI.h"
#include "game/world/WorldFixture.h"
#include "game/world/carcoming.h"
#include "game/world/salutescript.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace od::test {
namespace {

// Notes, in one list shared by several objects, each time one of them comes on.
class ActivationLog final : public Component {
  OD_COMPONENT(ActivationLog)
 public:
  // Not owned. It points at a list in the fixture, which has to outlive the last activation.
  std::vector<std::string>* log = nullptr;
  // The null check covers an object that is enabled before its list is assigned. Such an
  // activation goes unrecorded.
  void onEnable() override {
    if (log) log->push_back(name());
  }
};

// A floor, the player and a companion with an agent, an animator and the follower behaviour.
class Follower : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    CreateFloor();
    player = make("Officer");
    player->tag = "Player";
  }
  // Places the player before the follower exists, so its first decision already sees the final
  // distance. With the companion at the origin that distance is exactly playerX.
  EnemyAI* companion(glm::vec3 at, float playerX) {
    player->transform().setPosition({playerX, 0.f, 0.f});
    wife = make("Wife");
    wife->tag = "wife";
    wife->transform().setPosition(at);
    agent = wife->addComponent<NavMeshAgent>();
    agent->speed = 3.f;
    anim = wife->addComponent<Animator>();
    anim->states = {"Stand", "Walk"};
    ai = wife->addComponent<EnemyAI>();
    return ai;
  }
  float apart() const {
    return glm::distance(wife->transform().position(), player->transform().position());
  }
  GameObject* player = nullptr;
  GameObject* wife = nullptr;
  NavMeshAgent* agent = nullptr;
  Animator* anim = nullptr;
  EnemyAI* ai = nullptr;
};

// One distance between companion and player, and whether she should follow at it.
struct BandCase {
  const char* what;
  float distance;
  bool follows;
};

void PrintTo(const BandCase& c, std::ostream* os) {
  *os << c.what;
}

class FollowBand : public Follower, public ::testing::WithParamInterface<BandCase> {};

TEST_P(FollowBand, FollowsOnlyStrictlyBetweenTheEdges) {
  const BandCase& c = GetParam();
  companion({0, 0, 0}, c.distance);
  frames(1);  // start and the first frame's decision, before the agent has moved
  EXPECT_EQ(ai->following(), c.follows);
  EXPECT_EQ(agent->isStopped, !c.follows);
  EXPECT_EQ(anim->getFloat("Walk"), c.follows ? 1.f : 0.f);
  // Fatal on purpose: destination() below is read only when there is one.
  ASSERT_EQ(agent->hasDestination(), c.follows);
  if (c.follows) {
    EXPECT_EQ(agent->destination(), player->transform().position());
  }
}

// Both edges belong to standing still: 2 and 8 do not follow, 2.001 and 7.999 do. 2 and 8 are
// exact as floats, so those rows really test equality.
INSTANTIATE_TEST_SUITE_P(EnemyAI, FollowBand,
                         ::testing::Values(BandCase{"Inside", 1.f, false},
                                           BandCase{"AtTheInnerEdge", 2.f, false},
                                           BandCase{"JustPastTheInnerEdge", 2.001f, true},
                                           BandCase{"JustShortOfTheOuterEdge", 7.999f, true},
                                           BandCase{"AtTheOuterEdge", 8.f, false},
                                           BandCase{"Beyond", 12.f, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Follower, OutsideTheBandStandsAndTurnsLevelTowardsThePlayer) {
  companion({0, 0, 0}, 12.f);
  // The slanted distance is sqrt(144 + 9), about 12.4, and still outside the band. A turn that was
  // not levelled would give the forward vector a y of about 3 / 12.4 = 0.24.
  player->transform().setPosition({12, 3, 0});  // up a step: the turn stays level
  seconds(1.5);
  EXPECT_LT(glm::length(wife->transform().position()), 0.05f);
  const glm::vec3 f = wife->transform().forward();
  EXPECT_NEAR(f.x, 1.f, 0.01f);
  EXPECT_NEAR(f.y, 0.f, 1e-4f);
}

TEST_F(Follower, WaitsUntilThePlayerComesNearThenFollowsAndStopsWithinTheInnerEdge) {
  companion({0, 0, 0}, 12.f);
  seconds(2.0);
  EXPECT_LT(glm::length(wife->transform().position()), 0.05f);  // dormant outside the band

  player->transform().setPosition({7, 0, 0});
  seconds(0.5);
  EXPECT_TRUE(ai->following());
  EXPECT_GT(wife->transform().position().x, 0.5f);
  // With the half second before, she has 4.5 s at speed 3, enough for 13.5. Only 5 is needed to
  // come from 7 down to the inner edge at 2.
  seconds(4.0);
  EXPECT_FALSE(ai->following());
  EXPECT_TRUE(agent->isStopped);
  EXPECT_LE(apart(), 2.f);
  EXPECT_GT(apart(), 1.f);  // it stops near the edge, not on top of the player

  player->transform().setPosition({30, 0, 0});  // left behind: stands again
  // The reference is where she stopped, not the origin, so the check holds wherever the chase
  // ended.
  const glm::vec3 at = wife->transform().position();
  seconds(2.0);
  EXPECT_LT(glm::distance(wife->transform().position(), at), 0.3f);
}

TEST_F(Follower, WalksRoundAWallNeverThroughIt) {
  // A wall 8 long between the two, the player 6 away on the far side.
  GameObject* wall = make("Wall");
  wall->transform().setPosition({3, 1.5f, 0});
  // Centred on x = 3, the wall fills x from 2.75 to 3.25 and z from -4 to 4, right across the
  // straight line to the player.
  wall->addComponent<BoxCollider>()->size = {0.5f, 3, 8};
  companion({0, 0, 0}, 6.f);
  float widest = 0.f;
  bool inWall = false;
  // Runs for at most 720 frames and ends early once she has arrived: started, no longer following
  // and the agent stopped. The i > 60 part keeps a stop in the opening frames from ending the loop
  // too soon.
  for (int i = 0; i < 60 * 12 && !(ai->started() && !ai->following() && agent->isStopped && i > 60);
       ++i) {
    frames(1);
    const glm::vec3 p = wife->transform().position();
    // The absolute value lets her go round either end of the wall.
    widest = std::max(widest, std::abs(p.z));
    // Samples her position in every frame against the wall's half sizes, 0.25 and 4, so a single
    // frame inside is enough to fail.
    inWall = inWall || (std::abs(p.x - 3.f) < 0.25f && std::abs(p.z) < 4.f);
  }
  EXPECT_FALSE(inWall);
  EXPECT_GT(widest, 4.f);  // round the end of the wall
  EXPECT_LE(apart(), 2.f);
  EXPECT_GT(wife->transform().position().x, 3.f);
}

TEST_F(Follower, WithoutATargetDoesNothing) {
  // The tag goes before the companion is made, so a search by tag finds no player. At distance 5
  // she would otherwise follow.
  player->tag = "Untagged";
  companion({0, 0, 0}, 5.f);
  seconds(1.0);
  // Standing outside the band sets isStopped. Here it stays false, so without a target not even
  // the stand is ordered.
  EXPECT_FALSE(agent->isStopped);
  EXPECT_FALSE(agent->hasDestination());
  EXPECT_EQ(anim->getFloat("Walk"), 0.f);
  EXPECT_LT(glm::length(wife->transform().position()), 0.05f);
}

// The swap: the character leaves and its stand-ins come on, off2 before off, 0.2 s after the
// first frame outside the band, once.
class Swap : public Follower {
 protected:
  void withStandIns(float playerX) {
    companion({0, 0, 0}, playerX);
    // The comparison inside goes through std::string because n is a plain pointer, and == on
    // pointers would compare addresses instead of text.
    for (const char* n : {"Off2", "Off"}) {
      GameObject* s = dormant(n);
      s->addComponent<ActivationLog>()->log = &order;
      (std::string(n) == "Off" ? ai->off : ai->off2) = s;
    }
  }
  std::vector<std::string> order;
};

TEST_F(Swap, StartingOutsideTheBandItGoesAFifthOfASecondAfterItIsEnabled) {
  withStandIns(20.f);
  seconds(0.15);
  EXPECT_TRUE(wife->activeSelf());
  EXPECT_TRUE(order.empty());
  // Together with the wait above this makes 0.25 s, so the two checks bracket the 0.2 s delay.
  seconds(0.1);
  EXPECT_FALSE(wife->activeSelf());
  EXPECT_EQ(order, (std::vector<std::string>{"Off2", "Off"}));
}

TEST_F(Swap, GoesEvenAfterFollowingAgainAndOnlyOnce) {
  withStandIns(20.f);
  frames(2);                                   // stood still: the timer runs
  player->transform().setPosition({5, 0, 0});  // back inside the band
  // She is back inside the band when the delay runs out, and the swap happens all the same:
  // following again does not cancel it.
  seconds(0.3);
  EXPECT_FALSE(wife->activeSelf());
  ASSERT_EQ(order.size(), 2u);

  ai->off->setActive(false);
  ai->off2->setActive(false);
  player->transform().setPosition({30, 0, 0});
  wife->setActive(true);  // woken again, outside the band
  seconds(1.0);
  EXPECT_TRUE(wife->activeSelf());
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(Swap, FollowingFromTheStartThereIsNoSwapUntilItStops) {
  withStandIns(6.f);
  // More than twice the swap delay. At distance 6 she follows from the first frame, so the timer
  // never starts.
  seconds(0.5);
  EXPECT_TRUE(wife->activeSelf());
  EXPECT_FALSE(ai->swapStarted());
}

// Boarding, through the physics world: the companion's box is a trigger volume.
TEST_F(WorldFixture, BoardingHidesTheCompanionWhenThePlayerWalksIntoIt) {
  CreateFloor();
  GameObject* wife = make("Wife");
  auto* box = wife->addComponent<BoxCollider>();
  box->size = {1.2f, 1.8f, 1.2f};
  box->center = {0, 0.9f, 0};
  box->isTrigger = true;
  wife->addComponent<HusbandIntoCar>();
  // Makes a capsule walker at x = -3 with its own tag. Both walkers share size and step, so the
  // tag is what should decide the outcome.
  auto walker = [&](const char* tag, float z) {
    GameObject* w = make(std::string(tag) + "Walker");
    w->tag = tag;
    w->transform().setPosition({-3, 0.f, z});
    auto* cc = w->addComponent<CharacterController>();
    cc->center = {0, 0.9f, 0};
    cc->radius = 0.3f;
    cc->height = 1.8f;
    return cc;
  };
  CharacterController* stranger = walker("Untagged", 0.f);
  // 120 steps of 0.05 cover 6, from x = -3 to x = 3, right across the box that reaches from -0.6
  // to 0.6.
  for (int i = 0; i < 120; ++i) {
    stranger->move({0.05f, 0, 0});
    frames(1);
  }
  EXPECT_TRUE(wife->activeSelf());  // walked right through her: not the player

  CharacterController* officer = walker("Player", 0.3f);
  // Ends as soon as she is hidden, so the officer's position afterwards is where it happened. The
  // 80 steps would otherwise carry him on to x = 1.
  for (int i = 0; i < 80 && wife->activeSelf(); ++i) {
    officer->move({0.05f, 0, 0});
    frames(1);
  }
  EXPECT_FALSE(wife->activeSelf());
  // His capsule of radius 0.3 meets the edge at -0.6 when its centre is near -0.9. The limit of
  // -0.5 allows eight more steps.
  EXPECT_LT(officer->transform().position().x, -0.5f);  // gone as he reached her edge
}

TEST_F(WorldFixture, NoFleshLeftCompletesTheLevelAndKeepsCounting) {
  GameObject* counter = make("Counter");
  auto* left = counter->addComponent<EnemyLeft>();
  left->enterTotalEnimes = 2;
  std::vector<GameObject*> robbers;
  for (const char* n : {"Robber1", "Robber2"}) {
    robbers.push_back(make(n));
    robbers.back()->tag = "Flesh";
  }
  GameObject* hiding = dormant("Robber3");  // inactive: does not count
  hiding->tag = "Flesh";
  frames(1);
  EXPECT_EQ(EnemyLeft::instance, left);
  EXPECT_EQ(left->myenemiesleft, 2);
  EXPECT_EQ(left->enemiesLeft, 2);
  EXPECT_EQ(left->enemies.size(), 2u);
  // Switching a robber off is enough to lower the count. He is not destroyed.
  robbers[0]->setActive(false);
  frames(1);
  EXPECT_EQ(left->enemiesLeft, 1);
  EXPECT_FALSE(completed());
  robbers[1]->setActive(false);
  frames(1);
  EXPECT_EQ(left->enemiesLeft, 0);
  EXPECT_TRUE(completed());
  // Destroying the counter must also clear the static instance, which would otherwise outlive the
  // object it points to.
  GameObject::destroy(counter);
  frames(1);
  EXPECT_EQ(EnemyLeft::instance, nullptr);
}

TEST_F(WorldFixture, WithNoFleshInTheSceneTheLevelCompletesOnTheFirstFrame) {
  // No tagged object at all counts as none left, so the level ends without anyone having been
  // felled.
  make("Counter")->addComponent<EnemyLeft>();
  frames(1);
  EXPECT_TRUE(completed());
}

TEST_F(WorldFixture, TheThirdFelledTreeCompletesTheLevelThreeSecondsLaterWithOneWait) {
  auto* trees = make("Main")->addComponent<Level1AI>();
  frames(2);  // past the game controller's own start-up routines
  // The scene may already run routines of its own, so the tree counter's wait is measured as a
  // difference from this number.
  const std::size_t before = scene->routines().count();
  trees->treeCounter();
  trees->treeCounter();
  EXPECT_EQ(scene->routines().count(), before);
  trees->treeCounter();
  EXPECT_EQ(scene->routines().count(), before + 1);
  seconds(1.0);
  trees->treeCounter();  // a fourth within the wait starts nothing
  EXPECT_EQ(trees->count, 4);
  EXPECT_EQ(scene->routines().count(), before + 1);
  // Brings the time since the third tree to 2.9 s, and the next step to 3.05 s. The fourth tree at
  // 1.0 s has therefore not restarted the wait.
  seconds(1.9);
  EXPECT_FALSE(completed());
  seconds(0.15);
  EXPECT_TRUE(completed());
}

// Cars arriving at a volume: which car lets what happen.
struct Arrival {
  const char* tag;
  bool gravity;    // the arriving car falls afterwards
  bool trigger2;   // trigger2 came on
  bool triggerOn;  // Trigger's first child on and its box enabled
};

void PrintTo(const Arrival& c, std::ostream* os) {
  *os << c.tag;
}

class CarComing : public WorldFixture, public ::testing::WithParamInterface<Arrival> {};

TEST_P(CarComing, ReactsToEachCarAsItsTagSays) {
  const Arrival& a = GetParam();
  GameObject* trigger = make("Trigger");
  auto* box = trigger->addComponent<BoxCollider>();
  box->isTrigger = true;
  // Starts disabled so that an arrival which enables it can be told from one that leaves it alone.
  box->setEnabled(false);
  GameObject* first = dormant("Barrier", trigger);
  GameObject* second = dormant("Sign", trigger);
  GameObject* trigger2 = dormant("Trigger2");
  auto* coming = make("Arrival")->addComponent<carcoming>();
  coming->Trigger = trigger;
  coming->trigger2 = trigger2;
  Collider& car = tagged(a.tag, "Car");
  auto* body = car.gameObject().addComponent<Rigidbody>();
  // Off at first, so gravity after the call can only come from the handler.
  body->useGravity = false;
  frames(1);
  coming->onTriggerEnter(car);
  EXPECT_EQ(body->useGravity, a.gravity);
  EXPECT_EQ(trigger2->activeSelf(), a.trigger2);
  EXPECT_EQ(first->activeSelf(), a.triggerOn);
  EXPECT_EQ(box->enabled(), a.triggerOn);
  EXPECT_FALSE(second->activeSelf());  // the first child only
}

// The first car gets gravity, the second brings trigger2 on, and both switch on Trigger's child
// and box. The player's row is the control: nothing changes for him.
INSTANTIATE_TEST_SUITE_P(carcoming, CarComing,
                         ::testing::Values(Arrival{"car1", true, false, true},
                                           Arrival{"car2", false, true, true},
                                           Arrival{"Player", false, false, false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(WorldFixture, TheGuardSalutesWhileThePlayerIsNearWithTheShippedController) {
  GameObject* soldier = dormant("Soldier");
  for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) make(part, soldier);
  Animator* a = animated(soldier, "Guard");
  // Switched on only after the body parts exist and the animator has its controller.
  soldier->setActive(true);
  auto* salute = make("GuardPost")->addComponent<salutescript>();
  salute->soldier = soldier;
  // Stops here if the controller did not load, since the state names below come from it.
  ASSERT_NE(a->controllerAsset(), nullptr);
  EXPECT_EQ(a->currentStateName(), "IdleStand");
  Transform* arm = soldier->transform().find("ArmR");

  // A collider without the player's tag goes first, to show that entering alone does not trigger
  // the salute.
  salute->onTriggerEnter(tagged("Untagged"));
  EXPECT_EQ(a->currentStateName(), "IdleStand");
  Collider& officer = tagged("Player");
  salute->onTriggerEnter(officer);
  EXPECT_EQ(a->currentStateName(), "mixamo_com");
  seconds(1.0);
  // Measured from the unrotated pose, so more than 100 degrees shows that the clip really moves
  // the arm and not just the state name.
  EXPECT_GT(Math::angle(arm->localRotation(), glm::quat(1, 0, 0, 0)), 100.f);  // hand up
  salute->onTriggerExit(officer);
  EXPECT_EQ(a->currentStateName(), "IdleStand");
  seconds(0.1);
  // The arm is back within 10 degrees after a tenth of a second, so leaving does not wait for the
  // salute to play out.
  EXPECT_LT(Math::angle(arm->localRotation(), glm::quat(1, 0, 0, 0)), 10.f);
}

}  // namespace
}  // namespace od::test
