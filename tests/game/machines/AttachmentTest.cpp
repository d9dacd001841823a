#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "game/machines/AttachOnContact.h"
#include "game/machines/Connectable.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rope.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"

namespace od {
namespace {

// A crane's rope from a start that the test moves, a hook at its end and, under the hook, the
// carrying point: a trigger box with AttachOnContact. A 300 kg block waits on the floor at the
// origin; a drop zone (a tall trigger) stands at x = 6.
class AttachOnContactTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    CreateFloor();
    top = make("Crane");
    top->transform().setPosition({0, 6, 0});
    hook = make("Hook");
    hook->addComponent<SphereCollider>()->radius = 0.25f;
    hook->addComponent<Rigidbody>()->mass = 40.f;
    rope = top->addComponent<Rope>();
    rope->linkCount = 6;
    rope->endBody = hook->getComponent<Rigidbody>();
    rope->endAnchor = {0, 0.25f, 0};
    rope->rebuild();
    rope->links().back()->isKinematic = true;
    grab = make("Grab", hook);
    grab->transform().setLocalPosition({0, -0.6f, 0});
    auto* volume = grab->addComponent<BoxCollider>();
    volume->size = {0.8f, 0.4f, 0.8f};
    volume->isTrigger = true;
    a = grab->addComponent<AttachOnContact>();
    a->ropend = hook;
    a->tagToAttach = "PickAble";
    a->newtag = "Carried";
    a->droptag = "DropZone";

    loads = make("Loads");
    block = CreateBox("Block", {0, 0.5f, 0});
    block->transform().setParent(&loads->transform());
    block->tag = "PickAble";
    block->getComponent<Rigidbody>()->mass = 300.f;
    zone = CreateTrigger("Zone", {6, 1.5f, 0}, {2, 3, 2});
    zone->tag = "DropZone";
    zone->transform().setParent(&loads->transform());
    simulate(1.0);
  }
  // Moves the rope's start to `to` at 1.5 m/s, a step at a time.
  void craneTo(glm::vec3 to) {
    glm::vec3 at = top->transform().position();
    while (glm::length(to - at) > 1e-4f) {
      at = Math::moveTowards(at, to, 1.5f * 0.02f);
      top->transform().setPosition(at);
      steps(1);
    }
  }

  GameObject *top, *hook, *grab, *loads, *block, *zone;
  Rope* rope;
  AttachOnContact* a;
};

TEST_F(AttachOnContactTest, TakesTheLoadUpAtTheRopesEndAndSetsItDownInTheDropZone) {
  EXPECT_FALSE(AttachOnContact::Picked);
  EXPECT_FLOAT_EQ(a->ropeEndMass(), 40.f);
  a->addnew_rigidboy = true;  // the point has no body of its own: the load gets one all the same
  craneTo({0, 4.6f, 0});      // the carrying point comes down onto the block
  ASSERT_TRUE(AttachOnContact::Picked);
  EXPECT_EQ(a->picked.get(), block);
  EXPECT_EQ(block->tag, "Carried");
  EXPECT_EQ(block->transform().parent(), &grab->transform());
  EXPECT_FLOAT_EQ(a->mass, 300.f);
  EXPECT_FLOAT_EQ(hook->getComponent<Rigidbody>()->mass, 300.f);
  seconds(0.3);  // slid onto the point
  EXPECT_LT(glm::length(block->transform().localPosition()), 1e-3f);
  EXPECT_EQ(block->getComponent<Rigidbody>(), nullptr);

  craneTo({0, 8, 0});  // lifted, carried over, lowered into the zone
  EXPECT_GT(block->transform().position().y, 3.5f);
  craneTo({6, 8, 0});
  EXPECT_TRUE(AttachOnContact::Picked);
  craneTo({6, 6.9f, 0});  // just into the zone, and no further
  ASSERT_FALSE(AttachOnContact::Picked);
  const float droppedAt = block->transform().position().y;
  EXPECT_FALSE(zone->activeSelf());  // a zone is used once
  EXPECT_EQ(block->transform().parent(), &loads->transform());
  EXPECT_EQ(block->tag, "Carried");
  EXPECT_FLOAT_EQ(hook->getComponent<Rigidbody>()->mass, 40.f);
  seconds(0.3);
  EXPECT_EQ(block->tag, "PickAble");  // a quarter second later it can be taken again
  EXPECT_LT(block->transform().position().y, droppedAt - 0.1f);  // falling while it slid
  EXPECT_NEAR(block->transform().position().x, 6.f, 1e-3f);      // onto the zone's spot
  EXPECT_NEAR(block->transform().position().z, 0.f, 1e-3f);
  craneTo({6, 9, 0});
  EXPECT_FALSE(AttachOnContact::Picked);
  simulate(2.0);  // slid onto the spot, then simulated again: it falls onto the floor
  auto* rb = block->getComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass, 300.f);  // its own mass, kept while it was carried
  EXPECT_FALSE(rb->isKinematic);
  // It came down on the spot, turned as it hung, and settled inside the zone's footprint.
  EXPECT_NEAR(block->transform().position().x, 6.f, 0.7f);
  EXPECT_NEAR(block->transform().position().z, 0.f, 0.7f);
  EXPECT_NEAR(block->transform().position().y, 0.5f, 0.2f);
  EXPECT_EQ(a->lastobject.get(), block);
}

TEST_F(AttachOnContactTest, OneLoadInTheWholeGameAtATime) {
  AttachOnContact::Picked = true;  // something else carries
  craneTo({0, 4.6f, 0});
  EXPECT_EQ(a->picked.get(), nullptr);
  EXPECT_EQ(block->tag, "PickAble");
  // The flag outlives the scene.
  engine->scenes().setActiveScene(std::make_unique<Scene>("Other"));
  frames(1);
  EXPECT_TRUE(AttachOnContact::Picked);
  AttachOnContact::Picked = false;
}

class AttachOnContactRules : public test::MachineFixture {
 protected:
  // A kinematic carrying point with a trigger, moved by hand.
  AttachOnContact* point(const char* name, glm::vec3 at, bool body) {
    GameObject* p = make(name);
    p->transform().setPosition(at);
    auto* box = p->addComponent<BoxCollider>();
    box->isTrigger = true;
    if (body) p->addComponent<Rigidbody>()->isKinematic = true;
    auto* c = p->addComponent<AttachOnContact>();
    c->tagToAttach = "PickAble";
    c->newtag = "Carried";
    c->droptag = "DropZone";
    return c;
  }
  void moveTo(AttachOnContact* c, glm::vec3 at) {
    c->transform().setPosition(at);
    steps(2);
  }
};

TEST_F(AttachOnContactRules, ALoadWithoutABodyKeepsTheMassAndTheOptionsDecideItsBodyAndTag) {
  auto* c = point("Point", {0, 5, 0}, true);
  c->oldtag = false;
  c->disbale_colliders = true;
  GameObject* drop = make("Button");
  drop->addComponent<Button>()->onClick.addListener([] { FAIL() << "the drop button acts"; });
  drop->setActive(false);
  c->btnDrop = drop;
  GameObject* crate = CreateBox("Crate", {0, 0, 0}, false);
  crate->tag = "PickAble";
  GameObject* zone = CreateTrigger("Zone", {5, 0, 0}, {1, 1, 1});
  zone->tag = "DropZone";
  steps(2);
  moveTo(c, {0, 0.2f, 0});
  ASSERT_EQ(c->picked.get(), crate);
  EXPECT_FLOAT_EQ(c->mass, 100.f);
  EXPECT_TRUE(crate->getComponent<BoxCollider>()->isTrigger);
  EXPECT_TRUE(drop->activeSelf());
  drop->getComponent<Button>()->click();  // its listeners were taken away at the start

  moveTo(c, {5, 0.2f, 0});
  EXPECT_EQ(c->picked.get(), nullptr);
  EXPECT_FALSE(drop->activeSelf());
  EXPECT_FALSE(crate->getComponent<BoxCollider>()->isTrigger);
  auto* rb = crate->getComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass, 100.f);
  EXPECT_EQ(rb->interpolation, 1);
  seconds(0.3);
  EXPECT_EQ(crate->tag, "Untagged");
}

TEST_F(AttachOnContactRules, WhetherADroppedLoadGetsABodyAndTheRopeEndsMassComeBack) {
  GameObject* end = CreateBox("RopeEnd", {0, 20, 0}, true, 0.3f);
  end->getComponent<Rigidbody>()->mass = 25.f;
  end->getComponent<Rigidbody>()->isKinematic = true;
  auto* c = point("Point", {0, 5, 0}, true);
  c->ropend = end;
  c->add_rigidbody = false;
  GameObject* crate = CreateBox("Crate", {0, 0, 0}, true);
  crate->getComponent<Rigidbody>()->mass = 70.f;
  crate->getComponent<Rigidbody>()->useGravity = false;
  crate->tag = "PickAble";
  GameObject* zone = CreateTrigger("Zone", {5, 0, 0}, {1, 1, 1});
  zone->tag = "DropZone";
  steps(2);
  moveTo(c, {0, 0.2f, 0});
  ASSERT_EQ(c->picked.get(), crate);
  EXPECT_FALSE(crate->getComponent<BoxCollider>()->isTrigger);  // solid while carried
  EXPECT_FLOAT_EQ(end->getComponent<Rigidbody>()->mass, 70.f);
  moveTo(c, {5, 0.2f, 0});
  EXPECT_EQ(c->picked.get(), nullptr);
  EXPECT_FLOAT_EQ(end->getComponent<Rigidbody>()->mass, 25.f);
  frames(1);
  EXPECT_EQ(crate->getComponent<Rigidbody>(), nullptr);  // the point has one, but not asked

  // Without a body of its own the crate is found again only by a point that moves; with
  // addnew_rigidboy it gets one at the drop whatever the point has.
  crate->transform().setParent(nullptr);
  crate->addComponent<Rigidbody>()->useGravity = false;
  zone->setActive(true);
  c->addnew_rigidboy = true;
  moveTo(c, {0, 5, 0});
  seconds(0.3);
  crate->transform().setPosition({0, 0, 0});
  moveTo(c, {0, 0.2f, 0});
  ASSERT_EQ(c->picked.get(), crate);
  EXPECT_FLOAT_EQ(c->mass, 1.f);
  moveTo(c, {5, 0.2f, 0});
  EXPECT_EQ(c->picked.get(), nullptr);
  frames(1);
  ASSERT_NE(crate->getComponent<Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(crate->getComponent<Rigidbody>()->mass, 1.f);
  EXPECT_FLOAT_EQ(end->getComponent<Rigidbody>()->mass, 25.f);
}

class ConnectableTest : public test::MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    CreateFloor();
    hook = CreateBox("Hook", {0, 3, 0}, true, 0.5f);
    hook->getComponent<Rigidbody>()->isKinematic = true;
    c = hook->addComponent<Connectable>();
    c->connectedTag = "Connect";
    block = CreateBox("Block", {0, 0.5f, 0});
    block->tag = "Connect";
    block->addComponent<FixedJoint>();  // held to the world until coupled
    simulate(0.5);
  }
  void hookTo(glm::vec3 to) {
    glm::vec3 at = hook->transform().position();
    while (glm::length(to - at) > 1e-4f) {
      at = Math::moveTowards(at, to, 0.03f);
      hook->transform().setPosition(at);
      steps(1);
    }
  }
  GameObject *hook, *block;
  Connectable* c;
};

TEST_F(ConnectableTest, CouplesOnContactAndTheButtonLetsGo) {
  hookTo({0, 1.2f, 0});
  ASSERT_TRUE(c->connected());
  EXPECT_EQ(c->currentConnected.get(), block);
  EXPECT_EQ(block->getComponent<FixedJoint>()->connectedBody.get(),
            hook->getComponent<Rigidbody>());
  hookTo({2, 3, 0});  // the block hangs on and goes along
  simulate(0.3);
  EXPECT_NEAR(block->transform().position().x, 2.f, 0.1f);
  EXPECT_GT(block->transform().position().y, 1.8f);

  c->Detach();
  frames(1);
  EXPECT_FALSE(c->connected());
  EXPECT_EQ(block->tag, "Untagged");
  simulate(1.5);
  EXPECT_NEAR(block->transform().position().y, 0.5f, 0.05f);  // let go: it fell
  EXPECT_EQ(block->getComponent<FixedJoint>(), nullptr);
  hookTo({2, 1.2f, 0});  // untagged: it does not couple again
  EXPECT_FALSE(c->connected());
}

TEST_F(ConnectableTest, AReleaseAskedForEarlyLetsTheNextCoupledBodyGoAtOnce) {
  c->Detach();
  frames(3);
  EXPECT_TRUE(c->releaseAsked());
  hookTo({0, 1.2f, 0});
  frames(1);
  EXPECT_FALSE(c->connected());
  EXPECT_FALSE(c->releaseAsked());
  EXPECT_EQ(block->tag, "Untagged");
}

}  // namespace
}  // namespace od
