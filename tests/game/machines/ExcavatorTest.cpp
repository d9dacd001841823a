/*
 * Runs three excavator controls over the same chain of body, boom, arm and bucket, with the axes
 * held by hand and the result read from the joints' local angles. An axis sets a state of -1, 0 or
 * 1, and the state turns its joint by a fixed step until a limit stops it. Where the boom is
 * stopped, the full-size and compact machines pass its command to the arm, while the cutter drops
 * it. The fixture's own control has to be disabled before another control drives these joints.
 */
#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "game/machines/CompactExcavatorControl.h"
#include "game/machines/ExcavatorControl.h"
#include "game/machines/ExcavatorCutterControl.h"
#include "platform/physics/BoxCollider.h"

namespace od {
namespace {

using J = LimitedJointStep;

// A full-size excavator: body, boom, arm and bucket, each 1 degree per step (the body 2), the
// boom and arm limited to -40..40, the bucket to -60..60, the body to -90..90.
class ExcavatorTest : public test::MachineFixture {
 protected:
  // The joints are nested without offsets, so turning or moving a parent carries the rest along
  // while each local angle stays its own. The closing frame lets the control start before a test
  // sets an axis.
  void SetUp() override {
    MachineFixture::SetUp();
    GameObject* machine = make("Excavator");
    body = joint("Body", {}, machine);
    boom = joint("Boom", {}, body);
    arm = joint("Arm", {}, boom);
    bucket = joint("Bucket", {}, arm);
    bucket->addComponent<BoxCollider>();
    x = machine->addComponent<ExcavatorControl>();
    x->body = body;
    x->lBow = boom;
    x->arm = arm;
    x->hand = bucket;
    x->minBody = -90, x->maxBody = 90;
    x->minLBow = -40, x->maxLBow = 40;
    x->minArm = -40, x->maxArm = 40;
    x->minHand = -60, x->maxHand = 60;
    x->value = {0, 0, 1};
    x->bodyvalue = {0, 2, 0};
    frames(1);
  }
  GameObject *body, *boom, *arm, *bucket;
  ExcavatorControl* x;
};

// Five steps of 1 degree give the boom -5 and the arm 5. The body's step is 2, hence 10, and the
// bucket applies its step of 1 twice, hence -10.
TEST_F(ExcavatorTest, EachAxisTurnsItsJointByItsStepAndTheBucketTwice) {
  axis("ExcvatorBody", 1);
  axis("ExcvatorArm", -1);
  axis("ExcvatorForeArm", 1);
  axis("ExcvatorHand", -1);
  steps(5);
  EXPECT_NEAR(angle(body, J::Y), 10.f, 1e-3f);
  EXPECT_NEAR(angle(boom, J::Z), -5.f, 1e-3f);
  EXPECT_NEAR(angle(arm, J::Z), 5.f, 1e-3f);
  EXPECT_NEAR(angle(bucket, J::Z), -10.f, 1e-3f);
  EXPECT_EQ(x->StateBody, 1);
  EXPECT_EQ(x->StateLBow, -1);
  EXPECT_EQ(x->StateArm, 1);
  EXPECT_EQ(x->StateHand, -1);
}

// An axis value is cut to a whole number, so 0.99 becomes state 0 however long it is held.
TEST_F(ExcavatorTest, AStickNotFullyDeflectedMovesNothing) {
  for (const char* a : {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm", "ExcvatorHand"})
    axis(a, 0.99f);
  steps(10);
  for (GameObject* j : {body, boom, arm, bucket})
    EXPECT_NEAR(glm::length(j->transform().localEulerAngles()), 0.f, 1e-3f) << j->name;
  EXPECT_EQ(x->StateLBow, 0);
}

TEST_F(ExcavatorTest, TheBoomAtItsLimitHandsItsCommandToTheArm) {
  // The boom starts exactly on its upper limit, which already counts as blocked. Its command
  // therefore turns the arm from the first step: 30 + 3 x 1 = 33.
  boom->transform().setLocalEulerAngles({0, 0, 40});
  arm->transform().setLocalEulerAngles({0, 0, 30});
  axis("ExcvatorArm", 1);
  steps(3);
  EXPECT_NEAR(angle(boom, J::Z), 40.f, 1e-3f);
  EXPECT_NEAR(angle(arm, J::Z), 33.f, 1e-3f);

  axis("ExcvatorForeArm", 1);  // both together: twice the step a physics step
  steps(2);
  EXPECT_NEAR(angle(arm, J::Z), 37.f, 1e-3f);
  // From 37 the doubled step gives 39 and then 41. At 39 the arm is still under 40, so the full 2
  // degrees are applied, and past the limit both commands are refused.
  steps(10);  // until the arm's own limit: then nothing moves
  EXPECT_NEAR(angle(arm, J::Z), 41.f, 1e-3f);
  EXPECT_NEAR(angle(boom, J::Z), 40.f, 1e-3f);

  axis("ExcvatorForeArm", 0);
  axis("ExcvatorArm", -1);  // away from the limit the boom moves itself again
  steps(1);
  EXPECT_NEAR(angle(boom, J::Z), 39.f, 1e-3f);
  EXPECT_NEAR(angle(arm, J::Z), 41.f, 1e-3f);
}

TEST_F(ExcavatorTest, KeepsTheMarkerOnItsSourceAndSkipsItWithoutOne) {
  GameObject* marker = make("Projector");
  GameObject* source = make("Pos", bucket);
  source->transform().setLocalPosition({0, -1, 0});
  x->projector = marker;
  x->pos = source;
  // The bucket sits at the body's position, so the source 1 below it is at (3, -1, 0), and the
  // marker must be there after one step.
  body->transform().setPosition({3, 0, 0});
  steps(1);
  EXPECT_NEAR(glm::length(marker->transform().position() - glm::vec3(3, -1, 0)), 0.f, 1e-4f);

  // The frame in between lets the destruction go through, so the next step really runs without a
  // source. The bucket's 2 degrees show that the joint work does not depend on the marker.
  GameObject::destroy(source);
  frames(1);
  axis("ExcvatorHand", 1);
  steps(1);  // the joints still work with the source gone
  EXPECT_NEAR(angle(bucket, J::Z), 2.f, 1e-3f);
}

TEST_F(ExcavatorTest, PickObjectTakesTheLoadIntoTheBucketAndTheColliderComesBackAfterFive) {
  GameObject* load = CreateBox("Block", {5, 0.5f, 0});
  GameObject* inBucket = make("ObjPosition", bucket);
  inBucket->transform().setLocalPosition({0.2f, 0.1f, 0});
  x->pickObject = load;
  x->handObj = bucket;
  x->objPosition = inBucket;
  steps(2);

  // The bucket's collider goes off within the call itself, whereas the loss of the Rigidbody and
  // the new parent are checked a frame later.
  x->PickObject();
  auto* volume = bucket->getComponent<BoxCollider>();
  EXPECT_FALSE(volume->enabled());
  frames(1);
  EXPECT_EQ(load->getComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(load->transform().parent(), &bucket->transform());
  // The bucket is unturned at the origin, so the load's world position equals the local offset of
  // the marker object it was moved to.
  EXPECT_NEAR(glm::length(load->transform().position() - glm::vec3(0.2f, 0.1f, 0)), 0.f, 1e-4f);
  steps(50);  // no longer simulated: it does not fall
  EXPECT_NEAR(load->transform().position().y, 0.1f, 1e-4f);

  // The five seconds count from this call and not from the pick-up: still off at 4.9, on again by
  // 5.1.
  x->EnableCollider();
  seconds(4.9);
  EXPECT_FALSE(volume->enabled());
  seconds(0.2);
  EXPECT_TRUE(volume->enabled());
}

TEST_F(ExcavatorTest, TheCutterReadsTheAxesItIsToldAndDoesNotHandOver) {
  auto* cutter = make("Cutter")->addComponent<ExcavatorCutterControl>();
  EXPECT_EQ(cutter->bodyAxis(), "ExcvatorBody");
  EXPECT_EQ(cutter->boomAxis(), "ExcvatorArm");
  EXPECT_EQ(cutter->armAxis(), "ExcvatorForeArm");
  // Both controls would otherwise read the same axes and turn the same joints, and the angles
  // below would be the sum of the two.
  x->setEnabled(false);
  cutter->body = body;
  cutter->lBow = boom;
  cutter->arm = arm;
  cutter->minBody = -90, cutter->maxBody = 90;
  cutter->minLBow = -40, cutter->maxLBow = 40;
  cutter->minArm = -40, cutter->maxArm = 40;
  cutter->value = {0, 0, 1};
  cutter->bodyvalue = {0, 1, 0};
  boom->transform().setLocalEulerAngles({0, 0, 40});
  axis("ExcvatorArm", 1);
  axis("ExcvatorBody", -1);
  axis("ExcvatorHand", 1);  // no bucket joint
  // The boom is on its limit with its axis at 1, and the arm stays at 0 because this control
  // passes nothing on. The bucket also stays put, since the cutter was given no joint for it.
  steps(3);
  EXPECT_NEAR(angle(boom, J::Z), 40.f, 1e-3f);
  EXPECT_NEAR(angle(arm, J::Z), 0.f, 1e-3f);
  EXPECT_NEAR(angle(body, J::Y), -3.f, 1e-3f);
  EXPECT_NEAR(angle(bucket, J::Z), 0.f, 1e-3f);

  // Renamed axes, as a scene gives a second machine of this build.
  struct Set final : Reflector {
    // The field pointer is a variant, so get_if yields null for a field that is not a string, and
    // only the two named strings are overwritten.
    void field(std::string_view name, FieldPtr ptr) override {
      if (auto** s = std::get_if<std::string*>(&ptr)) {
        if (name == "bodyRot") **s = "CutterBody";
        if (name == "arm2") **s = "CutterArm";
      }
    }
  } rename;
  cutter->reflect(rename);
  axis("ExcvatorBody", 0);
  axis("CutterBody", 1);
  axis("CutterArm", -1);
  // The body goes from -3 by 2 x 1 to -1, and the arm from 0 to -2, which shows that the new names
  // are read. The boom's axis is still at 1 and still adds nothing to the arm.
  steps(2);
  EXPECT_NEAR(angle(body, J::Y), -1.f, 1e-3f);
  EXPECT_NEAR(angle(arm, J::Z), -2.f, 1e-3f);
}

TEST_F(ExcavatorTest, TheCompactMachineMeasuresLocalXAndItsForeArmAxisAloneMovesNothing) {
  x->setEnabled(false);
  auto* compact = make("Compact")->addComponent<CompactExcavatorControl>();
  compact->lBow = boom;
  compact->arm = arm;
  compact->hand = bucket;
  compact->minLBow = -20, compact->maxLBow = 20;
  compact->minArm = -30, compact->maxArm = 30;
  compact->minHand = -50, compact->maxHand = 50;
  compact->value = {1, 0, 0};

  axis("ExcvatorHand", 1);
  axis("ExcvatorForeArm", 1);
  // The fore-arm axis is at 1 throughout and does reach StateArm, but the arm's angle stays at 0.
  // StateBody is 0 because the body axis is never set here.
  steps(4);
  EXPECT_NEAR(angle(bucket, J::X), 4.f, 1e-3f);  // the plain step, not doubled
  EXPECT_NEAR(angle(arm, J::X), 0.f, 1e-3f);
  EXPECT_EQ(compact->StateArm, 1);
  EXPECT_EQ(compact->StateBody, 0);

  boom->transform().setLocalEulerAngles({-20, 0, 0});
  axis("ExcvatorArm", -1);  // the boom at its lower limit: the arm takes the command
  // The fore-arm axis is still held at 1, yet the arm goes down: the boom's refused command of -1
  // sets the direction, giving 3 x -1 = -3.
  steps(3);
  EXPECT_NEAR(angle(boom, J::X), -20.f, 1e-3f);
  EXPECT_NEAR(angle(arm, J::X), -3.f, 1e-3f);
  // Z is not what it measures: a boom turned about Z still moves about X.
  boom->transform().setLocalEulerAngles({0, 0, 80});
  axis("ExcvatorArm", 1);
  steps(1);
  EXPECT_NEAR(angle(boom, J::X), 1.f, 1e-3f);
}

}  // namespace
}  // namespace od
