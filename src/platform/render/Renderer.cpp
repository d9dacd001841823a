/*
 * Holds a renderer's shared look, makes its private material on demand and lists it in RenderList
 * while it is enabled. The private copy takes the fields as they stand at the first material()
 * call; later changes to color, mainTexture or emission no longer reach what is drawn. Mesh name
 * and emission are checked in awake, so values set after it are not checked here.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/RenderList.h"

namespace od {

Material& Renderer::material() {
  if (!own_) own_ = Material(name() + " (Instance)", color, mainTexture, emission);
  return *own_;
}

Material Renderer::sharedMaterial() const {
  return Material(name(), color, mainTexture, emission);
}

const std::vector<std::string>& Renderer::primitives() {
  static const std::vector<std::string> names{"box",      "sphere", "capsule",
                                              "cylinder", "plane",  "quad"};
  return names;
}

bool Renderer::isPrimitive(std::string_view meshName) {
  const auto& names = primitives();
  return std::find(names.begin(), names.end(), meshName) != names.end();
}

void Renderer::awake() {
  // The negated range test also catches NaN, which then fails the test against 1 and becomes 0;
  // 1.5 becomes 1 and -0.2 becomes 0.
  if (!(emission >= 0.f && emission <= 1.f)) {
    Log::write(std::string(typeName()) + " on " + gameObject().path() + ": emission " +
               std::to_string(emission) + " is outside 0..1; using " +
               (emission > 1.f ? "1" : "0"));
    emission = emission > 1.f ? 1.f : 0.f;
  }
  if (mesh.empty() || isPrimitive(mesh)) return;
  Log::write(std::string(typeName()) + " on " + gameObject().path() + ": no mesh named \"" + mesh +
             "\" (box, sphere, capsule, cylinder, plane, quad); drawing nothing");
  mesh.clear();
}

Renderer::~Renderer() {
  // Destroyed without being disabled first (a scene freed before it ran): leave no dangling slot.
  RenderList::instance().remove(*this);
}

void Renderer::onEnable() {
  RenderList::instance().add(*this);
}

void Renderer::onDisable() {
  RenderList::instance().remove(*this);
}

void Renderer::reflect(Reflector& r) {
  r.field("mesh", mesh);
  r.field("color", color);
  r.field("mainTexture", mainTexture);
  r.field("emission", emission);
  r.field("castShadows", castShadows);
}

}  // namespace od
