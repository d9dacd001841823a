#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace od {

bool ShadowFit::fit(const glm::vec3& lightDirection, const glm::vec3& focus) {
  Aabb region = casters_;
  const glm::vec3 size = region.size();
  if (std::max(size.x, size.z) > maxExtent_) {
    // Too wide for one map at a useful resolution: cover what lies around the focus.
    const float step = maxExtent_ * 0.25f;
    const glm::vec3 f = glm::round(focus / step) * step;
    const float half = maxExtent_ * 0.5f;
    region.min.x = std::max(region.min.x, f.x - half);
    region.max.x = std::min(region.max.x, f.x + half);
    region.min.z = std::max(region.min.z, f.z - half);
    region.max.z = std::min(region.max.z, f.z + half);
  }
  if (!region.empty()) {
    // Down to the lowest receiver, so a shadow falling far below its caster is still in range.
    region.min.y = std::min(region.min.y, lowest_);
    region.min = glm::floor(region.min / kGrid) * kGrid;
    region.max = glm::ceil(region.max / kGrid) * kGrid;
  }

  glm::mat4 lightMatrix(1.f);
  float depthSpan = 1.f;
  if (!region.empty()) {
    const glm::vec3 dir = glm::normalize(lightDirection);
    const glm::vec3 centre = region.center();
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(centre - dir, centre, up);
    Aabb inLight;
    for (int k = 0; k < 8; ++k)
      inLight.merge(glm::vec3(view * glm::vec4((k & 1) ? region.max.x : region.min.x,
                                               (k & 2) ? region.max.y : region.min.y,
                                               (k & 4) ? region.max.z : region.min.z, 1.f)));
    // A metre of room at either end, so nothing sits exactly on the near or far plane.
    const float zNear = inLight.min.z - 1.f, zFar = inLight.max.z + 1.f;
    lightMatrix =
        glm::orthoLH_NO(inLight.min.x, inLight.max.x, inLight.min.y, inLight.max.y, zNear, zFar) *
        view;
    depthSpan = zFar - zNear;
  }

  const bool whole = !valid_ || changed_ || lightMatrix != lightMatrix_;
  const Frustum volume(lightMatrix);
  // A caster that moved matters where it was or is inside what the map shows.
  const bool moved = !region.empty() && volume.intersects(moved_);
  dirty_ = Rect{};
  dirtyVolume_ = volume;
  if (!whole && moved) {
    // The moved casters' footprint seen from the light, a texel wider for rounding.
    Rect part{glm::vec2(1.f), glm::vec2(0.f)};
    for (int k = 0; k < 8; ++k) {
      const glm::vec4 clip = lightMatrix * glm::vec4((k & 1) ? moved_.max.x : moved_.min.x,
                                                     (k & 2) ? moved_.max.y : moved_.min.y,
                                                     (k & 4) ? moved_.max.z : moved_.min.z, 1.f);
      const glm::vec2 uv = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
      part.min = glm::min(part.min, uv);
      part.max = glm::max(part.max, uv);
    }
    const float texel = 1.f / static_cast<float>(std::max(mapSize_, 1));
    part.min = glm::clamp(part.min - texel, glm::vec2(0.f), glm::vec2(1.f));
    part.max = glm::clamp(part.max + texel, glm::vec2(0.f), glm::vec2(1.f));
    dirty_ = part;
    // Clip space squeezed so the part fills it: its planes bound the part's column of the box.
    const glm::vec2 lo = part.min * 2.f - 1.f, hi = part.max * 2.f - 1.f;
    glm::mat4 squeeze(1.f);
    squeeze[0][0] = 2.f / std::max(hi.x - lo.x, 1e-6f);
    squeeze[1][1] = 2.f / std::max(hi.y - lo.y, 1e-6f);
    squeeze[3][0] = -(hi.x + lo.x) / std::max(hi.x - lo.x, 1e-6f);
    squeeze[3][1] = -(hi.y + lo.y) / std::max(hi.y - lo.y, 1e-6f);
    dirtyVolume_ = Frustum(squeeze * lightMatrix);
  }
  region_ = region;
  lightMatrix_ = lightMatrix;
  volume_ = volume;
  depthSpan_ = depthSpan;
  valid_ = true;
  moved_ = {};
  changed_ = false;
  return whole || moved;
}

}  // namespace od
