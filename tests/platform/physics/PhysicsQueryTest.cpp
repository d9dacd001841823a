/*
 * Checks ray and line queries, collider bounds and the character controller against scenes of a
 * few boxes. The query tests ask right after creating or changing objects, with no frame between,
 * so a query has to see the current state by itself. The character tests share the officer and its
 * controller from CharacterMoves, and mostly move them through walk, which pairs each move with a
 * frame so that touches are reported as they come and go. Where one test runs several cases, it
 * puts the officer back and removes the obstacle before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsFixture.h"

namespace od::test {
namespace {

class PhysicsQueries : public PhysicsFixture {};

TEST_F(PhysicsQueries, RaysSeeOnlyTheLayersOfTheirMask) {
  // Along +x: an "Ignore Raycast" box at 3, a layer-8 box at 6, a default box at 9.
  CreateBox("Ignored", {3, 0, 0}, false)->setLayer(Layers::kIgnoreRaycast);
  CreateBox("Eight", {6, 0, 0}, false)->setLayer(8);
  CreateBox("Plain", {9, 0, 0}, false);
  struct Case {
    int mask;
    const char* expected;  // nullptr: nothing
    float distance;
  };
  // The nearest box on an allowed layer wins, and its near face is half a unit before its centre:
  // 3 gives 2.5, 6 gives 5.5 and 9 gives 8.5. The default mask leaves out the first box, so the
  // ray passes through it to the second.
  const Case cases[] = {
      {Layers::kDefaultRaycastMask, "Eight", 5.5f},
      {1 << Layers::kDefault, "Plain", 8.5f},
      {1 << Layers::kIgnoreRaycast, "Ignored", 2.5f},
      {~0, "Ignored", 2.5f},
      {0, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = Physics::raycast({0, 0, 0}, {1, 0, 0}, 100.f, hit, c.mask);
    ASSERT_EQ(got, c.expected != nullptr) << c.mask;
    if (!got) continue;
    EXPECT_EQ(hit.collider->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +x, so the point's x and the distance are the
    // same number.
    EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
  }
  // The default mask applies when none is given; a short ray stops before the box.
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 6.f));
  // The first face the default mask sees is at 5.5, so a ray of 6 reaches it and one of 5 ends
  // short of it.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 5.f));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, 5.f));  // no direction: nothing
}

TEST_F(PhysicsQueries, LinecastsStopAtTheirEnd) {
  CreateBox("Wall", {0, 0, 5}, false);
  RaycastHit hit;
  // The wall's near face is at z 4.5, half a unit past the end of this line.
  EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 4}));
  ASSERT_TRUE(Physics::linecast({0, 0, 0}, {0, 0, 10}, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  // The wall is on the default layer, and this mask names layer 8 alone.
  EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 10}, hit, 1 << 8));
  EXPECT_FALSE(Physics::linecast({1, 1, 1}, {1, 1, 1}, hit));  // no length: nothing
}

TEST_F(PhysicsQueries, TriggerVolumesAreSeenUnlessQueriesLeaveThemOut) {
  CreateTrigger("Zone", {0, 0, 3}, {2, 2, 2});
  CreateBox("Wall", {0, 0, 8}, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 20.f, hit));
  EXPECT_EQ(hit.collider->name(), "Zone");
  // The switch is shared by all queries, so the result is kept and the switch put back before
  // anything is asserted: a failing ASSERT leaves the test at once and would leave triggers hidden
  // for the tests after it.
  Physics::queriesHitTriggers = false;
  bool got = Physics::raycast({0, 0, 0}, {0, 0, 1}, 20.f, hit);
  Physics::queriesHitTriggers = true;
  ASSERT_TRUE(got);
  EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST_F(PhysicsQueries, RaysFindShapesOfBodiesAndSeeDeactivatedOnesNoMore) {
  GameObject* box = CreateBox("Crate", {0, 0, 4});
  box->getComponent<Rigidbody>()->useGravity = false;
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.f, hit));
  // The hit reports the body that owns the collider, as well as the collider itself.
  EXPECT_EQ(hit.rigidbody, box->getComponent<Rigidbody>());
  box->setActive(false);
  // Asked without running a frame: a deactivated object must be gone from queries at once.
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.f));
}

TEST_F(PhysicsQueries, BoundsFollowTheObjectsPoseAndScale) {
  GameObject* box = CreateBox("Box", {1, 2, 3}, false);
  box->getComponent<BoxCollider>()->size = {2, 4, 6};
  box->getComponent<BoxCollider>()->center = {1, 0, 0};
  box->transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
  box->transform().setLocalScale({2, 1, 1});
  // The size (2, 4, 6) is scaled to (4, 4, 6); the quarter turn about y then swaps x and z, giving
  // world extents of (6, 4, 4).
  Bounds b = box->getComponent<BoxCollider>()->bounds();
  // Turned a quarter about y: the 4-wide x extent (after scale) lies along z.
  EXPECT_NEAR(b.size().x, 6.f, 1e-4f);
  EXPECT_NEAR(b.size().y, 4.f, 1e-4f);
  EXPECT_NEAR(b.size().z, 4.f, 1e-4f);
  // The collider's offset goes through the object's scale and rotation as well, so the bounds are
  // centred on the transformed point and not on the object's position.
  EXPECT_NEAR(glm::length(b.center() - box->transform().transformPoint({1, 0, 0})), 0.f, 1e-4f);

  GameObject* ball = make("Ball");
  ball->transform().setPosition({0, 5, 0});
  ball->transform().setLocalScale({1, 3, 1});
  ball->addComponent<SphereCollider>()->radius = 0.5f;
  Bounds s = ball->getComponent<SphereCollider>()->bounds();
  EXPECT_NEAR(s.size().x, 3.f, 1e-4f);  // the largest axis of the scale sets the radius
  // The radius is 0.5 * 3 = 1.5 about y 5, so the top is at 6.5. The unscaled radius would end at
  // 5.5 and miss this point.
  EXPECT_TRUE(s.contains({0, 6.4f, 0}));

  GameObject* pill = make("Pill");
  auto* cap = pill->addComponent<CapsuleCollider>();
  cap->direction = 2;
  cap->height = 3.f;
  Bounds c = cap->bounds();
  // The height counts the round ends too: 3 along the capsule's axis in all, and twice the radius
  // across it.
  EXPECT_NEAR(c.size().z, 3.f, 1e-4f);
  EXPECT_NEAR(c.size().x, 1.f, 1e-4f);
}

// Gives each test a floor and an officer whose capsule hangs 0.02 above its standing height, so
// the first downward move brings it into contact.
class CharacterMoves : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    CreateFloor();
    officer = make("Officer");
    officer->transform().setPosition({0, 1.02f, 0});  // capsule 2 high, foot on the floor
    cc = officer->addComponent<CharacterController>();
    frames(1);
  }
  // Walks along +x at 0.05 a frame, with a little gravity, for `n` frames.
  void walk(int n, glm::vec3 step = {0.05f, -0.05f, 0}) {
    for (int i = 0; i < n; ++i) {
      // One move to each frame, as in play, so that contact events are handed out between moves
      // and not all at the end.
      cc->move(step);
      frames(1);
    }
  }
  glm::vec3 at() const { return officer->transform().position(); }
  GameObject* officer = nullptr;
  CharacterController* cc = nullptr;
};

TEST_F(CharacterMoves, StandsOnTheFloorAndIsGrounded) {
  walk(20, {0, -0.1f, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(at().y, 1.f, 0.05f);
  cc->move({0, 0.5f, 0});
  // Read straight after the move with no frame between: being grounded is the result of the last
  // move.
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_NEAR(at().y, 1.5f, 0.05f);
}

TEST_F(CharacterMoves, AWallStopsItAndItSlidesAlong) {
  CreateBox("Wall", {3, 1.5f, 0}, false)->getComponent<BoxCollider>()->size = {1, 3, 20};
  // Asks for 100 * 0.05 = 5 units, which would carry the officer through the wall if it were not
  // stopped.
  walk(100);
  EXPECT_NEAR(at().x, 2.5f - 0.5f, 0.05f);  // wall face minus the radius
  walk(40, {0.05f, -0.05f, 0.05f});
  EXPECT_NEAR(at().x, 2.f, 0.05f);
  // 40 moves of 0.05 ask for 2 units along z; most of that must survive although the x part of
  // each move is blocked.
  EXPECT_GT(at().z, 1.5f);  // slid along the wall
}

TEST_F(CharacterMoves, StaticAndKinematicShapesItTouchesAndTheCapsuleHearTheCollision) {
  struct Case {
    const char* what;
    bool kinematic;
  };
  // Both passes use the same officer and recorder, so the log is cleared and the position set
  // again for each.
  for (Case c : {Case{"static", false}, Case{"kinematic", true}}) {
    SCOPED_TRACE(c.what);
    officer->transform().setPosition({0, 1.02f, 0});
    auto* me = officer->getComponent<PhysicsRecorder>();
    if (!me) me = officer->addComponent<PhysicsRecorder>();
    // The officer stands on the floor throughout; what matters here is the wall.
    auto wallEvents = [&] {
      std::vector<std::string> out;
      for (const std::string& line : me->log)
        if (line.find("Wall") != std::string::npos) out.push_back(line);
      return out;
    };
    me->log.clear();
    // The last argument adds a Rigidbody in the kinematic pass only; in the static pass the wall
    // is a collider alone.
    GameObject* wall = CreateBox("Wall", {3, 1.5f, 0}, c.kinematic);
    wall->getComponent<BoxCollider>()->size = {1, 3, 20};
    if (c.kinematic) wall->getComponent<Rigidbody>()->isKinematic = true;
    auto* wallRec = wall->addComponent<PhysicsRecorder>();
    walk(30);  // up to x 1.5: the face is still half a unit off
    EXPECT_TRUE(wallEvents().empty());
    EXPECT_TRUE(wallRec->log.empty());
    walk(40);  // against it
    EXPECT_EQ(wallEvents(), (std::vector<std::string>{"hit Wall"}));
    EXPECT_EQ(wallRec->log, (std::vector<std::string>{"hit Officer"}));
    ASSERT_FALSE(me->lastHit.contacts.empty());
    EXPECT_LT(me->lastHit.contacts[0].normal.x, -0.9f);         // the wall pushes back along -x
    EXPECT_NEAR(me->lastHit.contacts[0].point.x, 2.5f, 1e-3f);  // on the wall's face
    // Holds in both passes: the wall's body when it is kinematic, and null on both sides when it
    // is static.
    EXPECT_EQ(me->lastHit.rigidbody, wall->getComponent<Rigidbody>());
    ASSERT_FALSE(wallRec->lastHit.contacts.empty());
    EXPECT_GT(wallRec->lastHit.contacts[0].normal.x, 0.9f);
    EXPECT_EQ(wallRec->lastHit.collider, cc);
    // The controller moves the officer without a Rigidbody, so the wall learns of the collider but
    // gets no body.
    EXPECT_EQ(wallRec->lastHit.rigidbody, nullptr);
    // The floor is first touched in the static pass. That contact is still running in the second
    // one, so no new hit is logged for it.
    EXPECT_EQ(std::count(me->log.begin(), me->log.end(), "hit Floor"), c.kinematic ? 0 : 1);
    const int stays = wallRec->stays;
    frames(5);  // standing against it, not moving: still touching
    // Stays must keep coming without any call to move, so a touch is not tied to the move that
    // found it.
    EXPECT_GT(wallRec->stays, stays);
    walk(10, {-0.05f, -0.05f, 0});
    EXPECT_EQ(wallEvents(), (std::vector<std::string>{"hit Wall", "leave Wall"}));
    EXPECT_EQ(wallRec->log, (std::vector<std::string>{"hit Officer", "leave Officer"}));
    GameObject::destroy(wall);
    // Lets the removal finish, so the next pass does not start with two walls in one place.
    frames(1);
  }
}

TEST_F(CharacterMoves, StandingOnAKinematicPlatformTouchesItUntilItMovesAway) {
  GameObject* platform = CreateBox("Platform", {10, 0.25f, 0});
  platform->getComponent<BoxCollider>()->size = {4, 0.5f, 4};
  platform->getComponent<Rigidbody>()->isKinematic = true;
  auto* rec = platform->addComponent<PhysicsRecorder>();
  auto* me = officer->addComponent<PhysicsRecorder>();
  officer->transform().setPosition({10, 2, 0});
  // The platform's top is at 0.25 + 0.25 = 0.5. The officer's foot starts at 1, and 20 moves of
  // 0.1 are more than enough to land it.
  walk(20, {0, -0.1f, 0});
  ASSERT_TRUE(cc->isGrounded());
  EXPECT_EQ(me->log, (std::vector<std::string>{"hit Platform"}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"hit Officer"}));
  ASSERT_FALSE(me->lastHit.contacts.empty());
  EXPECT_GT(me->lastHit.contacts[0].normal.y, 0.9f);
  EXPECT_NEAR(me->lastHit.contacts[0].point.y, 0.5f, 1e-3f);  // on the platform's top
  // The platform sinks away under the capsule, which is not moved: the touch ends.
  platform->transform().setPosition({10, -1, 0});
  // No move is made here, so the touch has to be checked again because the platform moved, not
  // because the officer did.
  frames(2);
  EXPECT_EQ(me->log, (std::vector<std::string>{"hit Platform", "leave Platform"}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"hit Officer", "leave Officer"}));
}

TEST_F(CharacterMoves, WalksUpSlopesBelowTheLimitOnly) {
  for (float degrees : {30.f, 60.f}) {
    SCOPED_TRACE(degrees);
    officer->transform().setPosition({0, 1.02f, 0});
    // A long ramp rising along +x from x = 2.
    GameObject* ramp = CreateBox("Ramp", {0, 0, 0}, false);
    ramp->getComponent<BoxCollider>()->size = {20, 0.2f, 10};
    float a = glm::radians(degrees);
    ramp->transform().setRotation(glm::angleAxis(a, glm::vec3(0, 0, 1)));
    // Places the box by its upper left edge. The half length of 10 and half thickness of 0.1 are
    // turned by the angle and added, so the top face begins exactly at x 2, y 0, and the ramp
    // rises out of the floor without a lip.
    ramp->transform().setPosition(
        {2 + 10 * std::cos(a) + 0.1f * std::sin(a), 10 * std::sin(a) - 0.1f * std::cos(a), 0});
    frames(1);
    walk(120);
    // The expected outcome follows the controller's own limit. The two angles are meant to lie on
    // either side of it, so that both branches run.
    if (degrees < cc->slopeLimit) {
      EXPECT_GT(at().y, 2.f);  // well up the ramp
      EXPECT_TRUE(cc->isGrounded());
    } else {
      EXPECT_LT(at().y, 1.5f);
      // Blocked at the foot of the ramp: 120 moves ask for 6 units, but the officer must get
      // hardly past its start at x 2.
      EXPECT_LT(at().x, 2.5f);
    }
    GameObject::destroy(ramp);
    frames(1);
  }
}

// A step up to the step offset is climbed, a higher one blocks. A small stride meets a step's
// edge with a steep contact normal; walking pace must still climb.
TEST_F(CharacterMoves, ClimbsStepsUpToItsStepOffsetAtWalkingAndRunningPace) {
  struct Case {
    float stepHeight;
    float speed;  // units per second, one move per 1/60 s frame
    bool climbs;
  };
  for (Case c : {Case{0.2f, 2.f, true}, Case{0.25f, 2.f, true}, Case{0.2f, 3.f, true},
                 Case{0.2f, 8.f, true}, Case{0.25f, 8.f, true}, Case{0.6f, 2.f, false},
                 Case{0.6f, 3.f, false}, Case{0.6f, 8.f, false}}) {
    SCOPED_TRACE(testing::Message() << c.stepHeight << " at " << c.speed);
    officer->transform().setPosition({0, 1.02f, 0});
    // Half the height as centre puts the step's underside on the floor; it reaches from x 2 to x
    // 6.
    GameObject* step = CreateBox("Step", {4, c.stepHeight / 2, 0}, false);
    step->getComponent<BoxCollider>()->size = {4, c.stepHeight, 10};
    frames(1);
    float stride = c.speed / 60.f;
    // The number of moves is chosen to ask for about 4 units at any speed: at 2 units per second a
    // stride is 1 / 30 and 120 moves are made, at 8 it is about 30. A climber ends on top of the
    // step, well before its far edge.
    walk(static_cast<int>(4.f / stride), {stride, -0.05f, 0});
    if (c.climbs) {
      EXPECT_GT(at().x, 3.f);
      EXPECT_NEAR(at().y, 1.f + c.stepHeight, 0.05f);
      EXPECT_TRUE(cc->isGrounded());
    } else {
      // The step's face is at x 2, so a blocked officer stops one radius before it, at 1.5.
      EXPECT_NEAR(at().x, 2.f - 0.5f, 0.05f);
      EXPECT_NEAR(at().y, 1.f, 0.05f);
    }
    GameObject::destroy(step);
    frames(1);
  }
}

// Climbing a step at small strides must not turn into climbing a steep ramp, which also meets the
// capsule with a sloping normal. This is the 60 degree ramp from above, walked with strides of 1 /
// 30 instead of 0.05.
TEST_F(CharacterMoves, ASteepSlopeStillBlocksAtWalkingPace) {
  GameObject* ramp = CreateBox("Ramp", {0, 0, 0}, false);
  ramp->getComponent<BoxCollider>()->size = {20, 0.2f, 10};
  float a = glm::radians(60.f);
  ramp->transform().setRotation(glm::angleAxis(a, glm::vec3(0, 0, 1)));
  ramp->transform().setPosition(
      {2 + 10 * std::cos(a) + 0.1f * std::sin(a), 10 * std::sin(a) - 0.1f * std::cos(a), 0});
  frames(1);
  // Asks for 200 / 30, about 6.7 units, so time to creep up is not what is lacking.
  walk(200, {2.f / 60.f, -0.05f, 0});
  EXPECT_LT(at().y, 1.5f);
  EXPECT_LT(at().x, 2.5f);
}

TEST_F(CharacterMoves, SimpleMoveClimbsAStepAtWalkingPace) {
  CreateBox("Step", {4, 0.125f, 0}, false)->getComponent<BoxCollider>()->size = {4, 0.25f, 10};
  frames(1);
  for (int i = 0; i < 120; ++i) {
    // Takes a velocity, not a distance: 2 units per second over 120 frames. No downward part is
    // passed, unlike in walk, yet the officer must end grounded on the step, at 1 + 0.25.
    cc->simpleMove({2.f, 0, 0});
    frames(1);
  }
  EXPECT_GT(at().x, 3.f);
  EXPECT_NEAR(at().y, 1.25f, 0.05f);
  EXPECT_TRUE(cc->isGrounded());
}

}  // namespace
}  // namespace od::test
