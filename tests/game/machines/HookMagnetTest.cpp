/*
 * Moves a hook by hand through contacts, and lets a magnet act on free boxes, in a real physics
 * scene. The hook takes a touched object as its child only if it carries the right tag, and the
 * object then travels without a Rigidbody of its own. The magnet's effect is judged by how far a
 * box has drifted.
 */
#include <gtest/gtest.h>

#include "MachineFixture.h"
#include "game/machines/Hook.h"
#include "game/machines/Magnet.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace od {
namespace {

class HookMagnetTest : public test::MachineFixture {
 protected:
  // A kinematic carrier at `at` with a box of side 0.5.
  GameObject* carrier(const char* name, glm::vec3 at) {
    GameObject* c = CreateBox(name, at, true, 0.5f);
    // A kinematic body is not moved by gravity or contacts, so it stays exactly where the test
    // puts it.
    c->getComponent<Rigidbody>()->isKinematic = true;
    return c;
  }
};

TEST_F(HookMagnetTest, TheHookKeepsWhatIsPickAbleAndOnlyThat) {
  CreateFloor();
  GameObject* hook = carrier("Hook", {0, 3, 0});
  hook->addComponent<Hook>();
  GameObject* crate = CreateBox("Crate", {0, 0.5f, 0});
  crate->tag = "PickAble";
  GameObject* post = CreateBox("Post", {3, 0.5f, 0});
  simulate(0.5);
  // Small moves with a physics step after each let the contact be noticed, where one long jump
  // could pass it by.
  for (float y = 3.f; y > 1.1f; y -= 0.05f) {  // lowered onto the crate
    hook->transform().setPosition({0, y, 0});
    steps(1);
  }
  EXPECT_TRUE(Log::seen("Collision with : Crate"));
  EXPECT_TRUE(Log::seen("Collisio with obj"));
  EXPECT_EQ(crate->transform().parent(), &hook->transform());
  frames(1);
  EXPECT_EQ(crate->getComponent<Rigidbody>(), nullptr);
  // Taken once the crate is attached: the same offset after the ride means it neither slipped nor
  // was pushed aside by the post.
  const glm::vec3 offset = crate->transform().position() - hook->transform().position();
  for (float x = 0.f; x < 3.f; x += 0.05f) {  // carried over and into the post
    hook->transform().setPosition({x, 2.f, 0});
    steps(1);
  }
  EXPECT_NEAR(glm::length(crate->transform().position() - hook->transform().position() - offset),
              0.f, 1e-3f);
  EXPECT_TRUE(Log::seen("Collision with : Post"));
  EXPECT_EQ(post->transform().parent(), nullptr);
  EXPECT_NE(post->getComponent<Rigidbody>(), nullptr);
}

TEST_F(HookMagnetTest, TheMagnetPullsInsideItsReachOnly) {
  // Without gravity the pull is the only thing that can move the boxes, so the edge box has to
  // stay still to within 1e-5.
  Physics::setGravity({0, 0, 0});
  GameObject* point = make("MagnetPoint");
  GameObject* near = CreateBox("Near", {5, 0, 0});
  // Exactly 10 from the magnet point, which is already out of reach, while the near box at 5 is
  // pulled along X.
  GameObject* edge = CreateBox("Edge", {0, 0, 10});
  for (GameObject* g : {near, edge}) {
    auto* m = g->addComponent<Magnet>();
    m->magnet = point;
  }
  simulate(0.5);
  EXPECT_LT(near->transform().position().x, 5.f - 0.01f);
  EXPECT_NEAR(near->transform().position().y, 0.f, 1e-4f);
  EXPECT_NEAR(glm::length(edge->transform().position() - glm::vec3(0, 0, 10)), 0.f, 1e-5f);
}

}  // namespace
}  // namespace od
