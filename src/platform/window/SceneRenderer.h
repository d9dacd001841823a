#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/window/GpuMesh.h"
#include "platform/window/ShaderProgram.h"

namespace od {

class Camera;
class Scene;
class TextureCache;

// Draws the 3D scene: every enabled camera in order of depth into its viewport, the primitive
// meshes of the running renderers with their materials, lit by the first directional light
// (with its shadow) plus a constant ambient, and the particle systems as billboards. Without any
// light a default sun keeps placeholder scenes readable. The engine's frame is left-handed, y up,
// +z forward; so are the view and projection built here.
class SceneRenderer {
 public:
  static constexpr int kShadowMapSize = 2048;
  static constexpr float kShadowRange = 60.f;  // metres around the camera that cast shadows

  explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(const char* glslHeader, std::string& error);
  void render(const Scene& scene, glm::ivec2 drawable);
  int drawCalls() const { return drawCalls_; }

  // The camera's view and projection for a viewport of this aspect (width / height).
  static glm::mat4 viewMatrix(const Camera& camera);
  static glm::mat4 projectionMatrix(const Camera& camera, float aspect);

 private:
  struct Sun {
    glm::vec3 direction;  // where the light travels
    glm::vec3 color;
    bool shadows;
  };
  const GpuMesh* mesh(const std::string& name);
  Sun sun(const Scene& scene) const;
  glm::mat4 shadowPass(const Scene& scene, const Camera& camera, const Sun& sun);
  void colorPass(const Scene& scene, const Camera& camera, const glm::ivec4& viewport,
                 const Sun& sun, const glm::mat4& lightMatrix, bool withShadow);
  // Every running particle system as camera-facing soft discs, blended over the meshes.
  void particlePass(const Scene& scene, const Camera& camera, const glm::mat4& viewProjection);

  TextureCache& textures_;
  ShaderProgram lit_;
  ShaderProgram depth_;
  ShaderProgram particles_;
  unsigned particleVao_ = 0, particleVbo_ = 0;
  std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int drawCalls_ = 0;
};

}  // namespace od
