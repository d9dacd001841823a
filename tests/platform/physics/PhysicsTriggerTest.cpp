/*
 * Moves bodies through trigger volumes and checks which enter, exit and stay events come, and in
 * what order. Recorders on the volumes, the movers or both keep enters and exits as strings in a
 * log and count stays apart. A typical test places shapes, steps frames, compares whole logs, so
 * that a doubled event fails too, and then steps further frames to show that nothing more arrives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerRelay.h"
#include "support/PhysicsFixture.h"

namespace od::test {
namespace {

class PhysicsTriggers : public PhysicsFixture {
 protected:
  // A kinematic box walked along x in 0.1 steps, one frame each.
  GameObject* CreateMover(const std::string& name, float x) {
    GameObject* m = CreateBox(name, {x, 0, 0}, true, 0.5f);
    m->getComponent<Rigidbody>()->isKinematic = true;
    return m;
  }
  // Goes in +x only: an object already at or past x stays put and no frame runs. The 1e-4 margin
  // absorbs the rounding of summed 0.1f steps, so that -4 to 0.5 takes 45 steps and not a 46th
  // when the sum lands just short.
  void walkTo(GameObject* m, float x) {
    while (m->transform().position().x < x - 1e-4f) {
      m->transform().translate({0.1f, 0, 0}, Space::World);
      frames(1);
    }
  }
};

TEST_F(PhysicsTriggers, LeavingOneVolumeWhileInsideAnOverlappingOne) {
  // A spans x -2..1, B spans 0..3: the mover is in both between 0 and 1.
  auto* a = CreateTrigger("A", {-0.5f, 0, 0}, {3, 2, 2})->addComponent<PhysicsRecorder>();
  auto* b = CreateTrigger("B", {1.5f, 0, 0}, {3, 2, 2})->addComponent<PhysicsRecorder>();
  GameObject* m = CreateMover("Mover", -4.f);
  auto* me = m->addComponent<PhysicsRecorder>();
  frames(2);
  EXPECT_TRUE(me->log.empty());
  walkTo(m, 0.5f);
  EXPECT_EQ(me->log, (std::vector<std::string>{"enter A", "enter B"}));
  int bStays = b->stays;
  // At 2.0 the box covers 1.75..2.25, clear of A's end at 1 and still within B. The count taken
  // before the walk is the baseline for B's further stays.
  walkTo(m, 2.0f);
  EXPECT_EQ(me->log, (std::vector<std::string>{"enter A", "enter B", "exit A"}));
  EXPECT_GT(b->stays, bStays);  // still inside B after leaving A
  walkTo(m, 5.0f);
  EXPECT_EQ(me->log, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B"}));
  EXPECT_EQ(a->log, (std::vector<std::string>{"enter Mover", "exit Mover"}));
  EXPECT_EQ(b->log, (std::vector<std::string>{"enter Mover", "exit Mover"}));
  int stays = a->stays + b->stays;
  frames(5);
  EXPECT_EQ(a->stays + b->stays, stays);
}

TEST_F(PhysicsTriggers, ABoxEntersATurnedBoxVolumeWhenTheyFirstTouch) {
  // A unit cube volume at the origin and a box of side 0.5 coming along -x from x 2, each turned
  // its own way: the entry comes where the shapes first meet (corner to face, corner to corner,
  // edge across edge).
  struct Case {
    const char* what;
    glm::vec3 volumeTurn, boxTurn;  // Euler angles, degrees
    float touch;                    // x of the box's centre at first contact
  };
  // Half the diagonal of a unit square is 0.5 * r2, about 0.707, and that of the 0.5 box about
  // 0.354. A 45 degree turn points these along x, so corner to corner first touches at about
  // 1.061, against 0.75 face to face.
  const float r2 = std::sqrt(2.f);
  const Case cases[] = {
      {"face to face", {0, 0, 0}, {0, 0, 0}, 0.75f},
      {"corner of the volume", {0, 45, 0}, {0, 0, 0}, 0.5f * r2 + 0.25f},
      {"corner to corner", {0, 45, 0}, {0, 45, 0}, 0.5f * r2 + 0.25f * r2},
      {"edge across edge", {0, 45, 0}, {0, 0, 45}, 0.5f * r2 + 0.25f * r2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* volume = CreateTrigger("Volume", {0, 0, 0}, {1, 1, 1});
    volume->transform().setEulerAngles(c.volumeTurn);
    auto* rec = volume->addComponent<PhysicsRecorder>();
    GameObject* box = CreateMover("Box", 2.f);
    box->transform().setEulerAngles(c.boxTurn);
    frames(1, 0.02f);
    float entered = -1.f;
    // -1 means no entry yet; if none comes, the check below gets -1 and fails. Each position is
    // set outright and given one frame, so the stored x is where the entry was heard.
    for (float x = 2.f; x > 0.f && entered < 0.f; x -= 0.005f) {
      box->transform().setPosition({x, 0, 0});
      frames(1, 0.02f);
      if (!rec->log.empty()) entered = x;
    }
    // The entry can be noticed up to one 0.005 step after the true contact; the other 0.001 is for
    // rounding.
    EXPECT_NEAR(entered, c.touch, 0.006f);
    GameObject::destroy(volume);
    GameObject::destroy(box);
    // Destruction waits for the end of a frame, so one runs here; otherwise the old volume would
    // still be at the origin in the next case.
    frames(1, 0.02f);
  }
}

TEST_F(PhysicsTriggers, TheParentCarryingTheBodyHearsItsChildsShape) {
  CreateTrigger("Zone", {0, 0, 0}, {2, 2, 2});
  GameObject* car = make("Car");
  car->transform().setPosition({-5, 0, 0});
  // The body sits on the parent and the shape on the child, so the two recorders show that an
  // event reaches both the object with the shape and the one with the body.
  car->addComponent<Rigidbody>()->isKinematic = true;
  auto* carRec = car->addComponent<PhysicsRecorder>();
  GameObject* bumper = make("Bumper", car);
  bumper->addComponent<SphereCollider>()->radius = 0.3f;
  auto* bumperRec = bumper->addComponent<PhysicsRecorder>();
  walkTo(car, 0.f);
  EXPECT_EQ(carRec->log, (std::vector<std::string>{"enter Zone"}));
  EXPECT_EQ(bumperRec->log, (std::vector<std::string>{"enter Zone"}));
}

TEST_F(PhysicsTriggers, StaticShapesDoNotSetTriggersOff) {
  auto* zone = CreateTrigger("Zone", {0, 0, 0}, {2, 2, 2})->addComponent<PhysicsRecorder>();
  CreateBox("Crate", {0, 0, 0}, false);
  frames(10);
  EXPECT_TRUE(zone->log.empty());
  EXPECT_EQ(zone->stays, 0);
}

TEST_F(PhysicsTriggers, ACharacterControllerSetsTriggersOff) {
  CreateFloor();
  auto* zone = CreateTrigger("Checkpoint", {0, 1, 0}, {2, 2, 2})->addComponent<PhysicsRecorder>();
  GameObject* officer = make("Officer");
  officer->transform().setPosition({-4, 1.05f, 0});
  auto* cc = officer->addComponent<CharacterController>();
  auto* me = officer->addComponent<PhysicsRecorder>();
  frames(1);
  // Eighty moves of 0.1 lead from -4 to 4, right through the zone at -1..1. The small downward
  // part keeps the officer pressed on the floor, so the floor is logged as one lasting hit.
  for (int i = 0; i < 80; ++i) {
    cc->move({0.1f, -0.01f, 0});
    frames(1);
  }
  EXPECT_NEAR(officer->transform().position().x, 4.f, 0.05f);
  EXPECT_EQ(zone->log, (std::vector<std::string>{"enter Officer", "exit Officer"}));
  // It walked on the floor all the way: one touch of it, held throughout.
  EXPECT_EQ(me->log,
            (std::vector<std::string>{"hit Floor", "enter Checkpoint", "exit Checkpoint"}));
  EXPECT_GT(zone->stays, 5);
}

TEST_F(PhysicsTriggers, ARelayCountsAndAnnouncesTheTaggedShapesComingAndGoing) {
  GameObject* zone = CreateTrigger("Zone", {0, 0, 0}, {2, 2, 2});
  auto* relay = zone->addComponent<TriggerRelay>();
  relay->filterTag = "car1";
  int entered = 0, left = 0;
  relay->onEnter.addListener([&] { ++entered; });
  relay->onExit.addListener([&] { ++left; });
  // Tagged itself, carried by a tagged body, and not tagged at all.
  GameObject* tagged = CreateMover("Tagged", -4.f);
  tagged->tag = "car1";
  GameObject* car = CreateMover("Car", -4.f);
  car->tag = "car1";
  // With its own box off, the car takes part through the bumper's sphere. The bumper gets no tag
  // here, so being counted means the relay matched the tag of the object with the body.
  car->getComponent<BoxCollider>()->setEnabled(false);
  GameObject* bumper = make("Bumper", car);
  bumper->addComponent<SphereCollider>()->radius = 0.2f;
  GameObject* stranger = CreateMover("Stranger", -4.f);
  frames(1);
  walkTo(tagged, 0.f);
  EXPECT_EQ(relay->inside, 1);
  walkTo(car, 0.f);
  walkTo(stranger, 0.f);
  EXPECT_EQ(relay->inside, 2);
  EXPECT_EQ(relay->entries, 2);
  EXPECT_EQ(entered, 2);
  walkTo(tagged, 4.f);
  EXPECT_EQ(relay->inside, 1);
  EXPECT_EQ(relay->entries, 2);
  EXPECT_EQ(left, 1);
}

enum class Leave { Deactivate, DisableCollider, Destroy };
const char* nameOf(Leave way) {
  switch (way) {
    case Leave::Deactivate:
      return "Deactivate";
    case Leave::DisableCollider:
      return "DisableCollider";
    case Leave::Destroy:
      return "Destroy";
  }
  return "?";
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Leave;
// failures then print the name and not raw bytes.
void PrintTo(Leave way, std::ostream* os) {
  *os << nameOf(way);
}

class PhysicsLeaving : public PhysicsTriggers, public ::testing::WithParamInterface<Leave> {};

TEST_P(PhysicsLeaving, ABodyThatStopsTakingPartInsideAVolumeGetsNoMoreStays) {
  auto* zone = CreateTrigger("Zone", {0, 0, 0}, {4, 4, 4})->addComponent<PhysicsRecorder>();
  GameObject* m = CreateMover("Mover", 0.f);
  auto* me = m->addComponent<PhysicsRecorder>();
  frames(5);
  ASSERT_EQ(zone->log, (std::vector<std::string>{"enter Mover"}));
  ASSERT_GT(zone->stays, 2);
  switch (GetParam()) {
    case Leave::Deactivate:
      m->setActive(false);
      break;
    case Leave::DisableCollider:
      m->getComponent<BoxCollider>()->setEnabled(false);
      break;
    case Leave::Destroy:
      GameObject::destroy(m);
      break;
  }
  // Read now, while the recorder still exists. After a destruction it must not be touched, so 0 is
  // used there and not compared.
  int myStays = GetParam() == Leave::Destroy ? 0 : me->stays;
  // The volume hears of it when it happens (a destruction waits for the end of the frame);
  // the one leaving hears nothing more.
  if (GetParam() != Leave::Destroy) {
    EXPECT_EQ(zone->log, (std::vector<std::string>{"enter Mover", "exit Mover"}));
  }
  frames(1);
  EXPECT_EQ(zone->log, (std::vector<std::string>{"enter Mover", "exit Mover"}));
  int stays = zone->stays;
  frames(5);
  EXPECT_EQ(zone->stays, stays);
  EXPECT_EQ(zone->log.size(), 2u);
  if (GetParam() == Leave::Destroy) return;
  EXPECT_EQ(me->stays, myStays);
  EXPECT_EQ(me->log, (std::vector<std::string>{"enter Zone"}));
  // Back again: a fresh entry.
  if (GetParam() == Leave::Deactivate)
    m->setActive(true);
  else
    m->getComponent<BoxCollider>()->setEnabled(true);
  frames(2);
  EXPECT_EQ(zone->log.back(), "enter Mover");
}

// The last argument names each case through nameOf, giving a suffix such as "/Destroy". These
// names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, PhysicsLeaving,
                         ::testing::Values(Leave::Deactivate, Leave::DisableCollider,
                                           Leave::Destroy),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

TEST_F(PhysicsTriggers, DisablingTheVolumeEndsItsContacts) {
  GameObject* zoneGo = CreateTrigger("Zone", {0, 0, 0}, {4, 4, 4});
  GameObject* m = CreateMover("Mover", 0.f);
  auto* me = m->addComponent<PhysicsRecorder>();
  frames(3);
  zoneGo->getComponent<BoxCollider>()->setEnabled(false);
  // No frame runs between the disabling and this check, so the exit has to be delivered within
  // setEnabled. The body is still active here and does hear it, unlike one whose own collider is
  // disabled.
  EXPECT_EQ(me->log, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  int stays = me->stays;
  frames(3);
  EXPECT_EQ(me->stays, stays);
}

}  // namespace
}  // namespace od::test
