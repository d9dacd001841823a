/*
 * Answers which ambient box lights a world point. Running volumes register themselves with
 * RenderList; at() hands that list and the active scene to find(), which tests the volumes with
 * contains() and keeps the smallest by worldVolume(). The tests go through toBox(), whose cached
 * matrix is refreshed when the transform's stamp changes.
 */
#include "platform/render/AmbientVolume.h"

#include <cmath>
#include <string>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace od {

// The list holds raw pointers, so a dying volume takes itself off even if onDisable() already did.
AmbientVolume::~AmbientVolume() {
  RenderList::instance().remove(*this);
}

void AmbientVolume::onEnable() {
  RenderList::instance().add(*this);
}

void AmbientVolume::onDisable() {
  RenderList::instance().remove(*this);
}

const glm::mat4& AmbientVolume::toBox() const {
  const std::uint64_t stamp = transform().changeStamp();
  if (stamp != stamp_) {
    stamp_ = stamp;
    toBox_ = transform().worldToLocalMatrix();
  }
  return toBox_;
}

bool AmbientVolume::contains(const glm::vec3& worldPoint) const {
  // The matrix undoes the object's scale too, so the size is compared unscaled; points on a face
  // count as inside.
  const glm::vec3 local = glm::vec3(toBox() * glm::vec4(worldPoint, 1.f)) - center;
  const glm::vec3 half = glm::abs(size) * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

float AmbientVolume::worldVolume() const {
  const glm::vec3 s = glm::abs(size);
  // The determinant's magnitude is the volume scale, mirrored or not: an object scaled by 2 on
  // each axis with size (1, 1, 3) gives 8 x 3 = 24.
  return std::abs(glm::determinant(glm::mat3(transform().localToWorldMatrix()))) * s.x * s.y * s.z;
}

int AmbientVolume::find(const std::vector<AmbientVolume*>& volumes, const Scene& scene,
                        const glm::vec3& worldPoint) {
  int best = -1;
  float bestVolume = 0.f;
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const AmbientVolume& v = *volumes[i];
    if (v.gameObject().scene() != &scene || !v.contains(worldPoint)) continue;
    // The innermost wins; among equal ones the first listed (created first).
    const float volume = v.worldVolume();
    if (best < 0 || volume < bestVolume) {
      best = static_cast<int>(i);
      bestVolume = volume;
    }
  }
  return best;
}

AmbientVolume* AmbientVolume::at(const glm::vec3& worldPoint) {
  Scene* scene = Env::scenes().activeScene();
  if (!scene) return nullptr;
  const std::vector<AmbientVolume*>& volumes = RenderList::instance().ambientVolumes();
  const int i = find(volumes, *scene, worldPoint);
  return i < 0 ? nullptr : volumes[static_cast<std::size_t>(i)];
}

void AmbientVolume::awake() {
  if (size.x < 0.f || size.y < 0.f || size.z < 0.f) {
    Log::write("AmbientVolume on " + gameObject().path() + ": negative size; using its magnitude");
    size = glm::abs(size);
  }
  if (!std::isfinite(intensity) || intensity < 0.f || intensity > 8.f) {
    Log::write("AmbientVolume on " + gameObject().path() + ": intensity " +
               std::to_string(intensity) + " is outside 0..8; using 1");
    intensity = 1.f;
  }
}

}  // namespace od
