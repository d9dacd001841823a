#pragma once
#include <algorithm>

#include <glm/glm.hpp>

#include "platform/render/Aabb.h"
#include "platform/render/Frustum.h"

namespace od {

// Where a directional light's shadow map looks, and whether it must be drawn again. The map
// covers the box around every shadow caster, snapped outwards to a grid, so it stays put while
// the casters do; a scene wider than `maxExtent` gets that much around a focus point (ahead of
// the camera) instead, moving in steps of a quarter of it. The map is drawn again only when the
// light turned, the covered box moved, a caster came or went, or a caster moved inside the
// light's volume; for casters that moved, only the part of the map under them (seen from the
// light, a shadow lies where its caster is) is drawn again. GL-free: the back end feeds it each
// frame and draws when told.
class ShadowFit {
 public:
  static constexpr float kGrid = 4.f;  // m
  // A slab lying on the ground (y = 0): its top at most this high...
  static constexpr float kGroundSlabTop = 0.5f;  // m
  // ...and its height at most this share of its narrower side, which is at least a metre.
  static constexpr float kGroundSlabFlatness = 0.25f;

  // Whether a world box is a thin, wide slab lying on the ground (the ground itself, a road, a
  // floor, a rug): whatever shadow it casts falls under itself, where nothing can show it, yet
  // drawing it fills the map. Such shapes cast none, whatever their renderer says.
  static bool isGroundSlab(const Aabb& box) {
    if (box.empty() || box.max.y > kGroundSlabTop) return false;
    const glm::vec3 size = box.size();
    const float narrower = std::min(size.x, size.z);
    return narrower >= 1.f && size.y <= narrower * kGroundSlabFlatness;
  }

  // A part of the map in its texture coordinates, 0..1 on both axes.
  struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 max{1.f};
    bool operator==(const Rect&) const = default;
  };

  // `mapSize`: texels on a side, for the margin around a part drawn again.
  ShadowFit(float maxExtent, int mapSize) : maxExtent_(maxExtent), mapSize_(mapSize) {}

  // Each frame, before fit(): a fresh start...
  void beginFrame() {
    casters_ = {};
    lowest_ = 1e30f;
  }
  // ...every caster's world box, and the boxes of what only receives shadows (the map reaches
  // down to the lowest of them)...
  void addCaster(const Aabb& box) {
    casters_.merge(box);
    lowest_ = std::min(lowest_, box.min.y);
  }
  void addReceiver(const Aabb& box) { lowest_ = std::min(lowest_, box.min.y); }
  // ...each caster whose box moved, with where it was and is...
  void casterMoved(const Aabb& before, const Aabb& after) {
    moved_.merge(before);
    moved_.merge(after);
  }
  // ...and whether casters came, went or stopped casting (their boxes unknown).
  void castersChanged() { changed_ = true; }
  // The next fit() draws whatever happened (a new scene, a lost map).
  void invalidate() { valid_ = false; }

  // Fits the light's box to this frame's casters; true when the map must be drawn again (what
  // moved or changed since the last fit counts, frames without a fit included).
  bool fit(const glm::vec3& lightDirection, const glm::vec3& focus);

  // What the last fit() settled on.
  bool empty() const { return region_.empty(); }  // nothing casts: the map stays clear
  const glm::mat4& lightMatrix() const { return lightMatrix_; }  // world to the map's clip space
  const Frustum& volume() const { return volume_; }
  float depthSpan() const { return depthSpan_; }  // m from the map's near to its far plane
  const Aabb& region() const { return region_; }
  // What to draw again when fit() said so: the whole map, or the part under moved casters...
  const Rect& dirty() const { return dirty_; }
  bool whole() const { return dirty_ == Rect{}; }
  // ...and the light's volume cut down to that part, for picking the casters to draw there.
  const Frustum& dirtyVolume() const { return dirtyVolume_; }

 private:
  float maxExtent_;
  int mapSize_;
  Aabb casters_, moved_;
  float lowest_ = 1e30f;  // m, the lowest surface drawn
  bool changed_ = false;
  bool valid_ = false;
  Aabb region_;
  glm::mat4 lightMatrix_{1.f};
  Frustum volume_;
  float depthSpan_ = 1.f;
  Rect dirty_;
  Frustum dirtyVolume_;
};

}  // namespace od
