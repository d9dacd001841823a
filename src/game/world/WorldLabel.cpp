/*
 * Projects a world point onto the canvas by hand: into camera space, to coordinates running from
 * -1 to 1 across the view, to pixels inside the camera's viewport, then to canvas units. A step
 * that cannot give a usable position hides the panel and returns, leaving the label where it last
 * stood.
 */
#include "game/world/WorldLabel.h"

#include <cmath>

#include "platform/core/Env.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace od {

void WorldLabel::show(bool on) {
  visible = on;
  if (panel && panel->activeSelf() != on) panel->setActive(on);
}

void WorldLabel::lateUpdate() {
  Camera* cam = camera ? camera.get() : Camera::main();
  if (cam && !cam->isActiveAndEnabled()) cam = nullptr;
  auto* rect = getComponent<RectTransform>();
  auto* canvas = gameObject().getComponentInParent<Canvas>();
  if (!anchor || !cam || !rect || !canvas) return show(false);
  const Transform& view = cam->transform();
  const glm::vec3 point = anchor->transform().position() + offset;
  // Camera space: +z ahead, +x right, +y up.
  const glm::vec3 local = glm::inverse(view.rotation()) * (point - view.position());
  // Rejecting points at or behind the near plane also keeps the divisions by local.z below
  // meaningful.
  if (local.z <= cam->nearClipPlane || glm::length(local) > range) return show(false);
  UISystem& ui = Env::ui();
  const glm::vec4 vp = cam->viewport;
  const float width = vp.z * float(ui.screenWidth());
  const float height = vp.w * float(ui.screenHeight());
  if (width <= 0.f || height <= 0.f) return show(false);
  const float tanHalf = std::tan(cam->fieldOfView * 0.5f * Math::Deg2Rad);
  const float ndcX = local.x / (local.z * tanHalf * (width / height));
  // With a 60 degree field of view tanHalf is about 0.577, so a point 10 ahead and 5.77 up gives
  // 1, the top edge.
  const float ndcY = local.y / (local.z * tanHalf);
  // The margin beyond 1 keeps a label up while its point is slightly outside the view.
  if (std::abs(ndcX) > 1.2f || std::abs(ndcY) > 1.2f) return show(false);
  const glm::vec2 pixel{vp.x * float(ui.screenWidth()) + (ndcX + 1.f) * 0.5f * width,
                        vp.y * float(ui.screenHeight()) + (ndcY + 1.f) * 0.5f * height};
  const float scale = ui.scaleOf(*canvas);
  rect->anchorMin = rect->anchorMax = {0.f, 0.f};
  // Pixels become canvas units: pixel 960 at scale 2 is position 480.
  rect->anchoredPosition = pixel / (scale > 0.f ? scale : 1.f);
  show(true);
}

}  // namespace od
