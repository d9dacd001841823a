/*
 * Hands a crane's hanging loads to the slots that wait for them and checks what becomes of both. A
 * test passes a load's collider to a slot's onTriggerEnter, lets frames run, then reads tags,
 * parents, poses and active flags. Block slots form a chain: filling one switches on the next slot
 * and block, and the slot marked isLast completes the level. Fence slots form a pair with no fixed
 * order: the one filled first marks its partner as last, and the partner then plays the closing
 * scene. Waits stop just short of a deadline and then step just past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "DetectorFixture.h"
#include "game/detectors/BlockDetector.h"
#include "game/detectors/FenceDetector.h"
#include "platform/physics/FixedJoint.h"
#include "platform/ui/Text.h"

namespace od {
namespace {

// A load as it hangs from a crane: tagged "Connect", a rigid body and a joint, its marker as
// child 0 (for a fence panel, the first of its three hidden parts).
GameObject* hanging(GameObject* load) {
  load->tag = "Connect";
  // Without gravity the load stays where a test puts it while frames run, instead of falling away
  // from its slot.
  load->addComponent<Rigidbody>()->useGravity = false;
  load->addComponent<FixedJoint>();
  return load;
}

class BlockSlotTest : public test::DetectorFixture {
 protected:
  void SetUp() override {
    DetectorFixture::SetUp();
    wall = make("Wall");
    // Away from the origin, so a local position can't pass for a world one: local (1, 0.5, -2)
    // under this wall is world (11, 0.5, -2).
    wall->transform().setPosition({10, 0, 0});
    first = slot("Slot1", wall);
    second = slot("Slot2", wall);
    second->setActive(false);
    done1 = make("Done1");
    done2 = make("Done2");
    done1->setActive(false);
    done2->setActive(false);
    block1 = hanging(body("Block1", "Untagged"));
    make("Marker", block1);
    block2 = body("Block2", "Untagged");
    make("Marker", block2)->setActive(false);
    // hanging() tags its load "Connect", so the tag has to be taken back after the call, not
    // before it.
    hanging(block2)->tag = "Untagged";  // not hookable until the first is in place
    a = first->addComponent<BlockDetector>();
    a->Animat = done1;
    a->Next = second;
    a->NextBlock = block2;
    // Where the block comes to rest, in the wall's space: a position and a turn of 90 degrees
    // about y.
    a->Px = 1;
    a->Py = 0.5f;
    a->Pz = -2;
    a->Ry = 90;
    b = second->addComponent<BlockDetector>();
    b->Animat = done2;
    // No Next or NextBlock here: this slot ends the chain.
    b->isLast = true;
    b->Px = 2;
    frames(1);
  }
  GameObject *wall, *first, *second, *done1, *done2, *block1, *block2;
  BlockDetector *a, *b;
};

TEST_F(BlockSlotTest, OnlyAHookedBlockIsTakenAndEachSlotTakesOne) {
  // The match is exact, case included: "connect" is refused. A refusal leaves the slot open, so
  // the same block can be offered again.
  for (const char* tag : {"Untagged", "connect", "Block", "PickAble"}) {
    block1->tag = tag;
    a->onTriggerEnter(volume(block1));
    EXPECT_TRUE(first->getComponent<BoxCollider>()->enabled()) << tag;
    EXPECT_NE(block1->transform().parent(), &wall->transform()) << tag;
  }
  block1->tag = "Connect";
  a->onTriggerEnter(volume(block1));
  // These changes come with the call itself, before any frame runs. With its volume off the slot
  // can't be entered again, and with its tag gone the block no longer counts as hooked.
  EXPECT_FALSE(first->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(first->getComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(block1->tag, "Untagged");
  EXPECT_FALSE(block1->transform().getChild(0)->gameObject().activeSelf());
  frames(1);  // joint and body gone at the end of the frame
  EXPECT_EQ(block1->getComponent<Joint>(), nullptr);
  EXPECT_EQ(block1->getComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(block1->transform().parent(), &wall->transform());
}

TEST_F(BlockSlotTest, APlacedBlockArmsTheNextSlotAndBlockWhenItsTurnEnds) {
  block1->transform().setPosition({3, 4, 5});
  a->onTriggerEnter(volume(block1));
  // 0.9 s and then 1.1 s lie on either side of the one-second turn; nothing further is armed until
  // it ends.
  seconds(0.9);
  EXPECT_FALSE(done1->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(test::Near(block1->transform().localPosition(), {1, 0.5f, -2}));
  EXPECT_TRUE(test::Near(localEuler(block1), {0, 90, 0}, 0.01f));
  EXPECT_TRUE(done1->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(block2->tag, "Connect");
  EXPECT_TRUE(block2->transform().getChild(0)->gameObject().activeSelf());
  // Longer than the four seconds a last block needs, so a completion started by mistake would
  // show.
  seconds(5);
  EXPECT_FALSE(completed());
}

TEST_F(BlockSlotTest, TheLastBlockCompletesTheLevelThreeSecondsAfterItsTurnEnds) {
  // The first slot is skipped, so what it would have armed is set by hand.
  second->setActive(true);
  block2->tag = "Connect";
  b->onTriggerEnter(volume(block2));
  seconds(1.05);
  EXPECT_TRUE(done2->activeSelf());
  seconds(2.9);  // 3.95 s after the touch
  EXPECT_FALSE(completed());
  seconds(0.1);
  EXPECT_TRUE(completed());
}

// Two partner fence slots under one fence line, and the crane's set of objects.
class FenceSlotTest : public test::DetectorFixture {
 protected:
  void SetUp() override {
    DetectorFixture::SetUp();
    line = make("FenceLine");
    line->transform().setPosition({0, 0, 8});
    crane = make("Crane");
    craneCam = make("CraneCam");
    controls = make("Controls");
    closing = make("Closing");
    closing->setActive(false);
    popup = make("Instruction");
    make("Text", popup)->addComponent<Text>();
    popup->setActive(false);
    // Two passes, because each detector needs the other slot's object, which exists only once both
    // are made.
    for (int i = 0; i < 2; ++i) {
      GameObject* s = slot("Slot" + std::to_string(i), line);
      slots[i] = s->addComponent<FenceDetector>();
      panels[i] = hanging(body("Panel" + std::to_string(i), "Untagged"));
      for (int p = 0; p < 3; ++p) make("Part" + std::to_string(p), panels[i])->setActive(false);
      panels[i]->transform().setPosition({float(i) * 3.f, 4, 0});
    }
    for (int i = 0; i < 2; ++i) {
      FenceDetector* f = slots[i];
      // 1 - i gives the partner: 1 for slot 0, 0 for slot 1.
      f->otherDetector = &slots[1 - i]->gameObject();
      f->LAstCutScene = closing;
      f->Crane = crane;
      f->CraneCam = craneCam;
      f->Controls = controls;
      f->RuntimeInst = popup;
    }
    frames(1);
  }
  // Fills slot `first`, then its partner, and follows the closing scene through to the completed
  // level. It uses up both panels, so it can run once per test.
  void fillAndFinish(int first);
  bool part(int panel, int p) const {
    return panels[panel]
        ->transform()
        .getChild(static_cast<std::size_t>(p))
        ->gameObject()
        .activeSelf();
  }
  GameObject *line, *crane, *craneCam, *controls, *closing, *popup;
  FenceDetector* slots[2];
  GameObject* panels[2];
};

TEST_F(FenceSlotTest, APanelSnapsToItsSlotAndShowsItsPartsOneByOne) {
  slots[0]->onTriggerEnter(volume(panels[0]));
  EXPECT_FALSE(slots[0]->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(slots[0]->getComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(panels[0]->tag, "Untagged");
  EXPECT_EQ(panels[0]->transform().parent(), &line->transform());
  // The panel lands after 1 s with its first part; the others follow at 1.5 s and 2 s. The partner
  // becomes last with the third part, not when the panel arrives.
  seconds(1.05);
  EXPECT_TRUE(test::Near(panels[0]->transform().localPosition(), {0, 0, 0}));
  EXPECT_TRUE(part(0, 0));
  EXPECT_FALSE(part(0, 1));
  seconds(0.5);
  EXPECT_TRUE(part(0, 1));
  EXPECT_FALSE(part(0, 2));
  EXPECT_FALSE(slots[1]->islast);
  seconds(0.5);
  EXPECT_TRUE(part(0, 2));
  EXPECT_TRUE(slots[1]->islast);  // the partner is now the last
  // The closing run takes 23 s in all, so 30 s would reveal one started by the first panel.
  seconds(30);
  EXPECT_FALSE(closing->activeSelf());
  EXPECT_FALSE(completed());
}

// The slot filled second, 2.5 s after the first, finishes the job.
void FenceSlotTest::fillAndFinish(int first) {
  const int second = 1 - first;
  slots[first]->onTriggerEnter(volume(panels[first]));
  // Past the 2 s the first panel needs to show its parts and mark the partner as last.
  seconds(2.5);
  slots[second]->onTriggerEnter(volume(panels[second]));
  seconds(4.95);
  EXPECT_TRUE(crane->activeSelf());
  EXPECT_FALSE(closing->activeSelf());
  seconds(0.1);  // 5 s after the panel arrived: tween, reveal, wait
  EXPECT_FALSE(crane->activeSelf());
  EXPECT_FALSE(craneCam->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_TRUE(closing->activeSelf());
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(popup->transform().getChild(0)->gameObject().getComponent<Text>()->text,
            "Well done!! you have complete your job");
  // The level completes 18 s after the closing scene starts: not yet at 17.9 s, done by 18.1 s.
  seconds(17.9);
  EXPECT_FALSE(completed());
  seconds(0.2);
  EXPECT_TRUE(completed());
}

TEST_F(FenceSlotTest, FilledInOrderTheSecondSlotPlaysTheClosingSceneAndCompletesTheLevel) {
  fillAndFinish(0);
}

// Same run with the slots swapped: the order of filling decides who finishes, not the slot.
TEST_F(FenceSlotTest, FilledTheOtherWayRoundTheFirstSlotFinishesInstead) {
  fillAndFinish(1);
}

}  // namespace
}  // namespace od
