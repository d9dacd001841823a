/*
 * Tests three places that react to what is brought to them. At the sawmill, the intake takes the
 * log from the lifter and switches the lifter off, and the wood cutter gives it back when the cut
 * is done. On the road, a plank that falls into the zone ends the game, with the physics world
 * raising the event itself. At the parking place, an entering machine is locked into the place's
 * pose and the level completes a second later; Unload is a separate way to complete it, with no
 * machine involved. Except on the road, the tests call the detectors directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "DetectorFixture.h"
#include "game/detectors/MachineDetectionTree.h"
#include "game/detectors/Parking.h"
#include "game/detectors/PhattayDetector.h"
#include "game/machines/WoodCutter.h"
#include "game/world/FollowCamera.h"
#include "platform/physics/VehicleController.h"

namespace od {
namespace {

// The wood cutter with its intake detector, the lifter carrying a log bundle named "tree" (the
// collider tagged "tree" under it), the cameras and the cut button.
class SawmillIntakeTest : public test::DetectorFixture {
 protected:
  void SetUp() override {
    DetectorFixture::SetUp();
    mill = make("Sawmill");
    // Set off from the origin so the log's resting place is plainly in the mill's space: local z
    // 0.0207 is world z 10.0207.
    mill->transform().setPosition({0, 0, 10});
    carriage = make("Carriage", mill);
    make("Blade", carriage);
    GameObject* intake = make("Intake", mill);
    lifter = make("Lifter");
    lifterCam = make("LifterCam");
    controls = make("LifterControls");
    animCam = make("AnimCam");
    animCam->setActive(false);
    cutBtn = make("Cut");
    cutBtn->setActive(false);
    // Two objects make the log: this holder, which is moved, and the collider below it, whose tag
    // is checked. The detector is given the lower one and has to carry the upper one over.
    log = make("tree", lifter);
    log->transform().setPosition({3, 1, 4});
    logBody = body("Log", "tree", log);
    in = intake->addComponent<MachineDetectionTree>();
    in->cutBtn = cutBtn;
    in->Lifter = lifter;
    in->LifterCam = lifterCam;
    in->AnimCam = animCam;
    in->LifterControlls = controls;
    // The intake and the cutter are given the same lifter, controls, cameras and button: what the
    // first switches off, the second switches back on.
    saw = mill->addComponent<WoodCutter>();
    saw->Cutter = carriage;
    saw->cutButton = cutBtn;
    saw->Lifter = lifter;
    saw->LifterCam = lifterCam;
    saw->AnimCam = animCam;
    saw->LifterControlls = controls;
    frames(1);
  }
  GameObject *mill, *carriage, *lifter, *lifterCam, *controls, *animCam, *cutBtn, *log, *logBody;
  MachineDetectionTree* in;
  WoodCutter* saw;
};

TEST_F(SawmillIntakeTest, ALogAtTheIntakeIsTakenOverAndTheLifterIsOffUntilTheCutIsDone) {
  in->onTriggerEnter(volume(logBody));
  EXPECT_FALSE(lifter->activeSelf());
  EXPECT_FALSE(lifterCam->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(animCam->activeSelf());
  EXPECT_TRUE(cutBtn->activeSelf());
  // The log has to leave the lifter, or it would vanish along with it; activeInHierarchy below
  // would then be false even though its own flag is on.
  EXPECT_EQ(log->transform().parent(), &mill->transform());
  EXPECT_TRUE(log->activeInHierarchy());
  // The log slides to its place in one second although the lifter that brought it is off.
  seconds(1.05);
  EXPECT_TRUE(test::Near(log->transform().localPosition(), {0.0932f, 0, 0.0207f}));
  EXPECT_TRUE(test::Near(localEuler(log), {0, 0, 0}, 0.01f));
  saw->Cut();
  // The cut takes 22 s: the lifter is still off at 21.9 s and back at 22.1 s.
  seconds(21.9);
  EXPECT_FALSE(lifter->activeSelf());
  seconds(0.2);  // the cut is done: the log is planks and the lifter is the player's again
  EXPECT_TRUE(lifter->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(animCam->activeSelf());
  EXPECT_EQ(mill->transform().find("tree"), nullptr);
}

TEST_F(SawmillIntakeTest, OnlyALogTaggedForTheSawIsTakenOver) {
  // The tag decides, case included. The holder is named "tree" throughout, so the name alone isn't
  // enough.
  for (const char* tag : {"pickableTree", "Tree", "Untagged"}) {
    logBody->tag = tag;
    in->onTriggerEnter(volume(logBody));
    EXPECT_TRUE(lifter->activeSelf()) << tag;
    EXPECT_EQ(log->transform().parent(), &lifter->transform()) << tag;
    EXPECT_FALSE(cutBtn->activeSelf()) << tag;
  }
}

// Adds nothing to the fixture; it just gives the zone's test a name of its own.
class PlankZoneTest : public test::DetectorFixture {};

TEST_F(PlankZoneTest, APlankInTheWrongPlaceFailsTheLevelAndNothingElseDoes) {
  CreateFloor();
  CreateTrigger("Road", {0, 0.5f, 0}, {4, 1, 4})->addComponent<PhattayDetector>();
  // The lower-case tag differs from the plank's by its first letter alone and still must not
  // count.
  for (const char* tag : {"phattay", "Block", "Player"}) {
    GameObject* thing = CreateBox(std::string("Thing") + tag, {0, 2, 0});
    thing->tag = tag;
  }
  // Twice as long as the plank gets below, so a failure set off by one of these would have shown
  // by now.
  seconds(2);
  EXPECT_FALSE(over());
  GameObject* plank = CreateBox("Plank", {0, 2, 0});
  plank->tag = "Phattay";
  seconds(1);  // it falls into the zone; the game is over a second later
  EXPECT_TRUE(over());
  EXPECT_FALSE(completed());
}

// A parking place, a loader carrying its load and the camera behind it.
class ParkingTest : public test::DetectorFixture {
 protected:
  void SetUp() override {
    DetectorFixture::SetUp();
    place = make("Parking");
    // Both position and turn differ from the pose machines are built with, so a parked machine
    // must have taken over each of them.
    place->transform().setPosition({20, 0.5f, -4});
    place->transform().setEulerAngles({0, 90, 0});
    pointer = make("Pointer");
    cam = make("Camera");
    follow = cam->addComponent<FollowCamera>();
    follow->distance = 6.f;
    p = place->addComponent<Parking>();
    p->Pointer = pointer;
    p->camera = cam;
    frames(1);
  }
  // A machine root with its controller and body; the tagged collider `depth` levels below it.
  GameObject* machine(const std::string& name, const char* tag, int depth) {
    GameObject* root = make(name);
    root->transform().setPosition({5, 0.5f, 5});
    auto* rb = root->addComponent<Rigidbody>();
    rb->useGravity = false;
    root->addComponent<VehicleController>();
    GameObject* at = root;
    // Starts at 1, so depth 1 puts the sensor right under the root and depth 2 puts one Part
    // between them. The depth has to suit the tag, since the detector finds the root by climbing
    // from the collider.
    for (int i = 1; i < depth; ++i) at = make("Part", at);
    body("Sensor", tag, at, true);
    return root;
  }
  // The first collider in the tree. machine() adds a single one, so a test that gives a machine
  // more should not count on getting the sensor.
  static Collider& sensor(GameObject* root) {
    return *root->getComponentsInChildren<Collider>().front();
  }
  // True as soon as the entry call returns: the machine is placed at once, not moved there over
  // time.
  void expectParked(GameObject* root) {
    EXPECT_FALSE(root->getComponent<VehicleController>()->controlEnabled);
    EXPECT_EQ(root->getComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(test::Near(root->transform().position(), place->transform().position()));
    EXPECT_TRUE(test::Near(root->transform().eulerAngles(), {0, 90, 0}, 0.01f));
  }
  GameObject *place, *pointer, *cam;
  FollowCamera* follow;
  Parking* p;
};

TEST_F(ParkingTest, ALoaderIsLockedOntoThePlaceItsLoadStaysBehindAndTheCameraPullsBack) {
  GameObject* loader = machine("Loader", "Loader", 2);
  GameObject* load = make("Blocks", loader);
  load->transform().setPosition({5, 2, 7});
  p->Blocks = load;
  frames(1);
  // A moving body, to show that the lock also stops it: the last check finds the loader unmoved
  // after a second of frames.
  loader->getComponent<Rigidbody>()->setVelocity({4, 0, 3});  // driving onto the place
  p->onTriggerEnter(sensor(loader));
  expectParked(loader);
  EXPECT_FALSE(pointer->activeSelf());
  // Carried onto the place with the loader, then left standing there on its own.
  EXPECT_EQ(load->transform().parent(), nullptr);
  // The load keeps its offset from the loader, (0, 1.5, 2), turned with it by 90 degrees to (2,
  // 1.5, 0). Added to the place at (20, 0.5, -4), that gives (22, 2, -4).
  EXPECT_TRUE(test::Near(load->transform().position(), {22, 2, -4}));
  // Moving the loader away shows that the load no longer follows it.
  loader->transform().setPosition({0, 0.5f, 0});
  EXPECT_TRUE(test::Near(load->transform().position(), {22, 2, -4}));
  EXPECT_FLOAT_EQ(follow->distance, 10.f);
  // Collects each new distance: the 10 set on entry and 49 changes after it, 0.1 apart on average,
  // up to 14.9. The 55 frames are more than the changes need, so the pull-back has stopped, yet
  // stay under the second that completes the level.
  std::vector<float> seen{follow->distance};
  for (int i = 0; i < 55; ++i) {
    frames(1);
    if (follow->distance != seen.back()) seen.push_back(follow->distance);
  }
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_NEAR(seen.back(), 14.9f, 1e-3f);
  EXPECT_FALSE(completed());
  seconds(0.1);  // 1.0 s after the entry
  EXPECT_TRUE(completed());
  EXPECT_TRUE(test::Near(loader->transform().position(), {0, 0.5f, 0}));  // held where it was put
}

TEST_F(ParkingTest, ATruckOrAMobileCraneIsLockedByItsOwnLevelOfCollider) {
  struct Case {
    const char* tag;
    int depth;
  };
  // "Moblie Crane" is the tag as the detector knows it. The usual spelling is among the ignored
  // tags in the next test, so the two have to stay as they are.
  for (const Case& c : {Case{"Truck", 2}, Case{"Moblie Crane", 1}}) {
    SCOPED_TRACE(c.tag);
    // The machine before switched it off, so it is turned on again for each case.
    pointer->setActive(true);
    GameObject* m = machine(c.tag, c.tag, c.depth);
    p->onTriggerEnter(sensor(m));
    expectParked(m);
    EXPECT_FALSE(pointer->activeSelf());
    EXPECT_FLOAT_EQ(follow->distance, 6.f);  // only the loader's camera pulls back
  }
  seconds(0.95);
  EXPECT_FALSE(completed());
  seconds(0.1);
  EXPECT_TRUE(completed());
}

TEST_F(ParkingTest, OtherTagsAreIgnoredAndEveryEntryStartsItsOwnSecond) {
  for (const char* tag : {"Player", "loader", "Mobile Crane", "TruckDetect"}) {
    GameObject* m = machine("Car", tag, 1);
    p->onTriggerEnter(sensor(m));
    // machine() leaves the controller at its default, which is switched on, so this shows that the
    // entry didn't touch it.
    EXPECT_TRUE(m->getComponent<VehicleController>()->controlEnabled) << tag;
  }
  seconds(2);
  EXPECT_FALSE(completed());
  EXPECT_TRUE(pointer->activeSelf());
  GameObject* truck = machine("Truck", "Truck", 2);
  p->onTriggerEnter(sensor(truck));
  seconds(0.5);
  // Half a second after the first entry, so the two calls fall due at 1 s and 1.5 s.
  p->onTriggerEnter(sensor(truck));  // a second collider of the same machine
  seconds(0.55);
  EXPECT_TRUE(completed());
  // The first manager has already completed and couldn't show another call. This new one is made
  // between the two, so just the second can reach it.
  auto* next = make("GameManager2")->addComponent<GameManager>();
  next->pnLevelComplete = make("LevelComplete2");
  seconds(0.5);
  EXPECT_TRUE(next->levelCompleted());  // the second entry's own call
}

TEST_F(ParkingTest, UnloadTipsTheBodyAndCompletesTheLevelWhenItIsDownAgainParkedOrNot) {
  GameObject* trail = make("Trail");
  // A starting turn about y, to show that tipping changes z alone and leaves the 90 degrees as
  // they were.
  trail->transform().setLocalEulerAngles({0, 90, 0});
  GameObject* door = make("Door", trail);
  p->Trail = trail;
  p->Door = door;
  // Called with no machine parked. Measured from here, the door is open by 1 s, the body fully
  // tipped by 6 s and still so just before 7 s, down again by 10 s, and the door shut at 11 s.
  p->Unload();
  seconds(1.05);
  // The door hangs under the body, so its angle is read locally and the body's tipping doesn't
  // enter into it.
  EXPECT_TRUE(test::Near(localEuler(door), {0, 0, -90}, 0.01f));
  seconds(5.0);
  EXPECT_TRUE(test::Near(localEuler(trail), {0, 90, -120}, 0.05f));
  seconds(0.9);  // the one-second pause
  EXPECT_TRUE(test::Near(localEuler(trail), {0, 90, -120}, 0.05f));
  seconds(3.1);
  EXPECT_TRUE(test::Near(localEuler(trail), {0, 90, 0}, 0.05f));
  // The body being down isn't enough: the level waits another second for the door to close.
  EXPECT_FALSE(completed());
  seconds(0.85);  // 10.95 s
  EXPECT_FALSE(completed());
  seconds(0.15);
  EXPECT_TRUE(test::Near(localEuler(door), {0, 0, 0}, 0.01f));
  EXPECT_TRUE(completed());
}

}  // namespace
}  // namespace od
