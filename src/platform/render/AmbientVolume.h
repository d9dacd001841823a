#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace od {

class Scene;

// A box of its own ambient light, for rooms: a roof shades them from the sun and the sky, so
// whatever stands inside (its drawn box's centre: the walls' inner faces, the furniture and the
// people walking in) is lit by `color` x `intensity` instead of the sky's ambient (so on the
// walls; 10 % more on the floor, 10 % less on the ceiling), and the room reads without lamps.
// The sun still falls in through windows and doors. The box is `center` and `size` in the
// object's own frame, turned and scaled with it. Where boxes overlap, the smallest one holding
// the point counts, so a room inside a lit hall can have a light of its own. Headless it is
// data; the window back end lights with it.
class AmbientVolume final : public Component {
  OD_COMPONENT(AmbientVolume)
 public:
  glm::vec3 center{0.f};
  glm::vec3 size{1.f, 1.f, 1.f};
  glm::vec4 color{0.92f, 0.9f, 0.86f, 1.f};  // RGB of the room's light; alpha unused
  float intensity = 1.f;                     // multiplier, 0..8

  // The room's ambient light.
  glm::vec3 light() const { return glm::vec3(color) * intensity; }
  // Whether a world point lies inside the box.
  bool contains(const glm::vec3& worldPoint) const;
  // The box's volume in world units (its object's scale included), which orders overlapping ones.
  float worldVolume() const;

  // Of `volumes` (running ones, as RenderList lists them), the index of the one that lights a
  // world point in `scene`, or -1 where none holds it. Allocates nothing.
  static int find(const std::vector<AmbientVolume*>& volumes, const Scene& scene,
                  const glm::vec3& worldPoint);
  // The same over the running volumes of the active scene: the volume, or nullptr.
  static AmbientVolume* at(const glm::vec3& worldPoint);

  // A negative extent is taken by its magnitude, an intensity no shader can use is replaced;
  // both reported once.
  void awake() override;
  // Running ones are listed in RenderList.
  void onEnable() override;
  void onDisable() override;
  ~AmbientVolume() override;
  void reflect(Reflector& r) override {
    r.field("center", center);
    r.field("size", size);
    r.field("color", color);
    r.field("intensity", intensity);
  }

 private:
  friend class RenderList;
  // The world-to-box matrix, kept while the transform's stamp holds: lookups run for every
  // renderer that moves.
  const glm::mat4& toBox() const;

  std::uint64_t listOrder_ = RenderList::nextOrder();
  mutable std::uint64_t stamp_ = 0;
  mutable glm::mat4 toBox_{1.f};
};

}  // namespace od
