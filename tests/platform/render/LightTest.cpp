/*
 * Checks which light counts as the sun and how unusable light settings are replaced. Lights
 * register when they start running, so the sun lookup follows enabling, disabling and object
 * activity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Light.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class LightTest : public EngineFixture {
 protected:
  Light* light(const char* name, const char* type, float intensity = 1.f) {
    GameObject* go = make(name);
    // Type and intensity are set while the object sleeps, so waking it validates these values and
    // not the defaults.
    go->setActive(false);
    auto* l = go->addComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    go->setActive(true);
    return l;
  }
};

TEST_F(LightTest, SunIsTheFirstRunningDirectionalLight) {
  EXPECT_EQ(Light::sun(), nullptr);
  light("Lamp", Light::kPoint);
  Light* first = light("Sun", Light::kDirectional);
  Light* second = light("Moon", Light::kDirectional);
  EXPECT_EQ(Light::sun(), first);
  // Disabling the component and deactivating its object must both take a light out of the lookup;
  // the point light never qualifies.
  first->setEnabled(false);
  EXPECT_EQ(Light::sun(), second);
  second->gameObject().setActive(false);
  EXPECT_EQ(Light::sun(), nullptr);
}

TEST_F(LightTest, UnusableSettingsAreReportedAndReplaced) {
  Light* l = light("Odd", "area", std::nanf(""));
  // An unknown type falls back to directional and a NaN intensity to 1, each with its own log
  // entry.
  EXPECT_EQ(l->type, Light::kDirectional);
  EXPECT_EQ(l->intensity, 1.f);
  EXPECT_TRUE(Log::seen("Light on /Odd: unknown type \"area\""));
  EXPECT_TRUE(Log::seen("Light on /Odd: intensity"));
  Light* fine = light("Fine", Light::kSpot, 2.5f);
  EXPECT_EQ(fine->type, Light::kSpot);
  EXPECT_EQ(fine->intensity, 2.5f);
}

}  // namespace
}  // namespace od::test
