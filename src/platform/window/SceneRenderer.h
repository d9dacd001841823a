#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Aabb.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/ShadowFit.h"
#include "platform/window/GpuMesh.h"
#include "platform/window/ShaderProgram.h"

namespace od {

class Camera;
class GpuTexture;
class Scene;
class TextureCache;

// Draws the 3D scene: every enabled camera in order of depth into its viewport, the primitive
// meshes of the running renderers with their materials, lit by the first directional light
// (with its shadow) plus a constant ambient, and the particle systems as billboards. Without any
// light a default sun keeps placeholder scenes readable. The engine's frame is left-handed, y up,
// +z forward; so are the view and projection built here.
//
// Renderers come from RenderList, and what is worked out per renderer (its mesh, texture, world
// matrix and world box) is kept between frames and refreshed only when it changed (for the pose:
// when the transform's change stamp moved). Each pass
// draws only what its volume reaches (the camera's view; for the shadow map the light's box),
// one instanced draw per mesh and texture. The shadow map covers every shadow caster of the
// scene, up to kMaxShadowExtent across (ShadowFit), and is drawn again only when a caster or the
// light moved: for a caster that moved, only the part of the map under it.
// A steady frame allocates nothing here.
class SceneRenderer {
 public:
  static constexpr int kShadowMapSize = 2048;
  // m across: a wider scene's shadow map covers this much around the camera's focus instead,
  // moving in steps of a quarter of it.
  static constexpr float kMaxShadowExtent = 120.f;
  // m along the light: how far behind an occluder a surface may lie and still be lit, against
  // shadow acne on lit surfaces.
  static constexpr float kShadowBias = 0.3f;

  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(const char* glslHeader, std::string& error);
  void render(const Scene& scene, glm::ivec2 drawable);
  int drawCalls() const { return drawCalls_; }
  // Frames that drew the shadow map again, since the start.
  std::uint64_t shadowRedraws() const { return shadowRedraws_; }

  // The camera's view and projection for a viewport of this aspect (width / height).
  static glm::mat4 viewMatrix(const Camera& camera);
  static glm::mat4 projectionMatrix(const Camera& camera, float aspect);

 private:
  struct Sun {
    glm::vec3 direction;  // where the light travels
    glm::vec3 color;
    bool shadows;
  };
  // What is kept per renderer, at its RenderList slot.
  struct Drawable {
    std::uint64_t generation = 0;  // of the slot's renderer this was worked out for
    std::string meshName;
    int mesh = -1;  // into meshes_; -1 draws nothing
    std::string texturePath;
    int texture = 0;          // into textureTable_
    std::uint64_t stamp = 0;  // the transform's change stamp when world was read
    glm::mat4 world{1.f};
    Aabb box;  // world space
    bool caster = false;
  };
  struct ParticleVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct LitUniforms {
    int viewProjection = -1, lightMatrix = -1, toSun = -1, sunColor = -1, ambient = -1,
        useShadow = -1, shadowTexel = -1, shadowBias = -1, texture = -1, shadow = -1;
  };

  int meshId(const std::string& name);
  int textureId(const std::string& path);
  Sun sun(const Scene& scene) const;
  // Brings drawables_ up to date and lists this frame's drawables in frame_.
  void prepare(const Scene& scene);
  // Fits the shadow map to the casters and draws it again if anything it shows moved.
  void updateShadows(const Sun& sun, const Camera* focus);
  void colorPass(const Scene& scene, const Camera& camera, const glm::ivec4& viewport,
                 const Sun& sun, bool withShadow);
  void upload(const InstanceBatcher& batcher);
  // Every running particle system as camera-facing soft discs, blended over the meshes.
  void particlePass(const Scene& scene, const Camera& camera, const glm::mat4& viewProjection);

  TextureCache& textures_;
  ShaderProgram lit_;
  ShaderProgram depth_;
  ShaderProgram particles_;
  LitUniforms litUniforms_;
  int depthLightMatrix_ = -1;
  int particleViewProjection_ = -1;
  unsigned particleVao_ = 0, particleVbo_ = 0;
  unsigned instanceVbo_ = 0;

  std::vector<std::unique_ptr<GpuMesh>> meshes_;
  std::map<std::string, int, std::less<>> meshIds_;  // -1: no such primitive
  std::vector<const GpuTexture*> textureTable_;      // null: plain white
  std::map<std::string, int, std::less<>> textureIds_;

  std::vector<Drawable> drawables_;   // by RenderList slot
  std::vector<std::uint32_t> frame_;  // slots drawn this frame
  std::vector<const Camera*> cameras_;
  std::vector<ParticleVertex> particleVertices_;
  InstanceBatcher shadowBatch_;
  InstanceBatcher colorBatch_;

  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  ShadowFit shadows_;
  const Scene* shadowScene_ = nullptr;  // what the shadow map holds
  std::uint64_t listVersion_ = 0;
  float shadowBiasDepth_ = 0.f;  // kShadowBias in the shadow map's depth units
  std::uint64_t shadowRedraws_ = 0;
  int drawCalls_ = 0;
};

}  // namespace od
