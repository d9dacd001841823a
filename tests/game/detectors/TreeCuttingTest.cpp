/*
 * These tests drive the tree-cutting spots through their trigger callbacks and read the result off
 * the branches, the chips effect and the felled-tree counter. Each contact step adds to a spot's
 * own progress; the hundredth on the upper spot frees the crown and switches on the lower spot,
 * whose hundredth frees the trunk and counts the tree. Most tests call onTriggerStay directly, so
 * progress is exact and no physics runs in between. The last test gets the same contacts from the
 * physics world. All trees of a test share one chips effect and one counter.
 */
#include "game/detectors/TreeCuttingDetector.h"

#include <gtest/gtest.h>

#include <string>

#include "DetectorFixture.h"
#include "game/world/Level1AI.h"
#include "platform/render/ParticleSystem.h"

namespace od {
namespace {

// Trees of two spots each (the lower one off until the upper cut is done), their branches
// kinematic, one chips effect, and the counter of felled trees.
class TreeCuttingTest : public test::DetectorFixture {
 protected:
  struct Tree {
    GameObject *crown, *trunk;
    TreeCuttingDetector *upper, *lower;
  };
  // Emission starts switched off, so a test that finds it on knows that a cut turned it on.
  void SetUp() override {
    DetectorFixture::SetUp();
    chips = make("Chips")->addComponent<ParticleSystem>();
    chips->emissionEnabled = false;
    counter = make("Main")->addComponent<Level1AI>();
    tool = body("Saw", "Cutter", nullptr, true);
    frames(1);
  }
  // Crown and trunk must exist before the spots, because spot() finds them by name under the root.
  // Both start kinematic, so a cleared flag shows that a cut has let the part go. The lower spot
  // is linked to the upper one before it is switched off, as the upper cut is what brings it to
  // life.
  Tree tree(int i) {
    Tree t;
    GameObject* root = make("Tree" + std::to_string(i));
    t.crown = make("Crown", root);
    t.trunk = make("Trunk", root);
    for (GameObject* part : {t.crown, t.trunk}) {
      auto* rb = part->addComponent<Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
    }
    t.upper = spot(root, "Upper");
    t.lower = spot(root, "Lower");
    t.upper->Upper = true;
    t.lower->Lower = true;
    t.upper->LowerDetector = &t.lower->gameObject();
    t.lower->gameObject().setActive(false);
    return t;
  }
  TreeCuttingDetector* spot(GameObject* root, const char* name) {
    GameObject* s = slot(name, root);
    auto* d = s->addComponent<TreeCuttingDetector>();
    d->Upperbranch = &root->transform().find("Crown")->gameObject();
    d->LowerBranch = &root->transform().find("Trunk")->gameObject();
    d->particle = &chips->gameObject();
    d->Main = &counter->gameObject();
    return d;
  }
  // One call stands for one physics step with the tool inside the spot, so the number of stays is
  // the progress made.
  void cut(TreeCuttingDetector* d, int stays, GameObject* with = nullptr) {
    for (int i = 0; i < stays; ++i) d->onTriggerStay(volume(with ? with : tool));
  }
  void fell(const Tree& t) {
    cut(t.upper, 100);
    t.lower->gameObject().setActive(true);
    cut(t.lower, 100);
  }
  static bool kinematic(GameObject* g) { return g->getComponent<Rigidbody>()->isKinematic; }
  static bool shown(TreeCuttingDetector* d) { return d->getComponent<MeshRenderer>()->enabled(); }
  static bool open(TreeCuttingDetector* d) { return d->getComponent<BoxCollider>()->enabled(); }

  ParticleSystem* chips;
  Level1AI* counter;
  GameObject* tool;
};

// Sixty stays, a break and forty more make the hundred: leaving the spot stops the chips and shows
// the marker again but keeps the 60. At 99 nothing has been released yet.
TEST_F(TreeCuttingTest, ProgressAddsUpOverContactsAndTheUpperCutEndsOnTheHundredthStay) {
  Tree t = tree(0);
  cut(t.upper, 60);
  EXPECT_FALSE(shown(t.upper));
  EXPECT_TRUE(chips->emissionEnabled);
  t.upper->onTriggerExit(volume(tool));
  EXPECT_TRUE(shown(t.upper));
  EXPECT_FALSE(chips->emissionEnabled);
  EXPECT_EQ(t.upper->upperCount, 60);
  cut(t.upper, 39);
  EXPECT_TRUE(kinematic(t.crown));
  EXPECT_TRUE(open(t.upper));
  EXPECT_FALSE(t.lower->gameObject().activeSelf());
  cut(t.upper, 1);  // the hundredth
  EXPECT_FALSE(kinematic(t.crown));
  EXPECT_FALSE(chips->emissionEnabled);
  EXPECT_FALSE(open(t.upper));
  EXPECT_FALSE(shown(t.upper));
  EXPECT_TRUE(t.lower->gameObject().activeSelf());
  EXPECT_TRUE(kinematic(t.trunk));
  EXPECT_EQ(counter->count, 0);
}

// The tag must match "Cutter" to the letter, so the lower-case form fails too. Each wrong body
// stays 150 steps, half as many again as a cut needs, and still leaves the count at 0.
TEST_F(TreeCuttingTest, OnlyTheCuttingToolCounts) {
  Tree t = tree(0);
  for (const char* tag : {"cutter", "Player", "tree", "Untagged"}) {
    cut(t.upper, 150, body("Other", tag, nullptr, true));
    EXPECT_EQ(t.upper->upperCount, 0) << tag;
    EXPECT_TRUE(shown(t.upper)) << tag;
    t.upper->onTriggerExit(volume(body("Other", tag)));
  }
  EXPECT_TRUE(kinematic(t.crown));
  EXPECT_FALSE(chips->emissionEnabled);
}

TEST_F(TreeCuttingTest, TheLowerCutFellsTheTrunkTiltedAndCountsTheTree) {
  Tree t = tree(0);
  fell(t);
  EXPECT_FALSE(kinematic(t.trunk));
  EXPECT_FALSE(open(t.lower));
  EXPECT_FALSE(chips->emissionEnabled);
  EXPECT_EQ(counter->count, 1);
  // The trunk's angle is read only after a frame has run since the last stay.
  frames(1);
  EXPECT_TRUE(test::Near(localEuler(t.trunk), {0, 0, 17.377f}, 0.01f));
}

// With both marks set, one stay adds one to each counter, so both reach 100 in the same call. That
// single spot frees crown and trunk and counts one tree, which works because spot() gives every
// spot both branches.
TEST_F(TreeCuttingTest, ASpotMarkedBothWaysAdvancesBothCountersInEachStay) {
  Tree t = tree(0);
  t.upper->Lower = true;
  cut(t.upper, 50);
  EXPECT_EQ(t.upper->upperCount, 50);
  EXPECT_EQ(t.upper->Lowercount, 50);
  cut(t.upper, 50);
  EXPECT_FALSE(kinematic(t.crown));
  EXPECT_FALSE(kinematic(t.trunk));
  EXPECT_EQ(counter->count, 1);
}

TEST_F(TreeCuttingTest,
       TheThirdTreeCompletesTheLevelThreeSecondsLaterAndAFourthStartsNoSecondWait) {
  fell(tree(0));
  fell(tree(1));
  seconds(5);
  EXPECT_FALSE(completed());  // the first two only count
  fell(tree(2));
  seconds(2.95);
  EXPECT_FALSE(completed());
  // The fourth tree falls 2.95 s into the third one's wait, so the check at 3.05 s passes only if
  // the running wait was not restarted.
  fell(tree(3));
  seconds(0.1);
  EXPECT_TRUE(completed());
  EXPECT_EQ(counter->count, 4);
  // A fresh game controller would hear a second wait's call; there is none.
  auto* next = make("GameManager2")->addComponent<GameManager>();
  next->pnLevelComplete = make("LevelComplete2");
  frames(1);
  // A wait begun by the fourth tree would end about 2.9 s after the previous check, well inside
  // these five seconds.
  seconds(5);
  EXPECT_FALSE(next->levelCompleted());
}

// The spots as the physics world reports them: a tool collider staying inside counts once a
// physics step, two colliders inside at once count twice.
TEST_F(TreeCuttingTest, AToolHeldAgainstASpotCutsItInAHundredPhysicsSteps) {
  Tree t = tree(0);
  t.upper->gameObject().transform().setPosition({0, 2, 0});
  t.upper->getComponent<BoxCollider>()->size = {1, 1, 1};
  GameObject* saw = make("Machine");
  saw->transform().setPosition({0, 2, 0});
  saw->addComponent<Rigidbody>()->isKinematic = true;
  GameObject* blade = body("Blade", "Cutter", saw, true);
  blade->getComponent<BoxCollider>()->size = glm::vec3(0.3f);
  frames(1);
  const std::uint64_t start = engine->physics().steps();
  while (t.upper->upperCount < 100 && engine->physics().steps() < start + 200) engine->frame(0.01f);
  EXPECT_NEAR(static_cast<double>(engine->physics().steps() - start), 101.0, 1.0);
  EXPECT_FALSE(kinematic(t.crown));
  GameObject* second = body("Blade2", "Cutter", saw, true);
  second->getComponent<BoxCollider>()->size = glm::vec3(0.3f);
  t.lower->gameObject().transform().setPosition({0, 2, 0});
  t.lower->getComponent<BoxCollider>()->size = {1, 1, 1};
  frames(1);
  const std::uint64_t lowerStart = engine->physics().steps();
  while (t.lower->Lowercount < 100 && engine->physics().steps() < lowerStart + 200)
    engine->frame(0.01f);
  EXPECT_NEAR(static_cast<double>(engine->physics().steps() - lowerStart), 51.0, 2.0);
  EXPECT_EQ(counter->count, 1);
}

}  // namespace
}  // namespace od
