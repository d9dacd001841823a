/*
 * Plays scripted scenes on simulated time and checks what each switches on, off and back: a
 * two-part conversation, a closing spot, a bomb and a car finish. The objects are built and wired
 * first, then the stage is activated or a handler called. Most delays are checked in pairs, once
 * just before and once just after they run out. The level's end is read through completed(), which
 * is also checked for staying false.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/world/Level1Cutscene.h"
#include "game/world/WorldFixture.h"
#include "game/world/closecutscene.h"
#include "game/world/cutsenetwo.h"
#include "game/world/destroygameobject.h"
#include "game/world/onofftriggr.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"

namespace od::test {
namespace {

// A cutscene set: the play camera and the car it takes away, two talkers with the shipped
// controller, the boss's speech panel, the controls and the officer on foot.
class Cutscene : public WorldFixture {
 protected:
  // Works for any component with these field names, which lets both cutscene classes share one
  // set. The stage is left dormant, so a test can still change the set before the scene begins.
  template <class C>
  C* build() {
    cam = make("PlayCamera");
    car = make("Car");
    controls = make("Controls");
    bossText = dormant("BossText");
    gm->father = make("Officer");
    stage = dormant("Cutscene");
    GameObject* e = dormant("Employee", stage);
    GameObject* b = dormant("Boss", stage);
    employee = animated(e, "Talker");
    boss = animated(b, "Talker");
    // Only the talkers' own flags go on here. Their stage is still off, so they appear together
    // with it.
    e->setActive(true);
    b->setActive(true);
    // Added while the stage is dormant, so all the fields below are filled in before the component
    // is enabled.
    C* c = stage->addComponent<C>();
    c->OrigCam = cam;
    c->Vehicle = car;
    c->Controls = controls;
    c->Employee = employee;
    c->Boss = boss;
    c->BossText = bossText;
    frames(1);
    return c;
  }
  GameObject* cam = nullptr;
  GameObject* car = nullptr;
  GameObject* controls = nullptr;
  GameObject* bossText = nullptr;
  GameObject* stage = nullptr;
  Animator* employee = nullptr;
  Animator* boss = nullptr;
};

TEST_F(Cutscene, TakesTheCameraTalksForFourteenSecondsAndHandsTheCameraBack) {
  level(1);
  build<Level1Cutscene>();
  stage->setActive(true);
  EXPECT_FALSE(cam->activeSelf());
  EXPECT_FALSE(car->activeSelf());
  EXPECT_TRUE(controls->activeSelf());  // only the twin takes the controls
  EXPECT_TRUE(employee->getBool("isTalk"));
  seconds(6.9);
  EXPECT_EQ(employee->currentStateName(), "Talk");
  EXPECT_FALSE(bossText->activeSelf());
  EXPECT_FALSE(boss->getBool("isTalk"));
  // 7.1 s in. The employee's half ends at 7 s and the boss's begins, with his speech panel.
  seconds(0.2);
  EXPECT_FALSE(employee->getBool("isTalk"));
  EXPECT_TRUE(employee->getBool("isIdle"));
  EXPECT_TRUE(bossText->activeSelf());
  EXPECT_TRUE(boss->getBool("isTalk"));
  // The flags switch at once, but the state names are read a second later to give the transitions
  // time to finish.
  seconds(1.0);
  EXPECT_EQ(employee->currentStateName(), "Listen");
  EXPECT_EQ(boss->currentStateName(), "Talk");
  seconds(5.7);  // 13.8 s in
  EXPECT_TRUE(stage->activeSelf());
  EXPECT_FALSE(cam->activeSelf());
  // 14.1 s in, just past the end of the boss's half.
  seconds(0.3);
  EXPECT_FALSE(stage->activeSelf());
  EXPECT_TRUE(cam->activeSelf());   // handed back
  EXPECT_FALSE(car->activeSelf());  // the task script's to bring back
  EXPECT_FALSE(completed());
}

// How one class on one level ends: whether the officer is shown and whether the level completes.
struct Ending {
  const char* what;
  bool twin;  // cutsenetwo instead of Level1Cutscene
  int level;
  bool fatherShown;
  bool complete;
};

void PrintTo(const Ending& c, std::ostream* os) {
  *os << c.what;
}

class CutsceneEnding : public Cutscene, public ::testing::WithParamInterface<Ending> {};

TEST_P(CutsceneEnding, EndsAsItsLevelSays) {
  const Ending& e = GetParam();
  level(e.level);
  if (e.twin) {
    build<cutsenetwo>();
  } else {
    build<Level1Cutscene>();
  }
  // Hidden first, so that an ending which shows him can be told from one that leaves him alone.
  gm->father->setActive(false);
  stage->setActive(true);
  EXPECT_EQ(controls->activeSelf(), !e.twin);
  seconds(13.9);
  EXPECT_FALSE(completed());
  seconds(0.2);
  EXPECT_EQ(gm->father->activeSelf(), e.fatherShown);
  EXPECT_EQ(completed(), e.complete);
  EXPECT_FALSE(stage->activeSelf());
}

// The last row runs the twin on level 5, where the other class completes nothing, so that
// completion comes from the twin and not from the level.
INSTANTIATE_TEST_SUITE_P(Cutscenes, CutsceneEnding,
                         ::testing::Values(Ending{"Level3ShowsTheOfficer", false, 3, true, false},
                                           Ending{"Level17Completes", false, 17, false, true},
                                           Ending{"Level5OnlyHides", false, 5, false, false},
                                           Ending{"TwinAlwaysCompletes", true, 5, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Cutscene, SwitchedOffEarlyItHandsTheCameraBackAndPlaysAgainFromTheStart) {
  level(17);
  build<Level1Cutscene>();
  stage->setActive(true);
  // Stops in the boss's half, after the first of the two waits has already run out.
  seconds(8.0);
  stage->setActive(false);  // the task script's wait was shorter
  EXPECT_TRUE(cam->activeSelf());
  // 18 s after the start, well past 14, so a wait that survived the switch-off would have
  // completed the level by now.
  seconds(10.0);
  EXPECT_FALSE(completed());  // the conversation was cut off before its end

  stage->setActive(true);
  EXPECT_FALSE(cam->activeSelf());
  // Timed from the second activation. A conversation resumed at 8 s would have been over after 6.
  seconds(13.9);
  EXPECT_TRUE(stage->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(completed());
  EXPECT_TRUE(cam->activeSelf());
}

TEST_F(Cutscene, ACameraThatWasAlreadyOffStaysOff) {
  level(1);
  build<Level1Cutscene>();
  // Off before the scene starts, so there is nothing to hand back. The ending must restore what it
  // found rather than always switch the camera on.
  cam->setActive(false);
  stage->setActive(true);
  seconds(14.1);
  EXPECT_FALSE(stage->activeSelf());
  EXPECT_FALSE(cam->activeSelf());
}

TEST_F(WorldFixture, TheWifeReachingTheSpotClosesTheCutsceneTenSecondsLaterEachTime) {
  GameObject* cutscene = make("Cutscene");
  GameObject* officer = dormant("Officer");
  GameObject* girl = dormant("Girl");
  GameObject* image = dormant("Image");
  auto* closer = make("Spot")->addComponent<closecutscene>();
  closer->cutscene = cutscene;
  closer->policeofficer = officer;
  closer->image = image;
  closer->girlnew = girl;
  frames(1);
  closer->onTriggerEnter(tagged("Player"));
  EXPECT_FALSE(image->activeSelf());
  Collider& wife = tagged("wife");
  closer->onTriggerEnter(wife);
  EXPECT_TRUE(image->activeSelf());
  seconds(4.0);
  // Entered again 4 s after the first time. The two waits run side by side and end at 10 s and 14
  // s.
  closer->onTriggerEnter(wife);  // a second wait of its own
  seconds(5.9);
  EXPECT_TRUE(cutscene->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(cutscene->activeSelf());
  EXPECT_TRUE(officer->activeSelf());
  EXPECT_TRUE(girl->activeSelf());
  // Switched on again by hand at 10.1 s, so that the second wait has something to close.
  cutscene->setActive(true);
  // 13.9 s after the first entry, and the next step passes 14. The second closing is thus timed
  // from the second entry.
  seconds(3.8);
  EXPECT_TRUE(cutscene->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(cutscene->activeSelf());
}

// The bomb, its explosion, the cutscene after it and the car controls it takes away.
class Bomb : public WorldFixture {
 protected:
  // Wires the bomb with its hit limit. The blast and the cutscene start off and the car controls
  // on, so each change is visible.
  destroygameobject* build(int limit) {
    blast = dormant("Explosion");
    cutscene = dormant("BombCutscene");
    carControls = make("CarControls");
    bomb = make("Bomb");
    auto* b = bomb->addComponent<destroygameobject>();
    b->limit = limit;
    b->bombparticle = blast;
    b->cutscene = cutscene;
    b->vehicleController = carControls;
    return b;
  }
  // Fills in just the collider and the game object, for tests that call the handler without the
  // physics world.
  static Collision hitBy(Collider& c) {
    Collision hit;
    hit.collider = &c;
    hit.gameObject = &c.gameObject();
    return hit;
  }
  GameObject* blast = nullptr;
  GameObject* cutscene = nullptr;
  GameObject* carControls = nullptr;
  GameObject* bomb = nullptr;
};

TEST_F(Bomb, ExplodesOnTheThirdHitByThePlayerOnceThenTheCutsceneThenTheEnd) {
  destroygameobject* b = build(3);
  frames(1);
  Collider& officer = tagged("Player");
  // Does not count: after this and two hits by the player the counter stands at 2.
  b->onCollisionEnter(hitBy(tagged("Untagged")));
  b->onCollisionEnter(hitBy(officer));
  b->onCollisionEnter(hitBy(officer));
  frames(1);
  EXPECT_EQ(b->thisobjectlimit, 2);
  EXPECT_FALSE(blast->activeSelf());
  b->onCollisionEnter(hitBy(officer));
  frames(1);
  EXPECT_TRUE(blast->activeSelf());
  EXPECT_TRUE(b->exploded());
  // Switched off by hand, so a second explosion would show by turning it on again.
  blast->setActive(false);
  b->onCollisionEnter(hitBy(officer));  // a fourth hit starts nothing again
  frames(1);
  EXPECT_EQ(b->thisobjectlimit, 4);
  EXPECT_FALSE(blast->activeSelf());
  seconds(1.9);
  EXPECT_FALSE(cutscene->activeSelf());
  EXPECT_TRUE(carControls->activeSelf());
  // Just past 2 s after the explosion, when the cutscene starts. The level ends about 5 s after
  // that.
  seconds(0.15);
  EXPECT_TRUE(cutscene->activeSelf());
  EXPECT_FALSE(carControls->activeSelf());
  seconds(4.8);
  EXPECT_FALSE(completed());
  seconds(0.2);
  EXPECT_TRUE(completed());
}

TEST_F(Bomb, WithNoLimitItExplodesOnTheFirstFrame) {
  // With a limit of 0 the bomb has reached it before the first hit.
  build(0);
  frames(1);
  EXPECT_TRUE(blast->activeSelf());
}

TEST_F(Bomb, HitsThatStepOverTheLimitBetweenTwoFramesStillSetItOff) {
  destroygameobject* b = build(3);
  frames(1);
  Collider& officer = tagged("Player");
  b->onCollisionEnter(hitBy(officer));
  b->onCollisionEnter(hitBy(officer));
  frames(1);
  b->onCollisionEnter(hitBy(officer));
  // The count is never exactly 3 when a frame looks at it, so the limit has to work as "at least"
  // and not as "equal".
  b->onCollisionEnter(hitBy(officer));  // two in one frame: 2 -> 4
  frames(1);
  EXPECT_TRUE(blast->activeSelf());
}

TEST_F(Bomb, TheOfficerBumpingIntoItThreeTimesCountsThreeHits) {
  CreateFloor();
  // A limit of 5 keeps three bumps from setting the bomb off, so the counter can be read on its
  // own.
  destroygameobject* b = build(5);
  bomb->transform().setPosition({0, 0.4f, 0});
  bomb->addComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
  GameObject* officer = make("Officer");
  officer->tag = "Player";
  officer->transform().setPosition({0, 0, -2});
  auto* cc = officer->addComponent<CharacterController>();
  cc->center = {0, 0.9f, 0};
  cc->radius = 0.3f;
  cc->height = 1.8f;
  frames(5);
  for (int bump = 0; bump < 3; ++bump) {
    // Contact comes at z = -0.7, that is the box's face at -0.4 less the radius of 0.3. From -2
    // this takes 26 steps, and the remaining 34 only press against the bomb without adding hits.
    for (int i = 0; i < 60; ++i) {
      cc->move({0, -0.02f, 0.05f});  // walking into it (and pressed to the floor)
      frames(1);
    }
    // Backs off by 2, far enough to break the contact, so that the next approach counts as a new
    // hit.
    for (int i = 0; i < 40; ++i) {
      cc->move({0, -0.02f, -0.05f});
      frames(1);
    }
  }
  EXPECT_EQ(b->thisobjectlimit, 3);
  EXPECT_FALSE(b->exploded());
}

TEST_F(WorldFixture, TheCarFinishCompletesOnlyForCarOne) {
  GameObject* trigger = make("Trigger");
  auto* finish = make("Finish")->addComponent<onofftriggr>();
  finish->Trigger = trigger;
  frames(1);
  // The wrong car and the player go first. Had either been accepted, the trigger would already be
  // off.
  finish->onTriggerEnter(tagged("car2"));
  finish->onTriggerEnter(tagged("Player"));
  EXPECT_TRUE(trigger->activeSelf());
  EXPECT_FALSE(completed());
  finish->onTriggerEnter(tagged("car1"));
  EXPECT_FALSE(trigger->activeSelf());
  EXPECT_TRUE(completed());
}

}  // namespace
}  // namespace od::test
