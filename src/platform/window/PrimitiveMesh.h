#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace od {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// The built-in meshes, in the engine's units: "box" a 1 m cube, "sphere" 1 m across, "capsule"
// and "cylinder" 2 m tall and 1 m across, "plane" 10 x 10 m facing +y, "quad" 1 x 1 m facing -z
// (towards a camera looking down +z). All are centred on the origin.
class PrimitiveMesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  // False (and an empty mesh) for a name that is none of the above.
  static bool build(std::string_view name, PrimitiveMesh& out);

 private:
  void box();
  void sphere(int rings, int segments);
  void capsule(int rings, int segments);
  void cylinder(int segments);
  void plane(int cells);
  void quad();
  void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
               const glm::vec3& n);
};

}  // namespace od
