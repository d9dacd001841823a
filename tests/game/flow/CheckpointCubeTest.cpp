/*
 * Checks how a checkpoint volume, the shared interact control and the controller's CurrentTrigger
 * follow a body passing through. Each test places volumes along x, walks a tagged box into and out
 * of them, and reads both states back. Entering sets them, and leaving a volume clears them even
 * while the body still stands in another. SetUp makes the control before any checkpoint because
 * checkpoint() hands it to the component it adds.
 */
#include "game/flow/CheckpointCube.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/GameManager.h"
#include "game/flow/Preferences.h"
#include "support/PhysicsFixture.h"

namespace od::test {
namespace {

// A game controller, the interact control, and checkpoints along x that a kinematic body walks
// through in steps of 0.1, one frame each.
class Checkpoints : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Preferences::DropInstance();
    gm = make("GameManager")->addComponent<GameManager>();
    button = make("Interact");
    button->setActive(false);
  }
  void TearDown() override {
    PhysicsFixture::TearDown();
    Preferences::DropInstance();
  }
  // A checkpoint volume 3 wide centred at x.
  GameObject* checkpoint(const std::string& name, float x) {
    GameObject* cp = CreateTrigger(name, {x, 0, 0}, {3, 2, 2});
    cp->addComponent<CheckpointCube>()->InteractButton = button;
    return cp;
  }
  GameObject* walker(const std::string& tag, float x = -6.f) {
    GameObject* m = CreateBox("Walker", {x, 0, 0}, true, 0.5f);
    m->getComponent<Rigidbody>()->isKinematic = true;
    m->tag = tag;
    frames(2);
    return m;
  }
  // Moves towards +x only; a target at or behind the body returns at once. The 1e-4 margin keeps
  // rounding in the summed 0.1 steps from adding one more, so -6 to 0 takes about 60 frames.
  void walkTo(GameObject* m, float x) {
    while (m->transform().position().x < x - 1e-4f) {
      m->transform().translate({0.1f, 0, 0}, Space::World);
      frames(1);
    }
  }
  GameObject* current() const { return gm->CurrentTrigger.get(); }

  GameManager* gm = nullptr;
  GameObject* button = nullptr;
};

TEST_F(Checkpoints, OnlyTheExactPlayerTagStandsInACheckpoint) {
  struct Case {
    const char* tag;
    bool counts;
  };
  const Case cases[] = {
      {"Player", true}, {"player", false}, {"Player ", false}, {"car1", false}, {"Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("tag \"") + c.tag + "\"");
    GameObject* cp = checkpoint("CP", 0.f);
    GameObject* m = walker(c.tag);
    walkTo(m, 0.f);
    EXPECT_EQ(current(), c.counts ? cp : nullptr);
    EXPECT_EQ(button->activeSelf(), c.counts);
    walkTo(m, 4.f);
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(button->activeSelf());
    GameObject::destroy(cp);
    GameObject::destroy(m);
    frames(1);
  }
}

TEST_F(Checkpoints, LeavingOneOfTwoOverlappingCheckpointsLeavesNone) {
  // A spans x -2.5..0.5, B spans -0.5..2.5.
  GameObject* a = checkpoint("A", -1.f);
  GameObject* b = checkpoint("B", 1.f);
  GameObject* m = walker("Player");
  walkTo(m, -1.f);
  EXPECT_EQ(current(), a);
  walkTo(m, 0.f);
  EXPECT_EQ(current(), b);  // the later entry wins
  walkTo(m, 1.2f);          // out of A, still inside B
  EXPECT_EQ(current(), nullptr);
  EXPECT_FALSE(button->activeSelf());
  frames(10);  // standing on in B changes nothing
  EXPECT_EQ(current(), nullptr);
}

TEST_F(Checkpoints, SwitchedOffOrDisabledItHidesTheControlButKeepsTheTrigger) {
  GameObject* cp = checkpoint("CP", 0.f);
  GameObject* m = walker("Player");
  walkTo(m, 0.f);
  ASSERT_TRUE(button->activeSelf());
  cp->setActive(false);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(current(), cp);  // no exit is heard from a volume that went away

  cp->setActive(true);
  frames(2);
  // Switched on by hand so that the check below can only pass if disabling the component hides the
  // control, whatever the two frames above did to it.
  button->setActive(true);
  cp->getComponent<CheckpointCube>()->setEnabled(false);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(Checkpoints, WithoutAGameControllerOnlyTheControlFollows) {
  // gm dangles once the controller is gone, so this test reads only the control and must not call
  // current().
  GameObject::destroy(&gm->gameObject());
  frames(1);
  ASSERT_EQ(GameManager::Instance, nullptr);
  checkpoint("CP", 0.f);
  GameObject* m = walker("Player");
  walkTo(m, 0.f);
  EXPECT_TRUE(button->activeSelf());
  walkTo(m, 4.f);
  EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace od::test
