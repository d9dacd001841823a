/*
 * Keeps running cameras listed in RenderList and picks the main one from that list. awake()
 * repairs projection values that cannot be used, the near plane before the far one, since the far
 * check reads the near value.
 */
#include "platform/render/Camera.h"

#include <string>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace od {

Camera* Camera::main() {
  Scene* scene = Env::scenes().activeScene();
  if (!scene) return nullptr;
  // Only running components are listed: enabled and on an active object.
  for (Camera* camera : RenderList::instance().cameras())
    if (camera->gameObject().scene() == scene && camera->compareTag("MainCamera")) return camera;
  return nullptr;
}

Camera::~Camera() {
  RenderList::instance().remove(*this);
}

void Camera::onEnable() {
  RenderList::instance().add(*this);
}

void Camera::onDisable() {
  RenderList::instance().remove(*this);
}

void Camera::awake() {
  auto report = [this](const std::string& what) {
    Log::write("Camera on " + gameObject().path() + ": " + what);
  };
  // The negated tests also catch NaN, which fails every ordered comparison.
  if (!(fieldOfView > 0.f && fieldOfView < 180.f)) {
    report("fieldOfView " + std::to_string(fieldOfView) + " is outside 0..180; using 60");
    fieldOfView = 60.f;
  }
  if (!(nearClipPlane > 0.f)) {
    report("nearClipPlane must be above 0; using 0.3");
    nearClipPlane = 0.3f;
  }
  // With near 0 and far 0.2, near has become 0.3 by now, so far turns into 1000.3.
  if (!(farClipPlane > nearClipPlane)) {
    report("farClipPlane must be beyond nearClipPlane; using nearClipPlane + 1000");
    farClipPlane = nearClipPlane + 1000.f;
  }
}

}  // namespace od
