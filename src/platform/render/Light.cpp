/*
 * Lists running lights in RenderList and finds the sun among them. awake() replaces values that
 * cannot be used, so a light with an unknown type becomes directional and can then be picked by
 * sun().
 */
#include "platform/render/Light.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace od {

Light* Light::sun() {
  Scene* scene = Env::scenes().activeScene();
  if (!scene) return nullptr;
  for (Light* light : RenderList::instance().lights())
    if (light->gameObject().scene() == scene && light->type == kDirectional) return light;
  return nullptr;
}

Light::~Light() {
  RenderList::instance().remove(*this);
}

void Light::onEnable() {
  RenderList::instance().add(*this);
}

void Light::onDisable() {
  RenderList::instance().remove(*this);
}

void Light::awake() {
  // The match is exact, so "Directional" with a capital is unknown too.
  if (type != kDirectional && type != kPoint && type != kSpot) {
    Log::write("Light on " + gameObject().path() + ": unknown type \"" + type +
               "\" (directional, point, spot); using directional");
    type = kDirectional;
  }
  // NaN would slip past both range comparisons, hence the isfinite test.
  if (!std::isfinite(intensity) || intensity < 0.f || intensity > 8.f) {
    Log::write("Light on " + gameObject().path() + ": intensity " + std::to_string(intensity) +
               " is outside 0..8; using 1");
    intensity = 1.f;
  }
}

}  // namespace od
