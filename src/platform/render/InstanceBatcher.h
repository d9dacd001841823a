#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace od {

// Groups what one pass draws into instanced draws. The opaque instances make one draw per mesh
// and texture, in the order of those keys; the see-through ones are drawn after them, from the
// farthest to the nearest so each blends over what lies behind it, and make one draw per run of
// neighbours that share mesh and texture. Within a draw, instances keep the order they were
// added in. GL-free: a back end uploads instances() as they are and issues batches().
//
// The lists keep their memory from one pass to the next, so a steady frame allocates nothing.
class InstanceBatcher {
 public:
  // What the GPU reads per instance: the model matrix, the colour, then how it is lit (RGB: the
  // ambient light of the room it stands in, 0 outdoors, where the sky's lights it; A: its
  // emission).
  struct Instance {
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};
    glm::vec4 shading{0.f};
  };
  struct Batch {
    int mesh = 0;
    int texture = 0;
    int first = 0;  // into instances()
    int count = 0;
    bool blended = false;
  };

  void clear();
  // `depth`: distance from the viewer along its view, which orders the blended ones.
  void add(int mesh, int texture, const glm::mat4& model, const glm::vec4& color, bool blended,
           float depth = 0.f, const glm::vec4& shading = glm::vec4(0.f));
  // Sorts what was added into instances() and batches().
  void build();

  std::size_t added() const { return added_.size(); }
  const std::vector<Instance>& instances() const { return instances_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  struct Entry {
    std::uint64_t key;  // mesh and texture
    float depth;
    std::uint32_t index;  // into added_
    bool blended;
  };
  std::vector<Instance> added_;
  std::vector<Entry> entries_;
  std::vector<Instance> instances_;
  std::vector<Batch> batches_;
};

}  // namespace od
