/*
 * Checks the shared list from which drawing finds its renderers, cameras, lights and particle
 * systems. Components join when they start running and leave when disabled, deactivated, destroyed
 * or left behind by a scene change. Renderers sit in numbered slots that are reused, so a
 * generation number tells one occupant from the next, and a version number shows that the list
 * changed. Cameras are kept in creation order instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class RenderListTest : public EngineFixture {
 protected:
  // The list is one instance for the whole process, so what a test sees also depends on earlier
  // components having left it.
  const RenderList& list = RenderList::instance();

  MeshRenderer* renderer(const char* name) {
    auto* r = make(name)->addComponent<MeshRenderer>();
    r->mesh = "box";
    return r;
  }
  // True when the renderer's own slot number points back at it and no other slot holds it too. The
  // sign check comes first, since -1 cast to an unsigned index would read far outside the array.
  bool listed(const Renderer* r) const {
    const auto& slots = list.slots();
    return r->renderSlot() >= 0 && slots[static_cast<std::size_t>(r->renderSlot())].renderer == r &&
           std::count_if(slots.begin(), slots.end(),
                         [r](const RenderList::Slot& s) { return s.renderer == r; }) == 1;
  }
  // Needs a listed renderer; a slot number of -1 would index out of range.
  std::uint64_t generation(const Renderer* r) const {
    return list.slots()[static_cast<std::size_t>(r->renderSlot())].generation;
  }
};

TEST_F(RenderListTest, RunningRenderersHoldASlotWhileTheyRun) {
  MeshRenderer* a = renderer("A");
  MeshRenderer* b = renderer("B");
  EXPECT_TRUE(listed(a));
  EXPECT_TRUE(listed(b));
  const std::uint64_t version = list.version();

  a->setEnabled(false);
  // Leaving frees the slot without shifting the others, so the number B holds stays valid.
  EXPECT_EQ(a->renderSlot(), -1);
  EXPECT_NE(list.version(), version);
  EXPECT_TRUE(listed(b));

  // A slot handed on is recognisably another renderer's.
  const int freed = [&] {
    // A free slot stays in the array with a null renderer.
    for (std::size_t i = 0; i < list.slots().size(); ++i)
      if (!list.slots()[i].renderer) return static_cast<int>(i);
    return -1;
  }();
  ASSERT_GE(freed, 0);
  const std::uint64_t before = list.slots()[static_cast<std::size_t>(freed)].generation;
  MeshRenderer* c = renderer("C");
  EXPECT_EQ(c->renderSlot(), freed);
  // The index is the same as before, so the generation is the one sign that data kept for this
  // slot belongs to someone else.
  EXPECT_NE(generation(c), before);

  b->gameObject().setActive(false);
  EXPECT_FALSE(listed(b));
  b->gameObject().setActive(true);
  EXPECT_TRUE(listed(b));

  GameObject::destroy(&c->gameObject());
  // The frame lets the destruction take effect. After it c is only compared as an address and must
  // not be dereferenced.
  frames(1);
  for (const RenderList::Slot& s : list.slots()) EXPECT_NE(s.renderer, c);
}

TEST_F(RenderListTest, SleepingComponentsAreNotListedAndALeftSceneLeavesNothing) {
  GameObject* sleeping = make("Sleeping");
  // Components added to a sleeping object have not started running, so they get no slot and no
  // place in the lists.
  sleeping->setActive(false);
  auto* r = sleeping->addComponent<MeshRenderer>();
  auto* cam = sleeping->addComponent<Camera>();
  EXPECT_EQ(r->renderSlot(), -1);
  EXPECT_TRUE(std::find(list.cameras().begin(), list.cameras().end(), cam) == list.cameras().end());

  renderer("Crate");
  make("Cam")->addComponent<Camera>();
  make("Sun")->addComponent<Light>();
  make("Dust")->addComponent<ParticleSystem>();
  EXPECT_EQ(list.cameras().size(), 1u);
  EXPECT_EQ(list.lights().size(), 1u);
  EXPECT_EQ(list.particleSystems().size(), 1u);

  // Replacing the active scene tears down the old one, and its components must take themselves off
  // the shared list or it would keep dangling pointers.
  engine->scenes().setActiveScene(std::make_unique<Scene>("Next"));
  for (const RenderList::Slot& s : list.slots()) EXPECT_EQ(s.renderer, nullptr);
  EXPECT_TRUE(list.cameras().empty());
  EXPECT_TRUE(list.lights().empty());
  EXPECT_TRUE(list.particleSystems().empty());
}

TEST_F(RenderListTest, CamerasKeepCreationOrderWhenEnabledAgain) {
  auto* first = make("First")->addComponent<Camera>();
  auto* second = make("Second")->addComponent<Camera>();
  // Leaving and joining again must not move the first camera to the end, or toggling it would
  // change the order of drawing.
  first->setEnabled(false);
  EXPECT_EQ(list.cameras(), (std::vector<Camera*>{second}));
  first->setEnabled(true);
  EXPECT_EQ(list.cameras(), (std::vector<Camera*>{first, second}));
}

}  // namespace
}  // namespace od::test
