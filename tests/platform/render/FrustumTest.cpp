/*
 * Checks bounding boxes and the view volumes they are tested against. The box tests compare the
 * transform with a plain corner-by-corner calculation and pin down how an empty box behaves. The
 * frustum tests build planes from a perspective and an orthographic matrix and run tables of boxes
 * through them, with the expected answers worked out from the geometry. Both matrices are
 * left-handed with a depth range of -1 to 1, the convention the plane extraction is tested with.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Math.h"
#include "platform/render/Aabb.h"
#include "platform/render/Frustum.h"

namespace od::test {
namespace {

Aabb around(glm::vec3 centre, glm::vec3 half) {
  return {centre - half, centre + half};
}

// The box around the eight corners carried one by one: what transformed() must match.
Aabb cornersThrough(const Aabb& box, const glm::mat4& m) {
  // Starts empty, so the first merged corner becomes both min and max, and no stray origin point
  // widens the result.
  Aabb out;
  // The three bits of k choose max or min on x, y and z: k = 5 is binary 101 and takes max x, min
  // y, max z.
  for (int k = 0; k < 8; ++k)
    out.merge(
        glm::vec3(m * glm::vec4((k & 1) ? box.max.x : box.min.x, (k & 2) ? box.max.y : box.min.y,
                                (k & 4) ? box.max.z : box.min.z, 1.f)));
  return out;
}

TEST(AabbTest, TransformedBoxIsTheBoxAroundTheTransformedCorners) {
  // The box is off centre in z, from -3 to 4, so a transform that assumed a centre at the origin
  // would fail even with the identity matrix.
  const Aabb box{{-1.f, -2.f, -3.f}, {1.f, 2.f, 4.f}};
  const glm::mat4 cases[] = {
      glm::mat4(1.f),
      glm::translate(glm::mat4(1.f), {5.f, -1.f, 2.f}),
      glm::mat4_cast(Math::euler(0.f, 90.f, 0.f)),
      glm::mat4_cast(Math::euler(30.f, 45.f, 10.f)),
      glm::translate(glm::mat4(1.f), {1.f, 2.f, 3.f}) *
          glm::mat4_cast(Math::euler(0.f, 0.f, 32.f)) *
          glm::scale(glm::mat4(1.f), {10.f, 0.25f, 8.f}),
      glm::scale(glm::mat4(1.f), {-2.f, 1.f, 1.f}),  // mirrored
  };
  for (const glm::mat4& m : cases) {
    const Aabb got = box.transformed(m), want = cornersThrough(box, m);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(got.min[i], want.min[i], 1e-4f);
      EXPECT_NEAR(got.max[i], want.max[i], 1e-4f);
    }
  }
  // An empty box must stay empty under a translation; it has no corners to carry, and arithmetic
  // on its bounds must not turn it into a real box.
  EXPECT_TRUE(Aabb{}.transformed(cases[1]).empty());
}

TEST(AabbTest, EmptyBoxMergesToNothingAndMeetsNothing) {
  Aabb box;
  EXPECT_TRUE(box.empty());
  EXPECT_EQ(box.size(), glm::vec3(0.f));
  // Merging empty into empty must not produce a box, and merging a real box into an empty one must
  // give exactly that box.
  box.merge(Aabb{});
  EXPECT_TRUE(box.empty());
  const Aabb unit = around({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  EXPECT_FALSE(box.intersects(unit));
  box.merge(unit);
  EXPECT_EQ(box, unit);
  box.merge(glm::vec3(3.f, 0.f, 0.f));
  EXPECT_EQ(box.max.x, 3.f);
  // After the point merge the box runs from -0.5 to 3 in x. A box centred at 3.2 starts at 2.7 and
  // overlaps; one centred at 4 starts at 3.5 and misses.
  EXPECT_TRUE(box.intersects(around({3.2f, 0, 0}, {0.5f, 0.5f, 0.5f})));
  EXPECT_FALSE(box.intersects(around({4.f, 0, 0}, {0.5f, 0.5f, 0.5f})));
}

// One row of a frustum table; the text names the row when its check fails.
struct BoxCase {
  const char* what;
  Aabb box;
  bool seen;
};

// A camera at the origin looking down +z: 60 degrees tall, 16:9, 0.3 to 100 m. At 10 m ahead
// the view reaches 5.77 m up and 10.26 m to the side.
TEST(FrustumTest, CameraViewKeepsWhatItReachesAndDropsWhatLiesOutsideAnyPlane) {
  // The boxes near the edges are 1 m deep, so their far face at z = 10.5 counts. There the view
  // reaches 10.78 m sideways and 6.06 m up: a box starting at x = 11 or y = 6.5 is out, while one
  // starting at x = 10 or y = 5.5 is in.
  const Frustum view(glm::perspectiveLH_NO(glm::radians(60.f), 16.f / 9.f, 0.3f, 100.f));
  const glm::vec3 half{0.5f};
  const BoxCase cases[] = {
      {"ahead", around({0, 0, 10}, half), true},
      {"behind", around({0, 0, -10}, half), false},
      {"across the near plane", around({0, 0, 0}, {1, 1, 1}), true},
      {"beyond the far plane", around({0, 0, 150}, half), false},
      {"across the far plane", around({0, 0, 100}, {1, 1, 1}), true},
      {"just inside the right edge", around({10.5f, 0, 10}, half), true},
      {"just past the right edge", around({11.5f, 0, 10}, half), false},
      {"far left", around({-50, 0, 10}, half), false},
      {"just inside the top edge", around({0, 6.f, 10}, half), true},
      {"just past the top edge", around({0, 7.f, 10}, half), false},
      {"below", around({0, -50, 10}, half), false},
      {"a wide wall across the view", around({0, 0, 20}, {500, 1, 0.1f}), true},
      {"an empty box", Aabb{}, false},
  };
  for (const BoxCase& c : cases) EXPECT_EQ(view.intersects(c.box), c.seen) << c.what;
}

// The sun's box: looking straight down from 20 m over a 20 x 20 m square, 50 m deep.
TEST(FrustumTest, LightBoxFromAnOrthographicMatrix) {
  // Up is +z because the light looks along -y, and an up vector parallel to the view direction
  // gives no usable basis. The 50 m of depth run from y = 20 down to y = -30, which decides the
  // last two rows.
  const glm::mat4 lightMatrix = glm::orthoLH_NO(-10.f, 10.f, -10.f, 10.f, 0.f, 50.f) *
                                glm::lookAtLH(glm::vec3(0, 20, 0), glm::vec3(0), {0, 0, 1});
  const Frustum volume(lightMatrix);
  const glm::vec3 half{0.5f};
  const BoxCase cases[] = {
      {"on the ground", around({0, 0, 0}, half), true},
      {"in a corner", around({9.8f, 0, -9.8f}, half), true},
      {"beside the square", around({15, 0, 0}, half), false},
      {"above the light", around({0, 30, 0}, half), false},
      {"below the far plane", around({0, -40, 0}, half), false},
  };
  for (const BoxCase& c : cases) EXPECT_EQ(volume.intersects(c.box), c.seen) << c.what;
  // Normalised planes: a plane's value is the distance to it, 5 m to the square's side here.
  const glm::vec3 p{5.f, 0.f, 0.f};
  // The point is 5 m from the side at x = 10, 15 m from the opposite one, 10 m from the other two,
  // 20 m below the near plane and 30 m above the far plane, so the smallest value must be 5.
  float nearest = 1e9f;
  for (const glm::vec4& plane : volume.planes())
    nearest = std::min(nearest, glm::dot(glm::vec3(plane), p) + plane.w);
  EXPECT_NEAR(nearest, 5.f, 1e-4f);
}

TEST(FrustumTest, DefaultFrustumHoldsEveryNonEmptyBox) {
  const Frustum all;
  // A frustum built without a matrix rejects nothing by position; the empty box is still refused.
  EXPECT_TRUE(all.intersects(around({1e6f, -1e6f, 3}, {1, 1, 1})));
  EXPECT_FALSE(all.intersects(Aabb{}));
}

}  // namespace
}  // namespace od::test
