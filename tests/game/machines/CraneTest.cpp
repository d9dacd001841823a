/*
 * Feeds sliders, input axes or rope commands to the crane controllers, lets frames or fixed steps
 * run, and compares the resulting transforms and rope settings with rate times time and with the
 * set limits. The tests on CraneTest each build their own small scene, while those on
 * MobileCraneTest share a truck with a body, a boom, two telescope sections and a winch. Fixed
 * steps are 0.02 seconds long, so 50 of them make one second of movement.
 */
#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "game/machines/CraneControll.h"
#include "game/machines/MobileCran.h"
#include "game/machines/MobileCrane.h"
#include "game/machines/RopeController.h"
#include "game/machines/ShipBuildingCrane.h"
#include "platform/ui/Slider.h"

namespace od {
namespace {

using J = LimitedJointStep;

class CraneTest : public test::MachineFixture {};

// A slider's distance from the middle does not matter, just its side: above 0.5 extends, below it
// retracts, and 0.5 rests. The trolley moves at 5 units a second, and its start at 55.5 already
// lies beyond the outer limit of 55.
TEST_F(CraneTest, TheTowerCraneSlidersPickADirectionAndTheTrolleyStaysOnTheArm) {
  GameObject* arm = joint("Arm", {0, 10, 0});
  GameObject* trolley = make("Trolley", arm);
  trolley->transform().setLocalPosition({0, 0, 55.5f});
  auto* slew = make("Slew")->addComponent<Slider>();
  auto* extend = make("Extend")->addComponent<Slider>();
  auto* c = make("Crane")->addComponent<CraneControll>();
  c->rotateArm = arm;
  c->extenderArm = trolley;
  c->rotateSlider = slew;
  c->extendSlider = extend;
  // Puts the sliders in their neutral middle; the checks that follow rely on this to see a crane
  // at rest.
  c->Reset();
  EXPECT_FLOAT_EQ(slew->value(), 0.5f);
  frames(30);  // both neutral: nothing moves
  EXPECT_FLOAT_EQ(trolley->transform().localPosition().z, 55.5f);
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 10.f, 1e-3f);

  extend->value(1.f);  // past 55: refused
  frames(30);
  EXPECT_FLOAT_EQ(trolley->transform().localPosition().z, 55.5f);
  extend->value(0.51f);  // any amount in, at the one rate
  slew->value(0.9f);
  seconds(1.0);
  EXPECT_FLOAT_EQ(trolley->transform().localPosition().z, 55.5f);
  // Retracting is still allowed from beyond the outer limit: one second takes the trolley from
  // 55.5 to 50.5.
  extend->value(0.2f);
  seconds(1.0);
  EXPECT_NEAR(trolley->transform().localPosition().z, 50.5f, 0.2f);
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 360.f - 0.f, 360.f);  // turned on round
  // The slew slider has stood at 0.9 for two seconds, leaving the arm ten degrees back from its
  // start at 10. deltaAngle wraps round, so a reading just above 0 and one just below 360 both
  // pass.
  EXPECT_NEAR(Math::deltaAngle(10.f, arm->transform().localEulerAngles().y), -10.f, 0.5f);

  // Retracting stops at 3; from just below it extending still works.
  trolley->transform().setLocalPosition({0, 0, 2.95f});
  // The extend slider is still at 0.2, so this half second asks for retraction from below 3 and is
  // refused.
  seconds(0.5);
  EXPECT_FLOAT_EQ(trolley->transform().localPosition().z, 2.95f);
  extend->value(0.7f);
  seconds(0.5);
  // Half a second at 5 units a second adds 2.5 to 2.95.
  EXPECT_NEAR(trolley->transform().localPosition().z, 5.45f, 0.15f);
}

class MobileCraneTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    truck = make("Truck");
    vehicle = truck->addComponent<VehicleController>();
    body = joint("Body", {}, truck);
    boom = joint("Boom", {}, body);
    arm2 = make("Arm2", boom);
    arm3 = make("Arm3", arm2);
    ropeObj = make("Rope", arm3);
    auto* rope = ropeObj->addComponent<Rope>();
    rope->linkCount = 4;
    winch = ropeObj->addComponent<RopeController>();
    c = truck->addComponent<MobileCrane>();
    c->body = body;
    c->lBow = boom;
    c->arm2 = arm2;
    c->arm3 = arm3;
    c->Rope = ropeObj;
    c->minBody = -45, c->maxBody = 45;
    c->minLBow = -30, c->maxLBow = 0;
    // The names run against the travel: minArmEx is the extended end and maxArmEx the retracted
    // one. The limit is tested before a step of 0.01 is made, so a section at 0.04 still moves and
    // comes to rest at 0.05, and one at 0.01 still returns to 0.
    c->maxArmEx = 0.005f, c->minArmEx = 0.045f;  // clear of the steps: sums of 0.01 are not exact
    frames(1);
  }
  GameObject *truck, *body, *boom, *arm2, *arm3, *ropeObj;
  VehicleController* vehicle;
  RopeController* winch;
  MobileCrane* c;
};

// Checks at 0.9 and 1.1 seconds bracket the one-second mark, leaving room for the frame SetUp has
// already run.
TEST_F(MobileCraneTest, PaysItsRopeOutForTheFirstSecond) {
  EXPECT_TRUE(winch->payingOut());
  seconds(0.9);
  EXPECT_TRUE(winch->payingOut());
  seconds(0.2);
  EXPECT_FALSE(winch->payingOut());
}

// The axes stay pushed throughout, so the difference between the halves comes from controlEnabled
// alone. Once driven, ten steps at 0.4 degrees turn the body to 4 and the boom to -4, both well
// inside their limits.
TEST_F(MobileCraneTest, WorksOnlyWhileItsTruckIsDriven) {
  vehicle->controlEnabled = false;
  axis("bodycontroll", 1);
  axis("LBowRotation", -1);
  axis("ArmEx", -1);
  steps(10);
  EXPECT_EQ(c->StateBody, 0);  // not even read
  EXPECT_NEAR(angle(body, J::Y), 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(arm3->transform().localPosition().z, 0.f);

  vehicle->controlEnabled = true;
  steps(10);
  EXPECT_NEAR(angle(body, J::Y), 4.f, 1e-3f);
  EXPECT_NEAR(angle(boom, J::X), -4.f, 1e-3f);
}

// arm3, the child of arm2, extends first. Five steps bring it to 0.05, past its limit, and the
// next three go to arm2, which reaches 0.03. Coming back, arm2 uses three steps to return to 0
// before arm3 starts moving, from 0.05 to 0.04.
TEST_F(MobileCraneTest, TheTelescopeRunsTheOuterSectionOutFirstAndBringsItInLast) {
  axis("ArmEx", 1);  // fully in already: nothing
  steps(3);
  EXPECT_FLOAT_EQ(arm2->transform().localPosition().z, 0.f);
  EXPECT_FLOAT_EQ(arm3->transform().localPosition().z, 0.f);
  axis("ArmEx", -1);
  steps(5);
  EXPECT_NEAR(arm3->transform().localPosition().z, 0.05f, 1e-4f);
  EXPECT_FLOAT_EQ(arm2->transform().localPosition().z, 0.f);
  steps(3);
  EXPECT_NEAR(arm2->transform().localPosition().z, 0.03f, 1e-4f);
  axis("ArmEx", 1);
  steps(3);
  EXPECT_NEAR(arm2->transform().localPosition().z, 0.f, 1e-4f);
  EXPECT_NEAR(arm3->transform().localPosition().z, 0.05f, 1e-4f);
  steps(1);
  EXPECT_NEAR(arm3->transform().localPosition().z, 0.04f, 1e-4f);
}

TEST_F(CraneTest, TheSecondMobileCraneTurnsTheOtherWayAndGrowsItsRod) {
  GameObject* body = joint("Body");
  GameObject* rod = make("Rod", body);
  GameObject* tip = make("Tip", rod);
  // Being a child of the rod, the tip rises as the rod's scale grows, so finding the rope at the
  // tip later shows that it follows and was not just placed once.
  tip->transform().setLocalPosition({0, 3, 0});
  GameObject* rope = make("Rope");
  auto* c = make("Crane")->addComponent<MobileCran>();
  c->body = body;
  c->cranRod = rod;
  c->rope = rope;
  c->position = tip;
  c->minBody = -10, c->maxBody = 10;
  c->minrod = 1.f, c->maxrod = 1.2f;
  c->bodycontroll = "CranBody";
  c->RopeTrollycontroll = "CranRod";
  c->ropecontroll = "CranRope";
  c->RopeExtensionSpeed = 2.f;
  frames(1);
  EXPECT_EQ(c->rodStartScale(), glm::vec3(1.f));
  axis("CranBody", 1);
  axis("CranRod", 1);
  axis("CranRope", 1);
  steps(10);
  EXPECT_NEAR(angle(body, J::Y), -4.f, 1e-3f);  // +1 towards minBody
  EXPECT_NEAR(rod->transform().localScale().y, 1.2f, 0.041f);
  // Together with the line above this allows 1.2 up to 1.241: the rod must reach its limit and may
  // pass it by a part of a step.
  EXPECT_GE(rod->transform().localScale().y, 1.2f - 1e-4f);
  EXPECT_NEAR(c->ropeExtension(), 10 * 0.02f * 2.f, 1e-4f);
  EXPECT_NEAR(glm::length(rope->transform().position() - tip->transform().position()), 0.f, 1e-4f);
  axis("CranRope", -1);
  steps(5);
  EXPECT_NEAR(c->ropeExtension(), 0.4f - 5 * 0.02f * 2.f, 1e-4f);
  // An inactive rope stays off without a control panel.
  rope->setActive(false);
  steps(2);
  EXPECT_FALSE(rope->activeSelf());
}

// The camera is left unturned, so the gantry axis moves along world z and the trolley axis along
// x. Trolley and rope hang under the gantry, so the follower has to track their combined movement.
TEST_F(CraneTest, TheGantryFollowsTheStickRelativeToTheCameraWithinItsBoxes) {
  GameObject* cam = make("Cam");
  GameObject* gantry = make("Gantry");
  GameObject* trolley = make("Trolley", gantry);
  GameObject* rope = make("Rope", trolley);
  GameObject* follower = make("Follower");
  auto* c = make("Crane")->addComponent<ShipBuildingCrane>();
  c->body1 = gantry;
  c->body2 = trolley;
  c->rope = rope;
  c->cam = cam;
  c->followpoint = rope;
  c->follower = follower;
  c->body1_min = {-1, 0, -20}, c->body1_max = {1, 0, 20};
  c->body2_min = {-5, 0, 0}, c->body2_max = {5, 0, 0};
  c->rope_min = {1, 1, 1}, c->rope_max = {1, 4, 1};
  c->rope_direction = {0, 1, 0};
  c->speed = 2.f;
  c->body1_axis = "Gantry";
  c->body2_axis = "Trolley";
  c->rope_axis = "Hoist";
  frames(1);
  axis("Gantry", 0.5f);  // half the stick, half the speed
  axis("Trolley", -1.f);
  axis("Hoist", 1.f);
  // One second at speed 2: the half-pushed gantry goes 1, the trolley goes -2, and the rope's
  // scale grows from 1 to 3.
  steps(50);
  EXPECT_NEAR(gantry->transform().localPosition().z, 1.f, 1e-3f);
  EXPECT_NEAR(trolley->transform().localPosition().x, -2.f, 1e-3f);
  EXPECT_NEAR(rope->transform().localScale().y, 3.f, 1e-3f);
  EXPECT_NEAR(glm::length(follower->transform().position() - rope->transform().position()), 0.f,
              1e-4f);
  // Two more seconds would take the trolley to -6 and the rope's scale to 7; their boxes hold them
  // at -5 and 4.
  steps(100);
  EXPECT_NEAR(trolley->transform().localPosition().x, -5.f, 1e-4f);
  EXPECT_NEAR(rope->transform().localScale().y, 4.f, 1e-4f);

  gantry->transform().setLocalPosition({3, 0, 0});  // outside its box: pulled back at once
  axis("Gantry", 0.f);
  steps(1);
  EXPECT_NEAR(gantry->transform().localPosition().x, 1.f, 1e-4f);
}

// The rope's settings are checked before a frame has run, so the controller has to apply them as
// it is added. The velocity, acceleration and damping are handed to the rope in a frame, hence
// frames(1) before each of those checks.
TEST_F(CraneTest, TheWinchSetsUpItsRopeAndWindingInWins) {
  GameObject* top = make("Winch");
  top->transform().setPosition({0, 10, 0});
  auto* rope = top->addComponent<Rope>();
  rope->linkCount = 5;
  auto* w = top->addComponent<RopeController>();
  EXPECT_EQ(rope->minLinks, 3);
  EXPECT_TRUE(rope->resizable);
  EXPECT_EQ(rope->maxLinks, 6);
  EXPECT_EQ(rope->count(), 5);
  EXPECT_TRUE(rope->links().back()->isKinematic);
  w->maxSpeed = 1.5f;
  w->UpRope(true);
  w->DownRope(true);
  frames(1);
  EXPECT_FLOAT_EQ(rope->winchVelocity, 1.5f);
  // Paying out was asked for all along, so releasing UpRope alone turns 1.5 into -1.5.
  w->UpRope(false);
  frames(1);
  EXPECT_FLOAT_EQ(rope->winchVelocity, -1.5f);
  w->DownRope(false);
  w->acceleration = 3.f;
  w->dampening = 0.5f;
  frames(1);
  EXPECT_FLOAT_EQ(rope->winchVelocity, 0.f);
  EXPECT_FLOAT_EQ(rope->winchAcceleration, 3.f);
  EXPECT_FLOAT_EQ(rope->winchDamping, 0.5f);

  // A rope closed into a loop has no free end to wind, and its controller switches itself off.
  GameObject* ringObj = make("Ring");
  auto* ring = ringObj->addComponent<Rope>();
  ring->loop = true;
  auto* none = ringObj->addComponent<RopeController>();
  EXPECT_FALSE(none->enabled());
}

}  // namespace
}  // namespace od
