#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/window/GpuTexture.h"
#include "platform/window/TextureCache.h"

namespace od {

namespace {
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vLightPos = uLightMatrix * world;
  gl_Position = uViewProjection * world;
}
)";
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadow;
uniform int uUseShadow;
uniform float uShadowTexel;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
out vec4 fragColor;
float lit() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadow, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - 0.002));
  return sum / 9.0;
}
void main() {
  vec4 base = texture(uTexture, vUv) * uColor;
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToSun), 0.0);
  float shade = (uUseShadow == 1 && diffuse > 0.0) ? lit() : 1.0;
  fragColor = vec4(base.rgb * (uAmbient + uSunColor * diffuse * shade), base.a);
}
)";
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightMatrix;
void main() { gl_Position = uLightMatrix * uModel * vec4(aPos, 1.0); }
)";
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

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

struct ParticleVertex {
  glm::vec3 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

constexpr glm::vec3 kAmbient{0.38f, 0.40f, 0.45f};

struct Item {
  const Renderer* renderer;
  Material material;
};
std::vector<Item> collect(const Scene& scene) {
  std::vector<Item> out;
  for (Renderer* r : scene.findObjectsOfType<Renderer>())
    if (!r->mesh.empty()) out.push_back({r, r->drawnMaterial()});
  // Opaque first, then the see-through ones, which blend over them.
  std::stable_partition(out.begin(), out.end(),
                        [](const Item& i) { return i.material.color.w >= 0.999f; });
  return out;
}
}  // namespace

SceneRenderer::~SceneRenderer() {
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool SceneRenderer::init(const char* glslHeader, std::string& error) {
  if (!lit_.build(glslHeader, kLitVertex, kLitFragment, error)) return false;
  if (!depth_.build(glslHeader, kDepthVertex, kDepthFragment, error)) return false;
  if (!particles_.build(glslHeader, kParticleVertex, kParticleFragment, error)) return false;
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Shadows are a nicety: draw without them rather than not at all.
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
  }
  return true;
}

const GpuMesh* SceneRenderer::mesh(const std::string& name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second.get();
  std::unique_ptr<GpuMesh>& slot = meshes_[name];
  PrimitiveMesh data;
  if (PrimitiveMesh::build(name, data)) {
    slot = std::make_unique<GpuMesh>();
    slot->upload(data);
  }
  return slot.get();
}

glm::mat4 SceneRenderer::viewMatrix(const Camera& camera) {
  const Transform& t = camera.transform();
  glm::mat4 world = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

glm::mat4 SceneRenderer::projectionMatrix(const Camera& camera, float aspect) {
  // Camera space looks down +z, which is what the left-handed projection expects.
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect > 0.f ? aspect : 1.f,
                               camera.nearClipPlane, camera.farClipPlane);
}

SceneRenderer::Sun SceneRenderer::sun(const Scene& scene) const {
  (void)scene;
  if (Light* light = Light::sun())
    return {glm::normalize(light->transform().forward()),
            glm::vec3(light->color) * light->intensity, light->shadows};
  // From above, a little from the front left, as a default sky would.
  return {glm::normalize(glm::vec3(0.3f, -1.f, 0.45f)), glm::vec3(0.75f), true};
}

glm::mat4 SceneRenderer::shadowPass(const Scene& scene, const Camera& camera, const Sun& s) {
  const float half = kShadowRange * 0.5f;
  glm::vec3 centre = camera.transform().position() + camera.transform().forward() * (half * 0.8f);
  // Snap the centre to whole shadow-map texels so shadows do not shimmer as the camera moves.
  const float texel = kShadowRange / static_cast<float>(kShadowMapSize);
  centre = glm::floor(centre / texel) * texel;
  glm::vec3 up = std::abs(s.direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(centre - s.direction * (kShadowRange * 2.f), centre, up);
  glm::mat4 proj = glm::orthoLH_NO(-half, half, -half, half, 0.1f, kShadowRange * 4.f);
  glm::mat4 lightMatrix = proj * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.f, 4.f);
  depth_.use();
  depth_.set("uLightMatrix", lightMatrix);
  for (const Item& item : collect(scene)) {
    if (item.material.color.w < 0.5f) continue;
    const GpuMesh* m = mesh(item.renderer->mesh);
    if (!m) continue;
    depth_.set("uModel", item.renderer->transform().localToWorldMatrix());
    m->draw();
    ++drawCalls_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return lightMatrix;
}

void SceneRenderer::colorPass(const Scene& scene, const Camera& camera, const glm::ivec4& viewport,
                              const Sun& s, const glm::mat4& lightMatrix, bool withShadow) {
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
  glm::vec4 clear = camera.clearColor;
  glClearColor(clear.x, clear.y, clear.z, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  float aspect = static_cast<float>(viewport.z) / static_cast<float>(std::max(viewport.w, 1));
  glm::mat4 viewProjection = projectionMatrix(camera, aspect) * viewMatrix(camera);
  lit_.use();
  lit_.set("uViewProjection", viewProjection);
  lit_.set("uLightMatrix", lightMatrix);
  lit_.set("uToSun", -s.direction);
  lit_.set("uSunColor", s.color);
  lit_.set("uAmbient", kAmbient);
  lit_.set("uUseShadow", withShadow ? 1 : 0);
  lit_.set("uShadowTexel", 1.f / static_cast<float>(kShadowMapSize));
  lit_.set("uTexture", 0);
  lit_.set("uShadow", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);

  bool blending = false;
  for (const Item& item : collect(scene)) {
    const GpuMesh* m = mesh(item.renderer->mesh);
    if (!m) continue;
    if (!blending && item.material.color.w < 0.999f) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    glm::mat4 model = item.renderer->transform().localToWorldMatrix();
    lit_.set("uModel", model);
    glUniformMatrix3fv(lit_.location("uNormalMatrix"), 1, GL_FALSE,
                       &glm::inverseTranspose(glm::mat3(model))[0][0]);
    lit_.set("uColor", item.material.color);
    const GpuTexture* t = textures_.file(item.material.mainTexture.path);
    (t ? *t : textures_.white()).bind(0);
    m->draw();
    ++drawCalls_;
  }
  if (blending) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  particlePass(scene, camera, viewProjection);
}

void SceneRenderer::particlePass(const Scene& scene, const Camera& camera,
                                 const glm::mat4& viewProjection) {
  std::vector<ParticleSystem*> systems = scene.findObjectsOfType<ParticleSystem>();
  if (systems.empty()) return;
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  particles_.use();
  particles_.set("uViewProjection", viewProjection);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  std::vector<ParticleVertex> vertices;
  for (const ParticleSystem* ps : systems) {
    if (ps->particles().empty()) continue;
    vertices.clear();
    const float half = ps->startSize * 0.5f;
    for (const ParticleSystem::Particle& p : ps->particles()) {
      glm::vec4 c = ps->startColor;
      c.w *= 1.f - std::clamp(p.age / p.lifetime, 0.f, 1.f);  // fades out as it ages
      glm::vec3 r = right * half, u = up * half;
      ParticleVertex a{p.position - r - u, {0, 0}, c}, b{p.position + r - u, {1, 0}, c},
          d{p.position + r + u, {1, 1}, c}, e{p.position - r + u, {0, 1}, c};
      vertices.insert(vertices.end(), {a, b, d, a, d, e});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::render(const Scene& scene, glm::ivec2 drawable) {
  drawCalls_ = 0;
  std::vector<Camera*> cameras = scene.findObjectsOfType<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  glDisable(GL_CULL_FACE);
  // A plain backdrop where no camera's viewport reaches (menus are often UI only).
  glViewport(0, 0, drawable.x, drawable.y);
  glClearColor(0.08f, 0.08f, 0.1f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cameras.empty()) return;
  Sun s = sun(scene);
  for (const Camera* camera : cameras) {
    glm::vec4 v = glm::clamp(camera->viewport, glm::vec4(0.f), glm::vec4(1.f));
    glm::ivec4 px{static_cast<int>(v.x * static_cast<float>(drawable.x)),
                  static_cast<int>(v.y * static_cast<float>(drawable.y)),
                  static_cast<int>(std::min(v.z, 1.f - v.x) * static_cast<float>(drawable.x)),
                  static_cast<int>(std::min(v.w, 1.f - v.y) * static_cast<float>(drawable.y))};
    if (px.z <= 0 || px.w <= 0) continue;
    bool shadows = s.shadows && shadowFbo_;
    glm::mat4 lightMatrix = shadows ? shadowPass(scene, *camera, s) : glm::mat4(1.f);
    colorPass(scene, *camera, px, s, lightMatrix, shadows);
  }
  glDisable(GL_DEPTH_TEST);
}

}  // namespace od
