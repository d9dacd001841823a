#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/ShadowFit.h"

namespace od::test {
namespace {

constexpr float kExtent = 120.f;
const glm::vec3 kSun = glm::normalize(glm::vec3(0.3f, -1.f, 0.45f));

Aabb around(glm::vec3 centre, glm::vec3 half) {
  return {centre - half, centre + half};
}

// A few casters on a 60 m ground, fed in frame by frame as the renderer does.
class ShadowFitTest : public ::testing::Test {
 public:  // the cases below change the world through it
  std::vector<Aabb> casters{around({0, 0, 0}, {30, 0.1f, 30}), around({5, 2, 5}, {1, 2, 1}),
                            around({-10, 1, 8}, {2, 1, 3})};
  ShadowFit fit{kExtent, 2048};
  glm::vec3 sun = kSun;
  glm::vec3 focus{0.f};

  bool frame() {
    fit.beginFrame();
    for (const Aabb& c : casters) fit.addCaster(c);
    return fit.fit(sun, focus);
  }
  void move(std::size_t i, glm::vec3 by) {
    const Aabb before = casters[i];
    casters[i] = {before.min + by, before.max + by};
    fit.casterMoved(before, casters[i]);
  }
  // Whether every corner of the box lands inside the map's clip space.
  bool shown(const Aabb& box) const {
    for (int k = 0; k < 8; ++k) {
      glm::vec4 p = fit.lightMatrix() * glm::vec4((k & 1) ? box.max.x : box.min.x,
                                                  (k & 2) ? box.max.y : box.min.y,
                                                  (k & 4) ? box.max.z : box.min.z, 1.f);
      p /= p.w;
      if (std::abs(p.x) > 1.f || std::abs(p.y) > 1.f || std::abs(p.z) > 1.f) return false;
    }
    return true;
  }
};

TEST_F(ShadowFitTest, MapCoversEveryCasterAndIsDrawnOnlyWhenSomethingItShowsChanged) {
  EXPECT_TRUE(frame());  // the first map
  for (const Aabb& c : casters) EXPECT_TRUE(shown(c));
  EXPECT_FALSE(frame());
  EXPECT_FALSE(frame());

  struct Case {
    const char* what;
    std::function<void(ShadowFitTest&)> change;
    bool redraw;
  };
  const Case cases[] = {
      {"nothing", [](ShadowFitTest&) {}, false},
      {"a caster moved",
       [](ShadowFitTest& t) {
         t.move(1, {0.5f, 0, 0});
       },
       true},
      {"a caster moved back",
       [](ShadowFitTest& t) {
         t.move(1, {-0.5f, 0, 0});
       },
       true},
      {"casters came or went", [](ShadowFitTest& t) { t.fit.castersChanged(); }, true},
      {"the sun turned",
       [](ShadowFitTest& t) { t.sun = glm::normalize(glm::vec3(0.4f, -1, 0.4f)); }, true},
      {"the camera moved",
       [](ShadowFitTest& t) {
         t.focus = {20, 0, 10};
       },
       false},
      {"the scene was left", [](ShadowFitTest& t) { t.fit.invalidate(); }, true},
      {"a new caster grew the scene",
       [](ShadowFitTest& t) {
         t.casters.push_back(around({40, 1, 0}, {1, 1, 1}));
         t.fit.castersChanged();
       },
       true},
  };
  for (const Case& c : cases) {
    c.change(*this);
    EXPECT_EQ(frame(), c.redraw) << c.what;
    EXPECT_FALSE(frame()) << "the frame after: " << c.what;
    for (const Aabb& caster : casters) EXPECT_TRUE(shown(caster)) << c.what;
  }
}

TEST_F(ShadowFitTest, MovedCasterRedrawsOnlyThePartUnderIt) {
  frame();
  const Aabb before = casters[1];
  move(1, {1.f, 0, 0});
  ASSERT_TRUE(frame());
  EXPECT_FALSE(fit.whole());
  const ShadowFit::Rect& r = fit.dirty();
  // Where the caster was and is, seen from the light, lies inside the part...
  for (const Aabb& box : {before, casters[1]})
    for (int k = 0; k < 8; ++k) {
      glm::vec4 clip = fit.lightMatrix() * glm::vec4((k & 1) ? box.max.x : box.min.x,
                                                     (k & 2) ? box.max.y : box.min.y,
                                                     (k & 4) ? box.max.z : box.min.z, 1.f);
      const glm::vec2 uv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
      EXPECT_TRUE(uv.x >= r.min.x && uv.x <= r.max.x && uv.y >= r.min.y && uv.y <= r.max.y);
    }
  // ...which is a small part of the map, and only casters reaching into it are drawn again.
  EXPECT_LT((r.max.x - r.min.x) * (r.max.y - r.min.y), 0.05f);
  EXPECT_TRUE(fit.dirtyVolume().intersects(casters[1]));
  EXPECT_TRUE(fit.dirtyVolume().intersects(casters[0]));  // the ground under it
  EXPECT_FALSE(fit.dirtyVolume().intersects(casters[2]));

  // Anything that moves the whole map draws all of it.
  fit.castersChanged();
  move(1, {1.f, 0, 0});
  ASSERT_TRUE(frame());
  EXPECT_TRUE(fit.whole());
  sun = glm::normalize(glm::vec3(0.2f, -1.f, 0.5f));
  move(1, {1.f, 0, 0});
  ASSERT_TRUE(frame());
  EXPECT_TRUE(fit.whole());
}

TEST_F(ShadowFitTest, WideSceneIsCoveredAroundTheFocusInSteps) {
  // A 400 m town: only kExtent of it around the focus gets the map.
  for (int i = -5; i <= 5; ++i) casters.push_back(around({i * 40.f, 3, 150}, {4, 3, 4}));
  casters.push_back(around({0, 0, 0}, {200, 0.1f, 200}));
  EXPECT_TRUE(frame());
  EXPECT_LE(fit.region().size().x, kExtent + 2 * ShadowFit::kGrid);
  EXPECT_TRUE(shown(casters[1]));  // near the focus
  EXPECT_FALSE(fit.volume().intersects(around({190, 3, 150}, {1, 1, 1})));

  focus = {5, 0, 5};  // less than a step: the map stays
  EXPECT_FALSE(frame());
  // A caster moving far outside what the map shows leaves it alone...
  move(casters.size() - 2, {0, 0, 2});  // the house at x = 200
  EXPECT_FALSE(frame());
  // ...and one moving inside it does not.
  move(1, {0, 0.5f, 0});
  EXPECT_TRUE(frame());

  focus = {100, 0, 0};  // several steps: the map follows
  EXPECT_TRUE(frame());
  EXPECT_TRUE(fit.volume().intersects(around({100, 3, 0}, {1, 1, 1})));
  EXPECT_FALSE(fit.volume().intersects(around({-100, 3, 0}, {1, 1, 1})));
}

TEST_F(ShadowFitTest, MapReachesDownToTheLowestReceiver) {
  const Aabb valley = around({0, -12, 0}, {30, 0.1f, 30});  // casts nothing, takes shadows
  fit.beginFrame();
  for (const Aabb& c : casters) fit.addCaster(c);
  fit.addReceiver(valley);
  fit.fit(sun, focus);
  EXPECT_TRUE(shown(around({0, -12, 0}, {1, 0.1f, 1})));
  EXPECT_TRUE(shown(casters[1]));
}

TEST_F(ShadowFitTest, NoCastersLeaveAnEmptyMap) {
  casters.clear();
  EXPECT_TRUE(frame());  // cleared once
  EXPECT_TRUE(fit.empty());
  EXPECT_FALSE(frame());
  casters.push_back(around({0, 1, 0}, {1, 1, 1}));
  fit.castersChanged();
  EXPECT_TRUE(frame());
  EXPECT_FALSE(fit.empty());
  EXPECT_TRUE(shown(casters[0]));
}

TEST(ShadowCasters, OnlyThinWideSlabsLyingOnTheGroundAreLeftOut) {
  struct Case {
    const char* what;
    Aabb box;
    bool slab;
  } cases[] = {
      {"the ground", {{-480, 0, -480}, {480, 0, 480}}, true},
      {"a road", {{-100, 0, -3.5f}, {100, 0.1f, 3.5f}}, true},
      {"a building's floor", {{0, 0, 0}, {20, 0.4f, 12}}, true},
      {"a rug", {{2, 0.2f, 2}, {4, 0.22f, 3.5f}}, true},
      {"a rug upstairs", {{2, 3.2f, 2}, {4, 3.22f, 3.5f}}, false},
      {"a flat roof", {{0, 6, 0}, {20, 6.3f, 12}}, false},
      {"a crate on the ground", {{0, 0, 0}, {0.4f, 0.2f, 0.4f}}, false},
      {"a kerb", {{-100, 0, 3.5f}, {100, 0.15f, 3.8f}}, false},
      {"a low wall", {{0, 0, 0}, {2, 0.6f, 2}}, false},
      {"a car", {{0, 0.3f, 0}, {1.8f, 1.5f, 4.2f}}, false},
      {"nothing", Aabb{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShadowFit::isGroundSlab(c.box), c.slab) << c.what;
}

}  // namespace
}  // namespace od::test
