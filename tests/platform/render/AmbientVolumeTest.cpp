/*
 * Checks how ambient volumes decide which points they hold, which volume lights a point, and how
 * bad settings are handled. Each test builds volumes through the fixture helper and then asks them
 * directly or through the lookups that walk the list of running volumes. That list is shared
 * state, so switching a component or its object off changes later answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/AmbientVolume.h"
#include "platform/render/RenderList.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class AmbientVolumeTest : public EngineFixture {
 protected:
  AmbientVolume* volume(const char* name, glm::vec3 position, glm::vec3 size,
                        glm::vec3 center = glm::vec3(0.f)) {
    GameObject* go = make(name);
    go->transform().setLocalPosition(position);
    auto* v = go->addComponent<AmbientVolume>();
    v->size = size;
    v->center = center;
    return v;
  }
};

TEST_F(AmbientVolumeTest, BoxTurnsScalesAndMovesWithItsObject) {
  // 4 x 2 x 1 around (0, 1, 0) locally; scaled twice along its own x, then turned a quarter
  // about y, so in the world it runs 8 m along z and 1 m along x.
  AmbientVolume* v = volume("Hall", {10, 0, 0}, {4, 2, 1}, {0, 1, 0});
  // Scale applies before the turn. Local x, 4 long, becomes 8 and the turn lays it along world z,
  // giving -4 to 4; local z, 1 long, lies along x from 9.5 to 10.5. The centre lifts y to 0 to 2.
  v->transform().setLocalScale({2, 1, 1});
  v->transform().setLocalEulerAngles({0, 90, 0});
  struct Case {
    glm::vec3 point;
    bool inside;
  } cases[] = {
      {{10, 1, 3.9f}, true},   {{10, 1, -3.9f}, true}, {{10, 1, 4.1f}, false},
      {{10, 1, -4.1f}, false}, {{10.4f, 1, 0}, true},  {{10.6f, 1, 0}, false},
      {{9.4f, 1, 0}, false},   {{10, 1.9f, 0}, true},  {{10, 2.1f, 0}, false},
      {{10, -0.1f, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(v->contains(c.point), c.inside)
        << c.point.x << ", " << c.point.y << ", " << c.point.z;
  // 4 x 2 x 1 with x doubled gives 16; the turn doesn't alter it.
  EXPECT_NEAR(v->worldVolume(), 16.f, 1e-3f);
  // Moved after a lookup: the next one sees where it is now.
  v->transform().setLocalPosition({-10, 0, 0});
  EXPECT_FALSE(v->contains({10, 1, 0}));
  EXPECT_TRUE(v->contains({-10, 1, 3.9f}));
}

TEST_F(AmbientVolumeTest, SmallestVolumeHoldingThePointLightsIt) {
  AmbientVolume* hall = volume("Hall", {0, 2, 0}, {20, 4, 20});
  AmbientVolume* office = volume("Office", {5, 2, 5}, {4, 4, 4});
  AmbientVolume* twin = volume("Twin", {5, 2, 5}, {4, 4, 4});  // as small: the first one wins
  const std::vector<AmbientVolume*>& running = RenderList::instance().ambientVolumes();
  ASSERT_EQ(running.size(), 3u);
  // The point is inside all three boxes. The hall measures 1600 cubic metres and the other two 64,
  // so size rules out the hall and list order settles the tie.
  EXPECT_EQ(AmbientVolume::at({5, 1, 5}), office);
  EXPECT_EQ(AmbientVolume::at({-5, 1, -5}), hall);
  EXPECT_EQ(AmbientVolume::at({30, 1, 0}), nullptr);
  office->setEnabled(false);
  EXPECT_EQ(AmbientVolume::at({5, 1, 5}), twin);
  twin->gameObject().setActive(false);
  EXPECT_EQ(AmbientVolume::at({5, 1, 5}), hall);
  // Volumes light their own scene only.
  Scene other("Other");
  // The search returns an index into the given list, with -1 for no match. The hall was created
  // first, so it is index 0 in its own scene.
  EXPECT_EQ(AmbientVolume::find(RenderList::instance().ambientVolumes(), other, {5, 1, 5}), -1);
  EXPECT_EQ(AmbientVolume::find(RenderList::instance().ambientVolumes(), *scene, {5, 1, 5}), 0);
}

TEST_F(AmbientVolumeTest, UnusableSettingsAreReportedAndReplaced) {
  GameObject* go = make("Cellar");
  // The object sleeps while the bad values are written, so that waking it is what checks them.
  go->setActive(false);
  auto* v = go->addComponent<AmbientVolume>();
  v->size = {-2, 3, -4};
  v->intensity = std::nanf("");
  v->color = {0.2f, 0.4f, 0.6f, 1.f};
  go->setActive(true);
  EXPECT_EQ(v->size, glm::vec3(2, 3, 4));
  EXPECT_EQ(v->intensity, 1.f);
  EXPECT_TRUE(Log::seen("AmbientVolume on /Cellar: negative size"));
  EXPECT_TRUE(Log::seen("AmbientVolume on /Cellar: intensity"));
  v->intensity = 2.f;
  // Light is the colour's rgb times the intensity, so 0.2 becomes 0.4; alpha is left out.
  EXPECT_EQ(v->light(), glm::vec3(0.4f, 0.8f, 1.2f));
}

}  // namespace
}  // namespace od::test
