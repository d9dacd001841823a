/*
 * Follows two logs from the ground to the truck and the player from the excavator to the truck. A
 * touch on a log sets ispicked and hangs it in the grab; a touch on the drop point lays the
 * carried log on the bed. The first drop arms the second log and sets islast, so the second drop
 * starts the hand-over instead: fade to dark, swap machines and cameras, then fade back with the
 * new instruction. The tests therefore touch log, drop point, log, drop point in that order, with
 * time between for each movement to land. The last test works the fader alone, through its
 * animator's bools.
 */
#include "game/detectors/ExcPickDetector.h"

#include <gtest/gtest.h>

#include "DetectorFixture.h"
#include "game/detectors/AnimatorFade.h"
#include "game/world/FollowCamera.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/ScreenFade.h"
#include "platform/ui/Text.h"

namespace od {
namespace {

// The compact excavator's grab with its jaw, two logs (the second one's volume and marker off),
// the drop point on the truck's bed, the truck parked, the two cameras, the fader and the
// pop-up.
class LogGrabTest : public test::DetectorFixture {
 protected:
  void SetUp() override {
    DetectorFixture::SetUp();
    // The two machines start in opposite states, so the hand-over has to change both of them.
    excavator = machine("Excavator", true);
    truck = machine("Truck", false);
    GameObject* grab = make("Grab", excavator);
    grab->transform().setLocalPosition({0, 2, 3});
    jaw = make("Jaw", grab);
    log1 = body("Log1", "Tree");
    make("Marker", log1);
    log2 = body("Log2", "Tree");
    make("Marker", log2)->setActive(false);
    // touch() calls the detector directly and doesn't look at this flag, so the tests read it to
    // see whether the log has been armed.
    log2->getComponent<BoxCollider>()->setEnabled(false);
    bed = make("Bed", truck);
    bed->transform().setLocalPosition({0, 1.5f, -1});
    // A child of the bed: a dropped log ends up beside it, under the same parent.
    drop = body("DropPoint", "DropPoint", bed);
    excCam = make("ExcavatorCam");
    truckCam = make("TruckCam");
    // Different from the 10 the hand-over sets, so the change can be seen.
    truckCam->addComponent<FollowCamera>()->distance = 4.f;
    truckCam->setActive(false);
    onTruck = make("InternalTrees");
    arrows = make("Arrows");
    controls = make("CompactControls");
    popup = make("Instruction");
    make("Text", popup)->addComponent<Text>();
    for (GameObject* g : {onTruck, arrows, popup}) g->setActive(false);
    fader = make("Fader");
    // The detector raises bools on this animator, and AnimatorFade turns their rise into the cover
    // on the screen.
    fader->addComponent<Animator>();
    fader->addComponent<AnimatorFade>();
    d = grab->addComponent<ExcPickDetector>();
    d->Arm = jaw;
    d->tree2 = log2;
    d->Fader = fader;
    d->truck = truck;
    d->Excatavtor = excavator;
    d->ExcavatorCam = excCam;
    d->TruckCam = truckCam;
    d->tree1 = log1;
    d->InternalTrees = onTruck;
    d->Arrows = arrows;
    d->CompactControlls = controls;
    d->RuntimeInst = popup;
    frames(1);
  }
  GameObject* machine(const char* name, bool driven) {
    GameObject* m = make(name);
    auto* rb = m->addComponent<Rigidbody>();
    rb->useGravity = false;
    // A parked machine is held by its frozen body as well as by its controls; the hand-over has to
    // switch both.
    rb->constraints = driven ? RigidbodyConstraints::None : RigidbodyConstraints::FreezeAll;
    m->addComponent<VehicleController>()->controlEnabled = driven;
    return m;
  }
  void touch(GameObject* go) { d->onTriggerEnter(volume(go)); }
  bool drives(GameObject* m) const { return m->getComponent<VehicleController>()->controlEnabled; }
  // Gives the constraint mask itself, not a yes or no: compare it with None or FreezeAll.
  int frozen(GameObject* m) const { return m->getComponent<Rigidbody>()->constraints; }
  Animator& fades() const { return *fader->getComponent<Animator>(); }

  GameObject *excavator, *truck, *jaw, *log1, *log2, *bed, *drop, *excCam, *truckCam, *onTruck,
      *arrows, *controls, *popup, *fader;
  ExcPickDetector* d;
};

TEST_F(LogGrabTest, APickedLogRidesInTheClosedGrabAndIsNotPickedAgain) {
  touch(log1);
  EXPECT_TRUE(d->ispicked);
  EXPECT_EQ(d->pickedtree.get(), log1);
  EXPECT_EQ(log1->tag, "Untagged");
  EXPECT_FALSE(log1->transform().getChild(0)->gameObject().activeSelf());
  EXPECT_EQ(log1->transform().parent(), &d->transform());
  seconds(1.05);
  EXPECT_TRUE(test::Near(log1->transform().localPosition(), {0.22f, 0.31f, -0.41f}));
  // localEuler() brings angles above 180 down by 360, so a turn read as 253.033 is compared as
  // -106.967.
  EXPECT_TRUE(test::Near(localEuler(log1), {-75.611f, -106.967f, -2.08f}, 0.01f));
  EXPECT_TRUE(test::Near(localEuler(jaw), {-17.57f, -0.032f, 0.043f}, 0.01f));
  // Put far from the grab on purpose: a second pick-up would pull the log back to (0.22, 0.31,
  // -0.41) within the second.
  log1->transform().setLocalPosition({5, 5, 5});
  touch(log1);  // touched again, now untagged: no new pick-up
  seconds(1.05);
  EXPECT_TRUE(test::Near(log1->transform().localPosition(), {5, 5, 5}));
}

TEST_F(LogGrabTest, TheFirstDropArmsTheSecondLogAndReopensTheDropPoint) {
  touch(drop);  // nothing carried: ignored
  EXPECT_TRUE(drop->activeSelf());
  EXPECT_FALSE(d->islast);
  touch(log1);
  seconds(1.05);
  touch(drop);
  // The state changes at once, while the log is still on its way; only the movements take time.
  EXPECT_FALSE(d->ispicked);
  EXPECT_TRUE(d->islast);
  EXPECT_TRUE(drop->activeSelf());
  EXPECT_TRUE(log2->getComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(log2->transform().getChild(0)->gameObject().activeSelf());
  EXPECT_EQ(log1->transform().parent(), &bed->transform());
  // The drop is two movements of one second each: the log turns while the jaw opens, then it sinks
  // to the bed's origin.
  seconds(1.05);  // swung over the bed, the jaw open
  EXPECT_TRUE(test::Near(localEuler(log1), {49.983f, 24.185f, 82.47701f}, 0.01f));
  EXPECT_TRUE(test::Near(localEuler(jaw), {16.f, -0.032f, 0.043f}, 0.01f));
  seconds(1.0);  // then laid down on it
  EXPECT_TRUE(test::Near(log1->transform().localPosition(), {0, 0, 0}));
  EXPECT_FALSE(arrows->activeSelf());
}

TEST_F(LogGrabTest, TheSecondDropHandsThePlayerToTheTruckBehindTheFade) {
  touch(log1);
  seconds(1.05);
  touch(drop);
  // Lets the first log's two seconds of laying down finish before the grab is used again.
  seconds(2.1);
  touch(log2);
  seconds(1.05);
  touch(drop);
  EXPECT_FALSE(drop->activeSelf());  // the last drop leaves it off
  // From the second drop: dark starts at 1 s, is full by 2 s, the swap comes at 3 s, the light
  // returns at 6 s and the screen is clear by 7 s.
  seconds(0.95);
  EXPECT_FALSE(fades().getBool("FadeIn"));
  seconds(0.1);  // one second on: the screen goes dark
  EXPECT_TRUE(fades().getBool("FadeIn"));
  seconds(1.0);
  EXPECT_NEAR(ScreenFade::main()->coverage(), 1.f, 1e-3f);
  // Full cover comes first and the swap a second later, so the logs are still there at this point.
  EXPECT_TRUE(log1->activeSelf());
  seconds(1.0);  // behind the cover, the swap
  EXPECT_FALSE(log1->activeSelf());
  EXPECT_FALSE(log2->activeSelf());
  EXPECT_TRUE(drives(truck));
  EXPECT_EQ(frozen(truck), RigidbodyConstraints::None);
  EXPECT_FALSE(drives(excavator));
  EXPECT_EQ(frozen(excavator), RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(excCam->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(truckCam->activeSelf());
  EXPECT_EQ(truckCam->getComponent<FollowCamera>()->target.get(), truck);
  EXPECT_FLOAT_EQ(truckCam->getComponent<FollowCamera>()->distance, 10.f);
  EXPECT_TRUE(onTruck->activeSelf());
  EXPECT_FALSE(arrows->activeSelf());
  seconds(3.0);  // then the way to the factory
  EXPECT_TRUE(arrows->activeSelf());
  // FadeIn is lowered as FadeOut is raised; left up, it could not rise again for a later fade.
  EXPECT_FALSE(fades().getBool("FadeIn"));
  EXPECT_TRUE(fades().getBool("FadeOut"));
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(popup->transform().getChild(0)->gameObject().getComponent<Text>()->text,
            "Go to the Factory now");
  seconds(1.05);
  EXPECT_NEAR(ScreenFade::main()->coverage(), 0.f, 1e-3f);
  // Loading isn't the end of the level: the drive to the factory is still ahead.
  EXPECT_FALSE(completed());
}

// The fade follows the animator's bools: on their rise only, whatever time scale.
TEST_F(LogGrabTest, TheFaderCoversOnFadeInAndUncoversOnFadeOutOnly) {
  fader->getComponent<AnimatorFade>()->coverSeconds = 0.5f;
  fades().setBool("FadeIn", true);
  // One frame for the fader to notice the rise before game time is stopped.
  frames(1);
  Env::time().setTimeScale(0.f);
  // Just over coverSeconds, with the time scale at zero: the fade runs on real time.
  seconds(0.55);
  EXPECT_NEAR(ScreenFade::main()->coverage(), 1.f, 1e-3f);
  fades().setBool("FadeIn", false);  // falling starts nothing
  seconds(1.0);
  EXPECT_NEAR(ScreenFade::main()->coverage(), 1.f, 1e-3f);
  fades().setBool("FadeOut", true);
  // coverSeconds shortens the cover alone. Had it applied here too, the screen would be almost
  // clear by now.
  seconds(0.5);
  EXPECT_GT(ScreenFade::main()->coverage(), 0.3f);  // over a second by default
  seconds(0.55);
  EXPECT_NEAR(ScreenFade::main()->coverage(), 0.f, 1e-3f);
  // FadeOut is still up and doesn't get in the way, because what counts is the change of FadeIn
  // from false to true.
  fades().setBool("FadeIn", true);  // a second rise covers again
  seconds(1.05);
  EXPECT_NEAR(ScreenFade::main()->coverage(), 1.f, 1e-3f);
}

}  // namespace
}  // namespace od
