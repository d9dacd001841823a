/*
 * Checks the numbers a Sky gives out: the colour toward a direction, the ambient light from above
 * and below, and the fog share at a distance. The fixture's helper builds each Sky on an inactive
 * object, applies the test's settings and then activates it, so checks made on waking see those
 * settings. The tests read the component directly without running a frame, and the last one
 * follows which sky counts as current.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Sky.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

void expectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " channel " << i;
}

class SkyTest : public EngineFixture {
 protected:
  // Fields set before the object wakes, as a scene file sets them.
  Sky* sky(const char* name, void (*setUp)(Sky&) = nullptr) {
    GameObject* go = make(name);
    // While the object is inactive the Sky does not wake, so setUp can write fields that waking
    // will check.
    go->setActive(false);
    auto* s = go->addComponent<Sky>();
    if (setUp) setUp(*s);
    go->setActive(true);
    return s;
  }
};

TEST_F(SkyTest, GradientRunsFromTheHorizonUpToTheZenith) {
  Sky* s = sky("Sky", [](Sky& k) {
    k.horizonColor = {1.f, 0.8f, 0.6f, 1.f};
    k.zenithColor = {0.f, 0.2f, 1.f, 1.f};
  });
  const glm::vec3 horizon(1.f, 0.8f, 0.6f), zenith(0.f, 0.2f, 1.f);
  // Most of the change in the lowest part of the sky: at 30 degrees up, sqrt(0.5) of the way.
  const glm::vec3 thirty = glm::mix(horizon, zenith, std::sqrt(0.5f));
  // The 30 degree direction has height 0.5 and length 1 (0.25 + 0.75). Ten times that vector must
  // give the same colour, so the length has to be divided out, and a zero vector must not end in a
  // division by zero.
  struct Case {
    glm::vec3 direction;
    glm::vec3 want;
    const char* what;
  } cases[] = {
      {{0, 0, 1}, horizon, "level"},
      {{1, -0.5f, 0}, horizon, "below the horizon"},
      {{0, 1, 0}, zenith, "straight up"},
      {{0, 0.5f, std::sqrt(0.75f)}, thirty, "30 degrees up"},
      {{0, 5.f, 5.f * std::sqrt(3.f)}, thirty, "the same, not unit length"},
      {{0, 0, 0}, horizon, "no direction"},
  };
  for (const Case& c : cases) expectNear(s->colorToward(c.direction), c.want, c.what);
}

TEST_F(SkyTest, AmbientComesFromTheSkyAboveAndTheGroundBelow) {
  Sky* s = sky("Sky", [](Sky& k) {
    k.horizonColor = {1.f, 1.f, 1.f, 1.f};
    k.zenithColor = {0.f, 0.f, 1.f, 1.f};
    k.groundColor = {0.5f, 0.4f, 0.2f, 1.f};
    k.ambientIntensity = 2.f;
  });
  // The sky's mean (0.5, 0.5, 1) keeps kSkyTint of its hue around its grey.
  const glm::vec3 mean(0.5f, 0.5f, 1.f);
  // Comes to 0.1063 + 0.3576 + 0.0722 = 0.5361.
  const float grey = 0.2126f * 0.5f + 0.7152f * 0.5f + 0.0722f * 1.f;
  expectNear(s->ambientAbove(), glm::mix(glm::vec3(grey), mean, Sky::kSkyTint) * 2.f, "above");
  EXPECT_GT(s->ambientAbove().z, s->ambientAbove().x);  // still the sky's blue
  // The ground colour is doubled by the intensity but, unlike the sky's, not pulled toward grey.
  expectNear(s->ambientBelow(), glm::vec3(1.f, 0.8f, 0.4f), "below");
  s->ambientIntensity = 0.f;
  expectNear(s->ambientAbove(), glm::vec3(0.f), "no ambient above");
  expectNear(s->ambientBelow(), glm::vec3(0.f), "no ambient below");
}

TEST_F(SkyTest, FogGrowsFromItsStartToItsEndOrTheFarPlane) {
  Sky* s = sky("Sky", [](Sky& k) {
    k.fogStart = 10.f;
    k.fogEnd = 50.f;
  });
  // With the start at 10, 30 m of 50 gives (30 - 10) / (50 - 10) = 0.5, and 20 m of 30 gives 10 /
  // 20 = 0.5.
  struct Case {
    float distance, end, want;
  } cases[] = {
      {0.f, 50.f, 0.f},
      {10.f, 50.f, 0.f},
      {30.f, 50.f, 0.5f},
      {50.f, 50.f, 1.f},
      {400.f, 50.f, 1.f},
      {20.f, 30.f, 0.5f},  // a far plane nearer than the fog's end ends it
                           // there
      {4.f, 5.f, 0.f},     // a far plane before the fog's start: clear up to it...
      {5.f, 5.f, 1.f},     // ...and all fog at it
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(s->fogAmount(c.distance, c.end), c.want)
        << c.distance << " m, the end at " << c.end;
  // Without an end argument the component's own fogEnd of 50 applies.
  EXPECT_FLOAT_EQ(s->fogAmount(30.f), 0.5f);
  s->fog = false;
  EXPECT_EQ(s->fogAmount(400.f), 0.f);
}

TEST_F(SkyTest, UnusableSettingsAreReportedAndReplaced) {
  Sky* odd = sky("Odd", [](Sky& k) {
    k.ambientIntensity = std::nanf("");
    k.fogStart = -5.f;
    k.fogEnd = -1.f;
  });
  EXPECT_EQ(odd->ambientIntensity, 0.75f);
  EXPECT_EQ(odd->fogStart, 0.f);
  EXPECT_EQ(odd->fogEnd, 100.f);
  EXPECT_TRUE(Log::seen("Sky on /Odd: ambientIntensity"));
  EXPECT_TRUE(Log::seen("Sky on /Odd: fogStart"));
  EXPECT_TRUE(Log::seen("Sky on /Odd: fogEnd"));
  // Cleared so that the messages about Odd cannot match the last check.
  Log::clearHistory();
  Sky* fine = sky("Fine", [](Sky& k) {
    k.ambientIntensity = 3.f;
    k.fogStart = 0.f;
    k.fogEnd = 0.5f;
  });
  EXPECT_EQ(fine->ambientIntensity, 3.f);
  EXPECT_EQ(fine->fogEnd, 0.5f);
  EXPECT_FALSE(Log::seen("Sky on"));
}

TEST_F(SkyTest, CurrentIsTheFirstRunningSkyOfTheActiveScene) {
  EXPECT_EQ(Sky::current(), nullptr);
  Sky* first = sky("Day");
  Sky* second = sky("Dusk");
  EXPECT_EQ(Sky::current(), first);
  // Disabling the component and deactivating its object must both take a sky out of the choice.
  first->setEnabled(false);
  EXPECT_EQ(Sky::current(), second);
  second->gameObject().setActive(false);
  EXPECT_EQ(Sky::current(), nullptr);
}

}  // namespace
}  // namespace od::test
