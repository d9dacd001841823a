/*
 * Finds the scene's directional light and replaces unusable light settings at wake-up, logging
 * each replacement.
 */
#include "platform/Light.h"

#include <cmath>

#include "platform/Env.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace od {

Light* Light::sun() {
  Scene* scene = Env::scenes().activeScene();
  if (!scene) return nullptr;
  // The first match in the scene's order wins, even if there are several.
  for (Light* light : scene->FindObjectsOfType<Light>())
    if (light->type == kDirectional) return light;
  return nullptr;
}

void Light::Awake() {
  if (type != kDirectional && type != kPoint && type != kSpot) {
    Log::Write("Light on " + gameObject().path() + ": unknown type \"" + type +
               "\" (directional, point, spot); using directional");
    type = kDirectional;
  }
  // The finite test catches NaN, which would pass both range comparisons; 0 and 8 are accepted.
  if (!std::isfinite(intensity) || intensity < 0.f || intensity > 8.f) {
    Log::Write("Light on " + gameObject().path() + ": intensity " + std::to_string(intensity) +
               " is outside 0..8; using 1");
    intensity = 1.f;
  }
}

}  // namespace od
