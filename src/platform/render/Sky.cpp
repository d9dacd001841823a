/*
 * Works out the sky's colour, ambient light and fog from the component's fields at each call, and
 * finds the sky that counts for the active scene. Skies join RenderList on enable and leave it on
 * disable or destruction, and current() searches that list. awake replaces an unusable intensity
 * or fog distance.
 */
#include "platform/render/Sky.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace od {

Sky* Sky::current() {
  Scene* scene = Env::scenes().activeScene();
  if (!scene) return nullptr;
  for (Sky* sky : RenderList::instance().skies())
    if (sky->gameObject().scene() == scene) return sky;
  return nullptr;
}

Sky::~Sky() {
  RenderList::instance().remove(*this);
}

void Sky::onEnable() {
  RenderList::instance().add(*this);
}

void Sky::onDisable() {
  RenderList::instance().remove(*this);
}

glm::vec3 Sky::colorToward(const glm::vec3& direction) const {
  const float length = glm::length(direction);
  // A zero direction counts as the horizon. With up at 0.25 the square root below gives 0.5,
  // already halfway to the zenith colour.
  const float up = length > 0.f ? std::clamp(direction.y / length, 0.f, 1.f) : 0.f;
  // The window's sky shader draws the same curve.
  return glm::mix(glm::vec3(horizonColor), glm::vec3(zenithColor), std::sqrt(up));
}

glm::vec3 Sky::ambientAbove() const {
  const glm::vec3 sky = glm::mix(glm::vec3(horizonColor), glm::vec3(zenithColor), 0.5f);
  // The weights add up to 1, so mixing towards this grey takes away hue but keeps the brightness.
  const float grey = glm::dot(sky, glm::vec3(0.2126f, 0.7152f, 0.0722f));
  return glm::mix(glm::vec3(grey), sky, kSkyTint) * ambientIntensity;
}

glm::vec3 Sky::ambientBelow() const {
  return glm::vec3(groundColor) * ambientIntensity;
}

float Sky::fogAmount(float distance, float end) const {
  if (!fog) return 0.f;
  // With no span between the two distances the division below would fail, so the fog becomes a
  // hard step at `end`.
  if (end <= fogStart) return distance >= end ? 1.f : 0.f;
  return std::clamp((distance - fogStart) / (end - fogStart), 0.f, 1.f);
}

void Sky::awake() {
  auto report = [this](const std::string& what) {
    Log::write("Sky on " + gameObject().path() + ": " + what);
  };
  if (!std::isfinite(ambientIntensity) || ambientIntensity < 0.f || ambientIntensity > 4.f) {
    report("ambientIntensity " + std::to_string(ambientIntensity) + " is outside 0..4; using 0.75");
    ambientIntensity = 0.75f;
  }
  if (!std::isfinite(fogStart) || fogStart < 0.f) {
    report("fogStart must be 0 or more; using 0");
    fogStart = 0.f;
  }
  // Checked after fogStart, because both the test and the replacement use its repaired value.
  if (!std::isfinite(fogEnd) || fogEnd <= fogStart) {
    report("fogEnd must lie beyond fogStart; using fogStart + 100");
    fogEnd = fogStart + 100.f;
  }
}

}  // namespace od
