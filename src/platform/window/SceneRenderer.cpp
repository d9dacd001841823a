/*
 * Draws a scene's renderers, sky and particles for each of its cameras, in instanced batches with
 * one shadow map for the sun. init builds the shaders and GL objects and must succeed before
 * render. Each render sorts the cameras, lets prepare bring the cached drawables_ up to date and
 * list the live ones in frame_, redraws the shadow map where it changed, then runs colorPass per
 * camera: opaque meshes, sky, blended meshes, particles. The passes hand GL state on to each
 * other, so each restores the depth mask and blending it changes.
 */
#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/AmbientVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/window/GpuTexture.h"
#include "platform/window/TextureCache.h"

namespace od {

namespace {
// The text has no version line; init passes a header for it. Cofactors, by example: a scale of (2,
// 1, 1) gives the diagonal (1, 2, 2), which turns a normal along (1, 1, 0) to (1, 2, 0), away from
// the stretched axis. A mirror of (-1, 1, 1) gives (1, -1, -1), and the negative determinant flips
// that to (-1, 1, 1). The attribute slots must match what GpuMesh binds.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aShading;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
out highp vec3 vWorld;
flat out vec4 vColor;
flat out vec4 vShading;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
  // The cofactors of the model's 3x3: its inverse transpose up to a scale, which the fragment
  // shader normalises away. Its sign keeps normals outward under a mirroring scale.
  vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
  mat3 cofactors = mat3(cross(b, c), cross(c, a), cross(a, b));
  vNormal = cofactors * aNormal * (dot(a, cross(b, c)) < 0.0 ? -1.0 : 1.0);
  vUv = aUv;
  vColor = aColor;
  vShading = aShading;
  vLightPos = uLightMatrix * world;
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";
// The sky's curve (Sky::colorToward) is written out in both this and the sky's shader.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
in highp vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vShading;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadow;
uniform int uUseShadow;
uniform float uShadowTexel;
uniform float uShadowBias;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientAbove;
uniform vec3 uAmbientBelow;
uniform highp vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uFog;  // start (m), 1 / (end - start), the most fog there is (0: none)
out vec4 fragColor;
float lit() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadow, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - uShadowBias));
  return sum / 9.0;
}
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToSun), 0.0);
  float shade = (uUseShadow == 1 && diffuse > 0.0) ? lit() : 1.0;
  // Outdoors the sky's light from above and the ground's from below; in a room its own (as on
  // its walls), a little brighter on the floor than on the ceiling.
  vec3 ambient = vShading.rgb == vec3(0.0)
                     ? mix(uAmbientBelow, uAmbientAbove, n.y * 0.5 + 0.5)
                     : vShading.rgb * (1.0 + 0.1 * n.y);
  vec3 color = mix(base.rgb * (ambient + uSunColor * diffuse * shade), base.rgb, vShading.a);
  highp vec3 view = vWorld - uEye;
  float fog = clamp((length(view) - uFog.x) * uFog.y, 0.0, uFog.z);
  if (fog > 0.0) {
    float up = clamp(normalize(view).y, 0.0, 1.0);
    color = mix(color, mix(uHorizon, uZenith, sqrt(up)), fog);
  }
  fragColor = vec4(color, base.a);
}
)";
// A triangle over the whole viewport at the far plane, drawn after the opaque meshes: only what
// they left uncovered passes the depth test.
const char* kSkyVertex = R"(
uniform highp mat4 uInverseViewProjection;
out highp vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  highp vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  highp vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
// With the ray's y at 0.25 the colour is halfway to the zenith; below the horizon it stays the
// horizon's. The fog in the lit shader mixes towards the same colour, so a fully fogged mesh
// blends into the sky behind it.
const char* kSkyFragment = R"(
in highp vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  float up = clamp(normalize(vDirection).y, 0.0, 1.0);
  fragColor = vec4(mix(uHorizon, uZenith, sqrt(up)), 1.0);
}
)";
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightMatrix;
void main() { gl_Position = uLightMatrix * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0)); }
)";
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Positions come in world space already and there is no instancing; the slots are those init sets
// up on particleVao_.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPos, 1.0);
}
)";
// A soft round dot: d is 0 in the middle and 1 at the middle of an edge, with full strength up to
// 0.4. Corners, at about 1.41, are discarded.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  float a = 1.0 - smoothstep(0.4, 1.0, d);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The ambient of a scene without a Sky.
constexpr glm::vec3 kAmbient{0.38f, 0.40f, 0.45f};
// Below this alpha a surface casts no shadow; below the next it blends.
constexpr float kCasterAlpha = 0.5f;
constexpr float kOpaqueAlpha = 0.999f;
}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), shadows_(kMaxShadowExtent, kShadowMapSize) {
  textureTable_.push_back(nullptr);  // id 0: untextured
}

// Needs the GL context. Names still 0 are skipped, so it also works after an init that stopped
// early.
SceneRenderer::~SceneRenderer() {
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool SceneRenderer::init(const char* glslHeader, std::string& error) {
  if (!lit_.build(glslHeader, kLitVertex, kLitFragment, error)) return false;
  if (!depth_.build(glslHeader, kDepthVertex, kDepthFragment, error)) return false;
  if (!particles_.build(glslHeader, kParticleVertex, kParticleFragment, error)) return false;
  if (!sky_.build(glslHeader, kSkyVertex, kSkyFragment, error)) return false;
  // Filled by position: the order here must be that of the members in LitUniforms.
  litUniforms_ = {lit_.location("uViewProjection"),
                  lit_.location("uLightMatrix"),
                  lit_.location("uToSun"),
                  lit_.location("uSunColor"),
                  lit_.location("uAmbientAbove"),
                  lit_.location("uAmbientBelow"),
                  lit_.location("uUseShadow"),
                  lit_.location("uShadowTexel"),
                  lit_.location("uShadowBias"),
                  lit_.location("uTexture"),
                  lit_.location("uShadow"),
                  lit_.location("uEye"),
                  lit_.location("uHorizon"),
                  lit_.location("uZenith"),
                  lit_.location("uFog")};
  skyInverseViewProjection_ = sky_.location("uInverseViewProjection");
  skyHorizon_ = sky_.location("uHorizon");
  skyZenith_ = sky_.location("uZenith");
  // The sky's triangle comes from gl_VertexID alone, but a core context draws only with a
  // vertex array bound.
  glGenVertexArrays(1, &skyVao_);
  depthLightMatrix_ = depth_.location("uLightMatrix");
  particleViewProjection_ = particles_.location("uViewProjection");
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);

  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the comparison rather than the depth: 1 where the reference is no
  // farther than the stored caster, so lit. The lit shader averages nine of these; six lit ones
  // give 0.67.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // Depth only: with no colour attachment, leaving a colour buffer named here can make the
  // framebuffer incomplete on desktop GL.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Shadows are a nicety: draw without them rather than not at all.
    glDeleteFramebuffers(1, &shadowFbo_);
    // render reads 0 as no shadows. The texture stays, as colorPass binds it either way.
    shadowFbo_ = 0;
  }
  return true;
}

// Ids are indices into meshes_, so its entries must keep their places. An unknown name is
// remembered as -1 and not built again; prepare leaves such renderers out.
int SceneRenderer::meshId(const std::string& name) {
  if (name.empty()) return -1;
  auto it = meshIds_.find(name);
  if (it != meshIds_.end()) return it->second;
  PrimitiveMesh data;
  int id = -1;
  if (PrimitiveMesh::build(name, data)) {
    auto mesh = std::make_unique<GpuMesh>();
    mesh->upload(data);
    id = static_cast<int>(meshes_.size());
    meshes_.push_back(std::move(mesh));
  }
  meshIds_.emplace(name, id);
  return id;
}

int SceneRenderer::textureId(const std::string& path) {
  if (path.empty()) return 0;
  auto it = textureIds_.find(path);
  if (it != textureIds_.end()) return it->second;
  // A picture that cannot be used is reported once by the cache and drawn plain white.
  const GpuTexture* texture = textures_.file(path);
  // The table already holds the null entry, so the first real picture gets id 1. Failures are
  // stored as 0 and not asked for again.
  int id = texture ? static_cast<int>(textureTable_.size()) : 0;
  if (texture) textureTable_.push_back(texture);
  textureIds_.emplace(path, id);
  return id;
}

// Position and rotation only: a scale on the camera or its parents must not stretch the view.
glm::mat4 SceneRenderer::viewMatrix(const Camera& camera) {
  const Transform& t = camera.transform();
  glm::mat4 world = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

// The field of view is vertical and in degrees. _NO maps depth to -1..1, as GL's clip space has
// it. An aspect of 0 or less falls back to 1 rather than break the matrix.
glm::mat4 SceneRenderer::projectionMatrix(const Camera& camera, float aspect) {
  // Camera space looks down +z, which is what the left-handed projection expects.
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect > 0.f ? aspect : 1.f,
                               camera.nearClipPlane, camera.farClipPlane);
}

// The first directional light of this scene in the list wins. The direction is the way the light
// travels; colorPass negates it for the shader.
SceneRenderer::Sun SceneRenderer::sun(const Scene& scene) const {
  for (const Light* light : RenderList::instance().lights())
    if (light->gameObject().scene() == &scene && light->type == Light::kDirectional)
      return {glm::normalize(light->transform().forward()),
              glm::vec3(light->color) * light->intensity, light->shadows};
  // From above, a little from the front left, as a default sky would.
  return {glm::normalize(glm::vec3(0.3f, -1.f, 0.45f)), glm::vec3(0.75f), true};
}

SceneRenderer::SkyLight SceneRenderer::skyLight(const Scene& scene) {
  SkyLight out;
  for (const Sky* sky : RenderList::instance().skies()) {
    if (sky->gameObject().scene() != &scene) continue;
    out.drawn = true;
    out.horizon = glm::vec3(sky->horizonColor);
    out.zenith = glm::vec3(sky->zenithColor);
    out.ambientAbove = sky->ambientAbove();
    out.ambientBelow = sky->ambientBelow();
    out.fog = sky->fog;
    out.fogStart = sky->fogStart;
    out.fogEnd = sky->fogEnd;
    return out;
  }
  out.ambientAbove = out.ambientBelow = kAmbient;
  return out;
}

// True when the set, order, pose or extent of the volumes changed since the last call. Drawables
// store an index into volumes_, so any of these makes the stored indices doubtful.
bool SceneRenderer::gatherVolumes(const Scene& scene) {
  volumes_.clear();
  for (AmbientVolume* v : RenderList::instance().ambientVolumes())
    if (v->gameObject().scene() == &scene) volumes_.push_back(v);
  bool changed = volumes_.size() != volumeKeys_.size();
  volumeKeys_.resize(volumes_.size());
  for (std::size_t i = 0; i < volumes_.size(); ++i) {
    const AmbientVolume* v = volumes_[i];
    // The light is left out: colorPass reads it anew for each mesh, so changing it needs no new
    // search.
    const VolumeKey key{v, v->transform().changeStamp(), v->center, v->size};
    if (key != volumeKeys_[i]) {
      volumeKeys_[i] = key;
      changed = true;
    }
  }
  return changed;
}

// Refreshes only what changed: names, matrices and boxes are compared with last time's, and
// differences that concern casters are passed on to shadows_, so that it can keep the map of a
// still scene. updateShadows and colorPass rely on the frame_ built here.
void SceneRenderer::prepare(const Scene& scene) {
  const bool volumesChanged = gatherVolumes(scene);
  const RenderList& list = RenderList::instance();
  if (list.version() != listVersion_) {
    // A renderer came or went: it may have been a caster.
    listVersion_ = list.version();
    shadows_.castersChanged();
  }
  const std::vector<RenderList::Slot>& slots = list.slots();
  // Entry i belongs to slot i. The array only grows; an old entry stays until the slot's
  // generation no longer matches it.
  if (drawables_.size() < slots.size()) drawables_.resize(slots.size());
  frame_.clear();
  shadows_.beginFrame();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Renderer* r = slots[i].renderer;
    if (!r || r->gameObject().scene() != &scene) continue;
    Drawable& d = drawables_[i];
    bool changed = false;
    if (d.generation != slots[i].generation) {
      d = Drawable{};
      d.generation = slots[i].generation;
      d.meshName = r->mesh;
      d.mesh = meshId(r->mesh);
      changed = true;
    } else if (r->mesh != d.meshName) {
      d.meshName = r->mesh;
      d.mesh = meshId(r->mesh);
      changed = true;
    }
    // Nothing to draw. A caster that lost its mesh must still leave the shadow map, hence the call
    // before skipping.
    if (d.mesh < 0) {
      if (d.caster) shadows_.castersChanged();
      d.caster = false;
      continue;
    }
    const std::string& path = r->drawnTexture().path;
    if (changed || path != d.texturePath) {
      d.texturePath = path;
      d.texture = textureId(path);
    }
    // The transform's stamp tells whether its world pose may have moved; the matrix is read
    // (and the box rebuilt) only then, and a stamp moved by rounding alone changes nothing.
    const Transform& t = r->transform();
    const std::uint64_t stamp = t.changeStamp();
    // Kept from before the update: a moved caster dirties the shadow map both where it was and
    // where it is.
    const Aabb before = d.box;
    bool moved = false;
    if (changed || stamp != d.stamp) {
      d.stamp = stamp;
      const glm::mat4 world = t.localToWorldMatrix();
      if (changed || world != d.world) {
        d.world = world;
        d.box = meshes_[static_cast<std::size_t>(d.mesh)]->bounds().transformed(world);
        moved = true;
      }
    }
    if (changed || moved || volumesChanged)
      d.volume = AmbientVolume::find(volumes_, scene, d.box.center());
    // Checked every frame, as the colour may fade: going from alpha 0.6 to 0.4 takes the mesh out
    // of the casters.
    const bool caster =
        r->castShadows && r->drawnColor().w >= kCasterAlpha && !ShadowFit::isGroundSlab(d.box);
    // A mesh that joined or left the casters, or changed shape as one, needs the broad call; one
    // that only moved reports its two boxes.
    if (caster != d.caster || (caster && changed)) {
      shadows_.castersChanged();
    } else if (caster && moved) {
      shadows_.casterMoved(before, d.box);
    }
    d.caster = caster;
    if (caster)
      shadows_.addCaster(d.box);
    else
      shadows_.addReceiver(d.box);
    frame_.push_back(static_cast<std::uint32_t>(i));
  }
}

// Replaces the contents of instanceVbo_ for both passes, so a pass must issue its draws before the
// other uploads. An Instance is copied byte for byte, in the layout the attribute slots expect.
void SceneRenderer::upload(const InstanceBatcher& batcher) {
  const auto& instances = batcher.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Fresh storage each pass: the driver need not wait for draws still reading the last data.
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceBatcher::Instance)),
               instances.data(), GL_STREAM_DRAW);
}

// Aims the map at a point a quarter of the largest extent ahead of the camera, or at the origin
// without one: for 40 m that is 10 m. Redraws all of it, a part or nothing, as ShadowFit decides.
void SceneRenderer::updateShadows(const Sun& s, const Camera* focus) {
  glm::vec3 ahead(0.f);
  if (focus)
    ahead =
        focus->transform().position() + focus->transform().forward() * (kMaxShadowExtent * 0.25f);
  const bool redraw = shadows_.fit(s.direction, ahead);
  // Turns a distance into a share of the map's depth: 0.05 over a span of 100 is 0.0005. It comes
  // before the early return so the shader's value follows the current fit.
  shadowBiasDepth_ = kShadowBias / shadows_.depthSpan();
  if (!redraw) return;
  ++shadowRedraws_;

  shadowBatch_.clear();
  // Without casters the batch stays empty, but the map is still cleared below, which leaves
  // everything lit.
  if (!shadows_.empty()) {
    const Frustum& volume = shadows_.dirtyVolume();
    for (std::uint32_t slot : frame_) {
      const Drawable& d = drawables_[slot];
      // Casters that stood still are drawn too when they reach into the dirty part, since the
      // clear wipes them there.
      if (d.caster && volume.intersects(d.box))
        shadowBatch_.add(d.mesh, 0, d.world, glm::vec4(1.f), false);
    }
  }
  shadowBatch_.build();

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  const bool part = !shadows_.whole();
  if (part) {
    // Only under the casters that moved: the rest of the map still holds.
    const float size = static_cast<float>(kShadowMapSize);
    const ShadowFit::Rect& r = shadows_.dirty();
    // Rounded outward to whole texels: in a map of 2048, 0.1 to 0.2 covers 204.8 to 409.6 and
    // becomes 204 to 410. The scissor limits the clear as well as the draws.
    const auto x0 = static_cast<GLint>(std::floor(r.min.x * size));
    const auto y0 = static_cast<GLint>(std::floor(r.min.y * size));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, static_cast<GLsizei>(std::ceil(r.max.x * size)) - x0,
              static_cast<GLsizei>(std::ceil(r.max.y * size)) - y0);
  }
  glClear(GL_DEPTH_BUFFER_BIT);
  if (!shadowBatch_.batches().empty()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep faces, so that surfaces do not
    // shadow themselves. Switched off again below because the colour pass fills polygons too.
    glPolygonOffset(2.f, 4.f);
    depth_.use();
    depth_.set(depthLightMatrix_, shadows_.lightMatrix());
    upload(shadowBatch_);
    for (const InstanceBatcher::Batch& b : shadowBatch_.batches()) {
      meshes_[static_cast<std::size_t>(b.mesh)]->drawInstanced(instanceVbo_, b.first, b.count);
      ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (part) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::colorPass(const Scene& scene, const Camera& camera, const glm::ivec4& viewport,
                              const Sun& s, const SkyLight& sky, bool withShadow) {
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  // glClear ignores the viewport, so the scissor keeps it off the other cameras' parts.
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  const glm::vec3 clear = sky.drawn ? sky.horizon : glm::vec3(camera.clearColor);
  glClearColor(clear.x, clear.y, clear.z, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  // The sky lies exactly at the cleared depth of 1, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);

  float aspect = static_cast<float>(viewport.z) / static_cast<float>(std::max(viewport.w, 1));
  const glm::mat4 viewProjection = projectionMatrix(camera, aspect) * viewMatrix(camera);
  const Frustum view(viewProjection);
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 forward = camera.transform().forward();
  const std::vector<RenderList::Slot>& slots = RenderList::instance().slots();
  colorBatch_.clear();
  for (std::uint32_t slot : frame_) {
    const Drawable& d = drawables_[slot];
    if (!view.intersects(d.box)) continue;
    const Renderer& r = *slots[slot].renderer;
    const glm::vec4& color = r.drawnColor();
    // A room's light of 0 would read as outdoors: the least above it stays a room, and dark.
    const glm::vec3 room =
        d.volume >= 0
            ? glm::max(volumes_[static_cast<std::size_t>(d.volume)]->light(), glm::vec3(1e-4f))
            : glm::vec3(0.f);
    // The distance is measured along the view direction, not straight to the mesh. The blended
    // flag decides on which side of the sky it is drawn.
    colorBatch_.add(d.mesh, d.texture, d.world, color, color.w < kOpaqueAlpha,
                    glm::dot(d.box.center() - eye, forward),
                    glm::vec4(room, std::clamp(r.drawnEmission(), 0.f, 1.f)));
  }
  colorBatch_.build();

  lit_.use();
  const LitUniforms& u = litUniforms_;
  lit_.set(u.viewProjection, viewProjection);
  lit_.set(u.lightMatrix, shadows_.lightMatrix());
  lit_.set(u.toSun, -s.direction);
  lit_.set(u.sunColor, s.color);
  lit_.set(u.ambientAbove, sky.ambientAbove);
  lit_.set(u.ambientBelow, sky.ambientBelow);
  lit_.set(u.eye, eye);
  lit_.set(u.horizon, sky.horizon);
  lit_.set(u.zenith, sky.zenith);
  // All fog by the far plane, whatever the sky asks, so nothing is seen to end at the clip.
  const float fogEnd = std::min(sky.fogEnd, camera.farClipPlane);
  // Kept short of the end so the division below stays finite. With start 50, end 300 and a far
  // plane at 200, the fog runs from 50 to 200 and is half strong at 125 m.
  const float fogStart = std::clamp(sky.fogStart, 0.f, fogEnd * 0.999f);
  lit_.set(u.fog, sky.fog && fogEnd > 0.f ? glm::vec3(fogStart, 1.f / (fogEnd - fogStart), 1.f)
                                          : glm::vec3(0.f));
  lit_.set(u.useShadow, withShadow ? 1 : 0);
  lit_.set(u.shadowTexel, 1.f / static_cast<float>(kShadowMapSize));
  lit_.set(u.shadowBias, shadowBiasDepth_);
  lit_.set(u.texture, 0);
  lit_.set(u.shadow, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);

  if (!colorBatch_.batches().empty()) upload(colorBatch_);
  bool blending = false;
  // Counts on the opaque batches coming before the first blended one: once blending is on, it
  // stays on to the end of the loop.
  for (const InstanceBatcher::Batch& b : colorBatch_.batches()) {
    if (!blending && b.blended) {
      // The sky goes in before the blended meshes, which need it behind them and write no depth to
      // hold it off. It also turns the depth mask back on, so it must precede the lines below.
      if (sky.drawn) skyPass(viewProjection, sky);
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const GpuTexture* t = textureTable_[static_cast<std::size_t>(b.texture)];
    (t ? *t : textures_.white()).bind(0);
    meshes_[static_cast<std::size_t>(b.mesh)]->drawInstanced(instanceVbo_, b.first, b.count);
    ++drawCalls_;
  }
  if (blending) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  } else if (sky.drawn) {
    skyPass(viewProjection, sky);
  }
  particlePass(scene, camera, viewProjection);
}

void SceneRenderer::skyPass(const glm::mat4& viewProjection, const SkyLight& sky) {
  sky_.use();
  sky_.set(skyInverseViewProjection_, glm::inverse(viewProjection));
  sky_.set(skyHorizon_, sky.horizon);
  sky_.set(skyZenith_, sky.zenith);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  // The three ids give corners (-1, -1), (3, -1) and (-1, 3), a triangle that covers the viewport
  // with no buffer.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  // The blended meshes after it draw with the lit program.
  lit_.use();
}

// Runs last and relies on the depth test colorPass left on, so meshes hide the particles behind
// them. Particles write no depth and blend in list order, without sorting.
void SceneRenderer::particlePass(const Scene& scene, const Camera& camera,
                                 const glm::mat4& viewProjection) {
  const std::vector<ParticleSystem*>& systems = RenderList::instance().particleSystems();
  bool any = false;
  for (const ParticleSystem* ps : systems)
    any = any || (ps->gameObject().scene() == &scene && !ps->particles().empty());
  if (!any) return;
  // Quads are spread along the camera's own axes, so they face it from any side.
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  particles_.use();
  particles_.set(particleViewProjection_, viewProjection);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  for (const ParticleSystem* ps : systems) {
    if (ps->gameObject().scene() != &scene || ps->particles().empty()) continue;
    particleVertices_.clear();
    const float half = ps->startSize * 0.5f;
    for (const ParticleSystem::Particle& p : ps->particles()) {
      glm::vec4 c = ps->startColor;
      // At 1.5 s of 2 s, a quarter of the alpha is left.
      c.w *= 1.f - std::clamp(p.age / p.lifetime, 0.f, 1.f);  // fades out as it ages
      glm::vec3 r = right * half, u = up * half;
      ParticleVertex a{p.position - r - u, {0, 0}, c}, b{p.position + r - u, {1, 0}, c},
          d{p.position + r + u, {1, 1}, c}, e{p.position - r + u, {0, 1}, c};
      for (const ParticleVertex& v : {a, b, d, a, d, e}) particleVertices_.push_back(v);
    }
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::render(const Scene& scene, glm::ivec2 drawable) {
  drawCalls_ = 0;
  cameras_.clear();
  for (const Camera* camera : RenderList::instance().cameras())
    if (camera->gameObject().scene() == &scene) cameras_.push_back(camera);
  // By depth, ties in creation order: an insertion sort, which keeps ties and needs no buffer.
  for (std::size_t i = 1; i < cameras_.size(); ++i)
    for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
      std::swap(cameras_[j], cameras_[j - 1]);
  // Both sides are drawn, so which way a mesh winds its triangles does not matter.
  glDisable(GL_CULL_FACE);
  // A plain backdrop where no camera's viewport reaches (menus are often UI only).
  glViewport(0, 0, drawable.x, drawable.y);
  glClearColor(0.08f, 0.08f, 0.1f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras_.empty()) return;
  if (shadowScene_ != &scene) {
    shadowScene_ = &scene;
    // The map still shows the other scene's casters, so all of it must be redrawn.
    shadows_.invalidate();
  }
  prepare(scene);
  const Sun s = sun(scene);
  const SkyLight sky = skyLight(scene);
  const bool shadows = s.shadows && shadowFbo_;
  if (shadows) {
    const Camera* focus = Camera::main();
    // All cameras share the one map, fitted to the main camera when it belongs to this scene, else
    // to the first in depth order.
    if (!focus || focus->gameObject().scene() != &scene) focus = cameras_.front();
    updateShadows(s, focus);
  }
  for (const Camera* camera : cameras_) {
    glm::vec4 v = glm::clamp(camera->viewport, glm::vec4(0.f), glm::vec4(1.f));
    // The size is cut to what is left of the target: x 0.5 with width 0.8 gives 0.5, which is 640
    // of 1280 pixels.
    glm::ivec4 px{static_cast<int>(v.x * static_cast<float>(drawable.x)),
                  static_cast<int>(v.y * static_cast<float>(drawable.y)),
                  static_cast<int>(std::min(v.z, 1.f - v.x) * static_cast<float>(drawable.x)),
                  static_cast<int>(std::min(v.w, 1.f - v.y) * static_cast<float>(drawable.y))};
    if (px.z <= 0 || px.w <= 0) continue;
    colorPass(scene, *camera, px, s, sky, shadows);
  }
  glDisable(GL_DEPTH_TEST);
}

}  // namespace od
