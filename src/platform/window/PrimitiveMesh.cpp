/*
 * Turns a mesh name into vertices and triangle indices on the CPU. build empties the output and
 * picks one shape, which appends to it; box and quad go through addQuad, while the round shapes
 * and the plane lay out their own vertices and join neighbours with triangles. Round shapes repeat
 * the first column at the end, since the same position needs u = 0 and u = 1 there.
 */
#include "platform/window/PrimitiveMesh.h"

#include <cmath>

namespace od {

namespace {
constexpr float kPi = 3.14159265358979f;
}

bool PrimitiveMesh::build(std::string_view name, PrimitiveMesh& out) {
  out.vertices.clear();
  out.indices.clear();
  if (name == "box" || name == "cube")
    out.box();
  else if (name == "sphere")
    out.sphere(16, 24);
  else if (name == "capsule")
    out.capsule(8, 24);
  else if (name == "cylinder")
    out.cylinder(24);
  else if (name == "plane")
    out.plane(10);
  else if (name == "quad")
    out.quad();
  else
    return false;
  return true;
}

void PrimitiveMesh::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                            const glm::vec3& d, const glm::vec3& n) {
  // Indices start from what is already there: with 4 vertices present the triangles are 4, 5, 6
  // and 4, 6, 7. No corner is shared between quads, so each keeps its own flat normal.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({a, n, {0, 0}});
  vertices.push_back({b, n, {1, 0}});
  vertices.push_back({c, n, {1, 1}});
  vertices.push_back({d, n, {0, 1}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void PrimitiveMesh::box() {
  const float h = 0.5f;
  // Each face: corners counter-clockwise seen from outside, uv (0,0) bottom left.
  addQuad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});  // front (-z)
  addQuad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});       // back (+z)
  addQuad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});       // right
  addQuad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});  // left
  addQuad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});       // top
  addQuad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});  // bottom
}

// Lays rings + 1 rows of segments + 1 vertices: 16 and 24 give 425 vertices and 2304 indices. Both
// counts must be above zero, as they divide.
void PrimitiveMesh::sphere(int rings, int segments) {
  const float r = 0.5f;
  for (int i = 0; i <= rings; ++i) {
    float v = static_cast<float>(i) / static_cast<float>(rings);
    float phi = v * kPi;  // from the bottom pole up
    for (int j = 0; j <= segments; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(segments);
      float theta = u * 2.f * kPi;
      glm::vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      vertices.push_back({n * r, n, {u, v}});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // The vertex at row i, column j, with a + row straight above it. For 24 segments, row 1 and
      // column 2 give 27, 52, 28 and 28, 52, 53.
      auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
}

void PrimitiveMesh::capsule(int rings, int segments) {
  // Two hemispheres 1 m apart joined by the straight part: a sphere split at its equator.
  const float r = 0.5f, half = 0.5f;
  int total = rings * 2 + 1;  // bottom cap rows, the shared equator pair, top cap rows
  for (int i = 0; i <= total; ++i) {
    bool top = i > rings;
    // Makes the equator appear twice: with 8 rings, rows 8 and 9 both get k = 8, a quarter turn up
    // from the pole, at y -0.5 and 0.5. The cells between them are the straight wall.
    int k = top ? i - 1 : i;
    float phi = static_cast<float>(k) / static_cast<float>(rings * 2) * kPi;
    float y0 = top ? half : -half;
    // Spread evenly by row, so with 8 rings the wall gets one share of 17 however tall it is.
    float v = static_cast<float>(i) / static_cast<float>(total);
    for (int j = 0; j <= segments; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(segments);
      float theta = u * 2.f * kPi;
      glm::vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      vertices.push_back({n * r + glm::vec3(0, y0, 0), n, {u, v}});
    }
  }
  auto row = static_cast<std::uint32_t>(segments + 1);
  for (int i = 0; i < total; ++i)
    for (int j = 0; j < segments; ++j) {
      auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
}

void PrimitiveMesh::cylinder(int segments) {
  const float r = 0.5f, h = 1.f;
  // Side.
  for (int j = 0; j <= segments; ++j) {
    float u = static_cast<float>(j) / static_cast<float>(segments);
    float theta = u * 2.f * kPi;
    glm::vec3 n{std::cos(theta), 0, std::sin(theta)};
    vertices.push_back({n * r + glm::vec3(0, -h, 0), n, {u, 0}});
    vertices.push_back({n * r + glm::vec3(0, h, 0), n, {u, 1}});
  }
  for (int j = 0; j < segments; ++j) {
    // Bottom vertices are even and top ones odd: segment 3 uses 6, 7, 8 and 8, 7, 9.
    auto a = static_cast<std::uint32_t>(j * 2);
    indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  // Caps: a centre and a ring each.
  for (float y : {-h, h}) {
    glm::vec3 n{0, y > 0 ? 1.f : -1.f, 0};
    // Caps need vertices of their own because their normals differ from the side's. With 24
    // segments the first centre is 50, its ring 51 to 75.
    auto centre = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
      float theta = static_cast<float>(j) / static_cast<float>(segments) * 2.f * kPi;
      float c = std::cos(theta), s = std::sin(theta);
      vertices.push_back({{c * r, y, s * r}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f}});
    }
    for (int j = 0; j < segments; ++j) {
      auto a = centre + 1 + static_cast<std::uint32_t>(j);
      indices.insert(indices.end(), {centre, a, a + 1});
    }
  }
}

void PrimitiveMesh::plane(int cells) {
  const float size = 10.f;
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      // 10 cells over 10 m make squares of 1 m; the texture spans the whole plane once.
      float u = static_cast<float>(j) / static_cast<float>(cells);
      float v = static_cast<float>(i) / static_cast<float>(cells);
      vertices.push_back({{(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v}});
    }
  auto row = static_cast<std::uint32_t>(cells + 1);
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      auto a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
}

void PrimitiveMesh::quad() {
  addQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
}

}  // namespace od
