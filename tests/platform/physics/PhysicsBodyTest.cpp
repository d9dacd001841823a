/*
 * Runs a small scene through the physics world and checks what a component would see of it:
 * positions, velocities, joint angles and logged collision events. The usual path is to create
 * objects, run frames or simulated seconds so that their settings reach the world, change
 * something, and run again before reading the result. PhysicsBodies covers how bodies, forces and
 * joints behave. PhysicsChanges covers edits to a world that is already running, where bodies that
 * were not touched must keep their sleep and their contacts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Env.h"
#include "platform/core/Layers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsFixture.h"

namespace od::test {
namespace {

class PhysicsBodies : public PhysicsFixture {};

// The unit box starts with its centre at 5 and comes to rest at 0.5, half its height above a floor
// whose top is at 0. The first check is made in mid-fall, the second after it has landed and
// settled.
TEST_F(PhysicsBodies, ABoxFallsLandsAndReportsTheHit) {
  CreateFloor();
  GameObject* box = CreateBox("Box", {0, 5, 0});
  auto* rec = box->addComponent<PhysicsRecorder>();
  auto* floorRec = scene->find("Floor")->addComponent<PhysicsRecorder>();
  simulate(0.5);
  EXPECT_LT(box->transform().position().y, 4.f);
  EXPECT_LT(box->getComponent<Rigidbody>()->velocity().y, -3.f);
  simulate(2.5);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(box->getComponent<Rigidbody>()->velocity()), 0.f, 0.05f);
  // One entry each although the contact lasts for many steps: the log holds the beginning and end
  // of a touch, and the steps between are counted in stays.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"hit Floor"}));
  EXPECT_EQ(floorRec->log, (std::vector<std::string>{"hit Box"}));
  EXPECT_GT(rec->stays, 10);
  ASSERT_FALSE(rec->lastHit.contacts.empty());
  EXPECT_GT(rec->lastHit.contacts[0].normal.y, 0.9f);  // the floor pushes the box up
  EXPECT_GT(rec->lastHit.relativeVelocity.y, 5.f);     // it came down fast
}

TEST_F(PhysicsBodies, MovingADynamicBodyByHandPlacesItAndEndsItsContacts) {
  CreateFloor();
  GameObject* box = CreateBox("Box", {0, 0.5f, 0});
  auto* rec = box->addComponent<PhysicsRecorder>();
  simulate(0.5);
  // The contact has to exist before the move, or there would be no "leave Floor" to wait for.
  ASSERT_EQ(rec->log, (std::vector<std::string>{"hit Floor"}));
  // Writing the transform of a dynamic body is a teleport: the simulation must take over the new
  // place instead of writing its old pose back.
  box->transform().setPosition({2, 5, 0});
  frames(2);
  EXPECT_NEAR(box->transform().position().x, 2.f, 1e-3f);
  // Two frames of falling cost little height, so anything above 4.8 means the body really was put
  // at 5.
  EXPECT_GT(box->transform().position().y, 4.8f);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"hit Floor", "leave Floor"}));
  simulate(2.0);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  // The second landing is a new contact and is logged again, since the first one was ended by the
  // move.
  EXPECT_EQ(rec->log.back(), "hit Floor");
}

TEST_F(PhysicsBodies, InterpolationPlacesABodyBetweenSteps) {
  // Frames of 0.005 s against 0.02 s steps: three frames in four have no step.
  GameObject* smooth = CreateBox("Smooth", {0, 0, 0});
  GameObject* stepped = CreateBox("Stepped", {5, 0, 0});
  // Only this box interpolates; the other, with the same velocity, shows the plain stepped motion
  // to compare with.
  smooth->getComponent<Rigidbody>()->interpolation = 1;
  for (GameObject* go : {smooth, stepped}) {
    go->getComponent<Rigidbody>()->useGravity = false;
    go->getComponent<Rigidbody>()->setVelocity({0, 0, 1});
  }
  // Eight frames are 0.04 s, two whole steps, so both bodies are already moving when the counting
  // starts.
  frames(8, 0.005f);
  int smoothMoves = 0, steppedMoves = 0;
  for (int i = 0; i < 40; ++i) {
    float a = smooth->transform().position().z, b = stepped->transform().position().z;
    frames(1, 0.005f);
    smoothMoves += smooth->transform().position().z > a + 1e-5f;
    steppedMoves += stepped->transform().position().z > b + 1e-5f;
    // At 1 unit per second a step covers 0.02, so the drawn pose may differ from the stepped one
    // by one step at most, plus a little rounding.
    EXPECT_NEAR(smooth->transform().position().z, stepped->transform().position().z, 0.021f);
  }
  // Forty frames of 0.005 s make 0.2 s, which is ten steps of 0.02 s: the plain body moves in
  // exactly ten frames, the interpolated one in nearly every frame.
  EXPECT_EQ(steppedMoves, 10);
  EXPECT_GT(smoothMoves, 30);
}

TEST_F(PhysicsBodies, TimeScaleZeroFreezesBodiesUntilItIsRaised) {
  GameObject* box = CreateBox("Box", {0, 5, 0});
  auto* rb = box->getComponent<Rigidbody>();
  rb->setVelocity({1, 0, 0});
  simulate(0.2);
  glm::vec3 held = box->transform().position();
  glm::vec3 speed = rb->velocity();
  engine->time().setTimeScale(0.f);
  simulate(1.0);
  // Compared exactly, not within a tolerance: at time scale 0 no step may run, so not even
  // rounding can change the pose or the velocity.
  EXPECT_EQ(box->transform().position(), held);
  EXPECT_EQ(rb->velocity(), speed);
  engine->time().setTimeScale(1.f);
  simulate(0.2);
  // The fall goes on from the held state once time runs again; a velocity lost during the pause is
  // not made up for.
  EXPECT_LT(box->transform().position().y, held.y - 0.1f);
}

TEST_F(PhysicsBodies, BodiesAddedAndRemovedAtRunTime) {
  CreateFloor();
  // The last argument leaves the Rigidbody out, so the box is a collider only and belongs to the
  // static world.
  GameObject* box = CreateBox("Box", {0, 5, 0}, false);
  simulate(0.5);
  EXPECT_FLOAT_EQ(box->transform().position().y, 5.f);  // a plain collider does not fall

  auto* rb = box->addComponent<Rigidbody>();
  simulate(0.5);
  float fallen = box->transform().position().y;
  EXPECT_LT(fallen, 4.f);

  // Destroys the Rigidbody component, not the object: the collider remains and must turn static at
  // the height the fall had reached.
  GameObject::destroy(rb);
  simulate(0.5);
  EXPECT_FLOAT_EQ(box->transform().position().y, fallen);  // static again where it stopped
  GameObject* other = CreateBox("Other", {3, 3, 0});
  // Other stands 3 units to the side, so its fall owes nothing to this box; it shows that the
  // world still steps after a removal.
  GameObject::destroy(box);
  simulate(2.0);
  EXPECT_NEAR(other->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Env::physics().bodyCount(), 2);  // the floor and Other
}

TEST_F(PhysicsBodies, GravityKinematicAndFrozenAxes) {
  struct Case {
    const char* what;
    bool gravity, kinematic;
    int constraints;
    glm::vec3 push;
    // Read as a yes or no for each axis, not as a distance.
    glm::vec3 expectedMove;  // per axis: 1 moves, 0 stays
  };
  const Case cases[] = {
      {"no gravity", false, false, 0, {0, 0, 0}, {0, 0, 0}},
      {"kinematic ignores forces", true, true, 0, {5, 0, 0}, {0, 0, 0}},
      {"frozen y", true, false, RigidbodyConstraints::FreezePositionY, {5, 0, 0}, {1, 0, 0}},
      {"frozen x and y",
       true,
       false,
       RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY,
       {5, 0, 5},
       {0, 0, 1}},
  };
  // Every box is placed 10 units further along x, because the earlier ones stay in the scene and
  // some of them are still drifting.
  float x = 0.f;
  for (const Case& c : cases) {
    GameObject* box = CreateBox(c.what, {x += 10.f, 5, 0});
    auto* rb = box->getComponent<Rigidbody>();
    rb->useGravity = c.gravity;
    rb->isKinematic = c.kinematic;
    rb->constraints = c.constraints;
    // The fields are set after the body was created, so one frame runs to bring them into the
    // simulation before the push.
    frames(1);
    glm::vec3 from = box->transform().position();
    rb->addForce(c.push, ForceMode::VelocityChange);
    simulate(0.5);
    // The sign is dropped because gravity moves a body down and the pushes go the positive way;
    // only whether an axis moved counts.
    glm::vec3 moved = glm::abs(box->transform().position() - from);
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_EQ(moved[axis] > 0.01f, c.expectedMove[axis] > 0.5f) << c.what << " axis " << axis;
  }
}

TEST_F(PhysicsBodies, EachShapeComesToRestOnItsOwnExtent) {
  CreateFloor();
  struct Case {
    const char* name;
    float restY;
  };
  // The height at rest is half the vertical extent: 1 / 2 for the box, 2 / 2 for the one scaled by
  // 2, the radius for the ball, and the radius alone for the capsule, whose length lies flat.
  const Case cases[] = {{"Box", 0.5f}, {"BigBox", 1.f}, {"Ball", 0.3f}, {"Pill", 0.25f}};
  CreateBox("Box", {-6, 2, 0});
  GameObject* big = CreateBox("BigBox", {-2, 2, 0});
  big->transform().setLocalScale(glm::vec3(2.f));
  GameObject* ball = make("Ball");
  ball->transform().setPosition({2, 2, 0});
  ball->addComponent<SphereCollider>()->radius = 0.3f;
  ball->addComponent<Rigidbody>();
  GameObject* pill = make("Pill");
  pill->transform().setPosition({6, 2, 0});
  auto* cap = pill->addComponent<CapsuleCollider>();
  cap->radius = 0.25f;
  cap->height = 1.5f;
  cap->direction = 2;  // lying along z
  // Without this the capsule could tip or roll, and its height at rest would no longer be its
  // radius alone.
  pill->addComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  simulate(3.0);
  for (const Case& c : cases)
    EXPECT_NEAR(scene->find(c.name)->transform().position().y, c.restY, 0.03f) << c.name;
}

TEST_F(PhysicsBodies, ForceModesChangeVelocityByTheirRules) {
  // One row per force mode, all with mass 2 and a push of 10, so the rules show in the speeds:
  // Force gives 10 / 2 * 1 s = 5, Acceleration ignores the mass and gives 10, Impulse gives 10 / 2
  // = 5 at once, and VelocityChange gives 10 at once.
  struct Case {
    ForceMode mode;
    float mass;
    glm::vec3 push;
    bool everyStep;  // forces last one step: pushed each step for one second
    float expectedSpeed;
  };
  const Case cases[] = {
      {ForceMode::Force, 2.f, {10, 0, 0}, true, 5.f},
      {ForceMode::Acceleration, 2.f, {10, 0, 0}, true, 10.f},
      {ForceMode::Impulse, 2.f, {10, 0, 0}, false, 5.f},
      {ForceMode::VelocityChange, 2.f, {10, 0, 0}, false, 10.f},
  };
  float z = 0.f;
  for (const Case& c : cases) {
    // Spaced along z while the pushes go along x, so boxes left from earlier cases stay out of the
    // way.
    GameObject* box = CreateBox("Box", {0, 0, z += 5.f});
    auto* rb = box->getComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = c.mass;
    rb->angularDrag = 0.f;
    frames(1);
    if (c.everyStep) {
      // Fifty frames of 0.02 s are one second, with one step to each push. A push made once would
      // act for a single step only.
      for (int i = 0; i < 50; ++i) {
        rb->addForce(c.push, c.mode);
        engine->frame(0.02f);
      }
    } else {
      rb->addForce(c.push, c.mode);
      // The push shows in the velocity once a step has run, so one step's worth of time passes
      // before it is read.
      engine->frame(0.02f);
    }
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 0.05f) << static_cast<int>(c.mode);
  }
}

TEST_F(PhysicsBodies, KinematicBodyFollowsItsTransformAndPushesABox) {
  CreateFloor();
  GameObject* pusher = CreateBox("Pusher", {-3, 0.5f, 0});
  pusher->getComponent<Rigidbody>()->isKinematic = true;
  GameObject* box = CreateBox("Box", {0, 0.5f, 0});
  // 120 moves of 0.05 carry the pusher 6 units, from x -3 to 3. Its front face then stands at 3.5,
  // so the box, which started at 0, must have been shoved along ahead of it.
  for (int i = 0; i < 120; ++i) {
    pusher->transform().translate({0.05f, 0, 0}, Space::World);
    frames(1);
  }
  // The tolerance is tight because a kinematic body goes exactly where its transform says; the
  // box's resistance must not hold it back.
  EXPECT_NEAR(pusher->transform().position().x, 3.f, 1e-3f);
  EXPECT_GT(box->transform().position().x, 3.5f);
}

TEST_F(PhysicsBodies, FixedJointHoldsABodyUpAgainstGravity) {
  GameObject* anchor = CreateBox("Anchor", {0, 5, 0});
  anchor->getComponent<Rigidbody>()->isKinematic = true;
  // The boxes do not touch: the anchor ends at 4.5 and this one at 4, so only the joint can carry
  // it.
  GameObject* held = CreateBox("Held", {0, 3.5f, 0});
  held->addComponent<FixedJoint>()->connectedBody = anchor->getComponent<Rigidbody>();
  // The same box without a joint, as proof that gravity would have pulled the held one down.
  GameObject* loose = CreateBox("Loose", {5, 3.5f, 0});
  simulate(2.0);
  EXPECT_NEAR(held->transform().position().y, 3.5f, 0.05f);
  EXPECT_LT(loose->transform().position().y, -10.f);

  // A joint with no body of its own says so once and holds nothing.
  GameObject* bare = CreateBox("Bare", {0, 8, 0}, false);
  // The joint's own object has neither a Rigidbody nor a connected body, so there is nothing to
  // hold.
  bare->addComponent<FixedJoint>();
  frames(3);
  CreateBox("Later", {20, 0, 0});  // the world rebuilds
  frames(3);
  const auto& lines = Log::history();
  // Counts the lines rather than looking for one, since the joint is looked at again after the
  // later box arrives and must not repeat its message.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("FixedJoint on /Bare: no Rigidbody on its object") !=
                                   std::string::npos;
                          }),
            1);

  // Without the joint the body drops.
  GameObject::destroy(held->getComponent<FixedJoint>());
  simulate(0.5);
  EXPECT_LT(held->transform().position().y, 3.f);
}

TEST_F(PhysicsBodies, AJointRepointedAtRunTimeHoldsItsLoadToTheNewBodyFromTheNextStep) {
  // A load hangs from hook A; it is handed to hook B, then to the world, then to a hook that
  // goes away. Each time it stays where it is and follows only its new holder.
  auto hook = [&](const char* name, glm::vec3 at) {
    // Hooks are kinematic, so they stay up by themselves and move only when their transform is
    // written.
    GameObject* h = CreateBox(name, at);
    h->getComponent<Rigidbody>()->isKinematic = true;
    return h;
  };
  GameObject* a = hook("HookA", {0, 5, 0});
  GameObject* b = hook("HookB", {4, 5, 0});
  GameObject* load = CreateBox("Load", {0, 3.5f, 0});
  auto* joint = load->addComponent<FixedJoint>();
  joint->connectedBody = a->getComponent<Rigidbody>();
  // Spreads the move over 40 frames, so the joint has small distances to follow instead of one
  // jump.
  auto slide = [&](GameObject* h, glm::vec3 by) {
    for (int i = 0; i < 40; ++i) {
      h->transform().translate(by / 40.f, Space::World);
      frames(1);
    }
    frames(30);  // the load catches up
  };
  auto at = [&] { return load->transform().position(); };
  // Settles the load on hook A first; every later check assumes that it hangs at 3.5.
  simulate(0.5);
  ASSERT_NEAR(at().y, 3.5f, 0.05f);

  joint->connectedBody = b->getComponent<Rigidbody>();
  // The frame is as long as a full step. Had the slide begun before that, the hook could have
  // moved before the joint took hold of it, and the held offset would be another one.
  frames(1, 0.02f);  // one step: it takes effect there
  slide(b, {2, 0, 0});
  // The offset is kept, not closed: hook B goes from 4 to 6 and the load from 0 to 2, still 4
  // units to its left.
  EXPECT_NEAR(at().x, 2.f, 0.02f) << "follows its new hook";
  EXPECT_NEAR(at().y, 3.5f, 0.02f) << "held where it was, not pulled to the new hook";
  slide(a, {0, 3, 0});
  EXPECT_NEAR(at().y, 3.5f, 0.05f) << "the old hook lets go";

  // With no connected body the joint holds to the world, so the load must ignore hook B from here
  // on.
  joint->connectedBody = nullptr;
  glm::vec3 held = at();
  slide(b, {2, 0, 0});
  EXPECT_LT(glm::length(at() - held), 0.02f) << "held to the world where it stood";

  joint->connectedBody = a->getComponent<Rigidbody>();
  frames(2);
  // Destroys the hook while the joint still names its body. The joint has to let go of that body
  // and hold the load in place, neither dropping it nor following something that is gone.
  GameObject::destroy(a);
  frames(2);
  held = at();
  // Hook B is moved once more to show that the load has not fallen back to an earlier holder.
  slide(b, {2, 0, 0});
  EXPECT_LT(glm::length(at() - held), 0.02f) << "its hook gone, held to the world where it stood";
}

TEST_F(PhysicsBodies, HingeJointSwingsAboutItsAxisWithinItsLimits) {
  // A door hinged on its left edge (x = -1), pushed round the vertical axis.
  GameObject* door = CreateBox("Door", {0, 1, 0});
  door->getComponent<BoxCollider>()->size = {2, 2, 0.1f};
  door->getComponent<Rigidbody>()->useGravity = false;
  auto* hinge = door->addComponent<HingeJoint>();
  // In the door's local space: a door 2 wide has its left edge at -1, which is the world point
  // (-1, 1, 0) checked below.
  hinge->anchor = {-1, 0, 0};
  hinge->axis = {0, 1, 0};
  hinge->useLimits = true;
  hinge->limitMin = -45.f;
  hinge->limitMax = 45.f;
  // The hinge has to be in the world before the door is spun, or the spin would start about the
  // door's own centre.
  frames(1);
  door->getComponent<Rigidbody>()->setAngularVelocity({0, 3, 0});
  float widest = 0.f;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // This angle carries no sign, so the hinge's signed angle is compared by its size.
    float turned = glm::degrees(glm::angle(door->transform().rotation()));
    EXPECT_NEAR(std::abs(hinge->angle()), turned, 0.5f);
    widest = std::max(widest, turned);
    glm::vec3 edge = door->transform().transformPoint({-1, 0, 0});
    ASSERT_LT(glm::length(edge - glm::vec3(-1, 1, 0)), 0.05f) << "the hinged edge moved";
    // The door's up axis must stay within about 2.6 degrees of vertical; a larger lean would mean
    // turning about an axis other than the hinge's.
    ASSERT_GT(door->transform().up().y, 0.999f) << "turned off the hinge axis";
  }
  EXPECT_GT(widest, 40.f);  // it swung as far as the limit
  EXPECT_LT(widest, 48.f);  // and no further
}

// Changes made at run time reach Bullet alone: the rest of the world is not built again.
class PhysicsChanges : public PhysicsFixture {
 protected:
  // A row of boxes resting on the floor until they sleep, each hearing its collisions.
  std::vector<GameObject*> restingRow(int n) {
    CreateFloor();
    std::vector<GameObject*> row;
    for (int i = 0; i < n; ++i) {
      // Boxes 1 wide stand 2 apart, so they touch the floor but not each other, and "hit Floor" is
      // the only entry to expect.
      row.push_back(CreateBox("Resting", {i * 2.f, 0.5f, 0}));
      row.back()->addComponent<PhysicsRecorder>();
    }
    simulate(4.0);
    // Sleep is the starting point for the tests that use this row; on bodies still awake they
    // would show nothing.
    for (GameObject* b : row) EXPECT_TRUE(b->getComponent<Rigidbody>()->isSleeping());
    return row;
  }
};

TEST_F(PhysicsChanges, BodiesComingAndGoingLeaveRestingOnesAsleepAndInContact) {
  std::vector<GameObject*> row = restingRow(3);
  // Far to the side of the row, so that any waking there would come from the change to the world
  // and not from a touch.
  GameObject* other = CreateBox("Other", {-10, 3, 0});
  simulate(1.0);
  GameObject::destroy(other);
  GameObject* plain = CreateBox("Plain", {-10, 3, 0}, false);
  simulate(1.0);
  // Turns a static collider into a body at run time; it hung at 3 until now and must begin to
  // fall.
  plain->addComponent<Rigidbody>();
  simulate(1.0);
  EXPECT_LT(plain->transform().position().y, 1.f) << "the static box took its new body";
  for (GameObject* b : row) {
    EXPECT_TRUE(b->getComponent<Rigidbody>()->isSleeping());
    // If the world were built anew for each change, the row would wake or log a second "hit
    // Floor".
    EXPECT_EQ(b->getComponent<PhysicsRecorder>()->log, (std::vector<std::string>{"hit Floor"}));
  }
}

TEST_F(PhysicsChanges, SizeTriggerFlagScaleAndParentChangesTakeEffectAtTheNextStep) {
  CreateFloor();
  GameObject* box = CreateBox("Box", {0, 0.5f, 0});
  GameObject* wall = CreateBox("Wall", {5, 1, 0}, false);
  auto* rec = box->addComponent<PhysicsRecorder>();
  simulate(1.0);
  ASSERT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<void()> check;
  };
  RaycastHit hit;
  // The cases run on the same objects, each from where the last one ended, so their order counts.
  // The box grows to 2 and rests at 1; scaled by 0.5 it is 2 * 0.5 = 1 high and rests at 0.5
  // again; as a trigger it no longer rests on anything.
  const Case cases[] = {
      {"a body's box grows", [&] { box->getComponent<BoxCollider>()->size = glm::vec3(2.f); },
       [&] { EXPECT_NEAR(box->transform().position().y, 1.f, 0.03f); }},
      {"its object is scaled down", [&] { box->transform().setLocalScale(glm::vec3(0.5f)); },
       [&] { EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f); }},
      {"a static wall grows",
       [&] {
         wall->getComponent<BoxCollider>()->size = {4, 1, 1};
       },
       [&] {
         // The wall is centred at 5 and now 4 long, so its near face is at 5 - 2 = 3 and no longer
         // at 4.5.
         ASSERT_TRUE(Physics::raycast({0, 1, 0}, {1, 0, 0}, 20.f, hit, 1 << Layers::kDefault));
         EXPECT_NEAR(hit.point.x, 3.f, 1e-3f);
       }},
      {"the body's box becomes a trigger",
       [&] { box->getComponent<BoxCollider>()->isTrigger = true; },
       [&] {
         EXPECT_LT(box->transform().position().y, -1.f) << "fell through the floor";
         // Losing the solid shape has to end the running contact with its event, not drop it
         // silently.
         EXPECT_EQ(rec->log.back(), "leave Floor");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    simulate(1.5);
    c.check();
  }

  // A static shape put under a moving body joins it; taken out again, it stands where it is.
  GameObject* cart = CreateBox("Cart", {10, 3, 0});
  // Weightless, so the cart glides along x at a constant height and the rays at y 3 can find its
  // bumper.
  cart->getComponent<Rigidbody>()->useGravity = false;
  GameObject* bumper = CreateBox("Bumper", {10, 3, 2}, false);
  frames(2);
  // Under the cart the bumper's collider has a Rigidbody above it, so it becomes part of that body
  // and has to move with it.
  bumper->transform().setParent(&cart->transform());
  cart->getComponent<Rigidbody>()->setVelocity({1, 0, 0});
  simulate(1.0);
  EXPECT_NEAR(bumper->transform().position().x, cart->transform().position().x, 1e-3f);
  // The ray runs along z = 2, beside the cart, which reaches only to z = 0.5, so it can meet the
  // bumper alone. The hit names the bumper as collider but the cart as body.
  ASSERT_TRUE(Physics::raycast({0, 3, 2}, {1, 0, 0}, 30.f, hit));
  EXPECT_EQ(hit.collider->name(), "Bumper");
  EXPECT_EQ(hit.rigidbody, cart->getComponent<Rigidbody>());
  bumper->transform().setParent(nullptr);
  // Noted at the moment of release: the cart glides on for another second, and a bumper still
  // attached would be about 1 unit further by then.
  const float left = bumper->transform().position().x;
  simulate(1.0);
  ASSERT_TRUE(Physics::raycast({0, 3, 2}, {1, 0, 0}, 30.f, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.x, left - 0.5f, 1e-3f) << "the bumper stayed where it was let go";
}

TEST_F(PhysicsChanges, ABodyTurnedKinematicAndBackKeepsItsJoint) {
  GameObject* anchor = CreateBox("Anchor", {0, 5, 0});
  anchor->getComponent<Rigidbody>()->isKinematic = true;
  GameObject* load = CreateBox("Load", {0, 3.5f, 0});
  // The joint is built with the load 1.5 below the anchor, and that offset is the measure for all
  // later checks: with the anchor at x 2 and then 4, the load belongs at the same x and at height
  // 3.5.
  load->addComponent<FixedJoint>()->connectedBody = anchor->getComponent<Rigidbody>();
  simulate(0.5);
  // The load turns kinematic: it stays where it is, held by nothing but itself.
  load->getComponent<Rigidbody>()->isKinematic = true;
  // Moves the anchor while the load is kinematic, so a joint that still pulled on it would show at
  // once in x.
  anchor->transform().translate({2, 0, 0}, Space::World);
  simulate(0.5);
  EXPECT_NEAR(load->transform().position().x, 0.f, 1e-3f);
  // Dynamic again: the joint takes it back under the anchor, as placed when it was built.
  load->getComponent<Rigidbody>()->isKinematic = false;
  simulate(1.0);
  EXPECT_NEAR(load->transform().position().y, 3.5f, 0.05f);
  EXPECT_NEAR(load->transform().position().x, 2.f, 0.05f);
  anchor->transform().translate({2, 0, 0}, Space::World);
  simulate(1.0);
  EXPECT_NEAR(load->transform().position().x, 4.f, 0.05f) << "follows the anchor again";
}

TEST_F(PhysicsChanges, AStaticMovedOntoASleepingBodyOrAwayFromItIsNoticed) {
  std::vector<GameObject*> row = restingRow(1);
  GameObject* zone = CreateTrigger("Zone", {20, 0.5f, 0}, {2, 2, 2});
  auto* zoneRec = zone->addComponent<PhysicsRecorder>();
  frames(2);
  // Nothing else moves here: the box is asleep, so the overlap can be noticed only because the
  // static trigger was moved.
  zone->transform().setPosition({0, 0.5f, 0});
  frames(2);
  EXPECT_EQ(zoneRec->log, (std::vector<std::string>{"enter Resting"}));
  // Taking the trigger away must end the overlap too, although the box sleeps through it.
  zone->transform().setPosition({20, 0.5f, 0});
  frames(2);
  EXPECT_EQ(zoneRec->log, (std::vector<std::string>{"enter Resting", "exit Resting"}));
}

TEST_F(PhysicsChanges, AListenerAddedWhileTouchingHearsTheStaysAndOneRemovedHearsNoMore) {
  CreateFloor();
  GameObject* box = CreateBox("Box", {0, 0.5f, 0});
  // The touch with the floor begins before any recorder exists, so the one added next cannot have
  // seen its start.
  simulate(0.5);
  auto* late = box->addComponent<PhysicsRecorder>();
  frames(3);
  EXPECT_GT(late->stays, 0);
  EXPECT_TRUE(late->log.empty()) << "the contact began before it was there";
  // Another one in its place: the first is gone at the end of the frame.
  GameObject::destroy(late);
  // Added while the first recorder is still waiting to be removed, so the body must go on
  // reporting contacts although one listener leaves.
  auto* next = box->addComponent<PhysicsRecorder>();
  frames(3);
  // Only the new recorder is read; the first one no longer exists once its frame has ended.
  EXPECT_GT(next->stays, 0);
}

}  // namespace
}  // namespace od::test
