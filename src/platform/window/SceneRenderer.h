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

class AmbientVolume;
class Camera;
class GpuTexture;
class Scene;
class TextureCache;

// Draws the 3D scene: every enabled camera in order of depth into its viewport, the primitive
// meshes of the running renderers with their materials, lit by the first directional light
// (with its shadow) plus the ambient, and the particle systems as billboards. Without any light a
// default sun keeps placeholder scenes readable. With a Sky, its gradient fills what the meshes
// leave uncovered, its hemisphere is the ambient and its fog fades distant surfaces into it (all
// of it by the camera's far plane, so nothing ends at the clip); without one, the camera's clear
// colour, a constant ambient and no fog. A renderer inside an AmbientVolume is lit by that room's
// ambient instead, and a renderer's emission mixes in its colour unlit. The engine's frame is
// left-handed, y up, +z forward; so are the view and projection built here.
//
// Renderers come from RenderList, and what is worked out per renderer (its mesh, texture, world
// matrix and world box) is kept between frames and refreshed only when it changed (for the pose:
// when the transform's change stamp moved). Each pass
// draws only what its volume reaches (the camera's view; for the shadow map the light's box),
// one instanced draw per mesh and texture. The shadow map covers every shadow caster of the
// scene (slabs lying on the ground never cast: ShadowFit::isGroundSlab), up to kMaxShadowExtent
// across (ShadowFit), and is drawn again only when a caster or the light moved: for a caster that
// moved, only the part of the map under it. A steady frame allocates nothing here.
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
  // What the scene's Sky (or its absence) gives a frame.
  struct SkyLight {
    bool drawn = false;  // a gradient behind everything, else the cameras' clear colours
    glm::vec3 horizon{0.f}, zenith{0.f};
    glm::vec3 ambientAbove{0.f}, ambientBelow{0.f};
    bool fog = false;
    float fogStart = 0.f, fogEnd = 0.f;
  };
  // An ambient volume as it was when renderers were last placed in volumes.
  struct VolumeKey {
    const AmbientVolume* volume = nullptr;
    std::uint64_t stamp = 0;
    glm::vec3 center{0.f}, size{0.f};
    bool operator==(const VolumeKey&) const = default;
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
    int volume = -1;  // into volumes_: the room it stands in, -1 outdoors
  };
  struct ParticleVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct LitUniforms {
    int viewProjection = -1, lightMatrix = -1, toSun = -1, sunColor = -1, ambientAbove = -1,
        ambientBelow = -1, useShadow = -1, shadowTexel = -1, shadowBias = -1, texture = -1,
        shadow = -1, eye = -1, horizon = -1, zenith = -1, fog = -1;
  };

  int meshId(const std::string& name);
  int textureId(const std::string& path);
  Sun sun(const Scene& scene) const;
  static SkyLight skyLight(const Scene& scene);
  // Lists the scene's running ambient volumes in volumes_; true when any came, went or moved
  // since the last frame, so every renderer must be placed again.
  bool gatherVolumes(const Scene& scene);
  // Brings drawables_ up to date and lists this frame's drawables in frame_.
  void prepare(const Scene& scene);
  // Fits the shadow map to the casters and draws it again if anything it shows moved.
  void updateShadows(const Sun& sun, const Camera* focus);
  void colorPass(const Scene& scene, const Camera& camera, const glm::ivec4& viewport,
                 const Sun& sun, const SkyLight& sky, bool withShadow);
  // The gradient where the opaque meshes left the far plane.
  void skyPass(const glm::mat4& viewProjection, const SkyLight& sky);
  void upload(const InstanceBatcher& batcher);
  // Every running particle system as camera-facing soft discs, blended over the meshes.
  void particlePass(const Scene& scene, const Camera& camera, const glm::mat4& viewProjection);

  TextureCache& textures_;
  ShaderProgram lit_;
  ShaderProgram depth_;
  ShaderProgram particles_;
  ShaderProgram sky_;
  LitUniforms litUniforms_;
  int skyInverseViewProjection_ = -1, skyHorizon_ = -1, skyZenith_ = -1;
  unsigned skyVao_ = 0;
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
  std::vector<AmbientVolume*> volumes_;  // this frame's, of the scene drawn
  std::vector<VolumeKey> volumeKeys_;    // as renderers were last placed in them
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
