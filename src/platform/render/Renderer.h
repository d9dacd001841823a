#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace od {

// What mesh and renderers share: a primitive shape and the scene's material settings. Headless
// runs keep this as data; a window back end draws it.
//
// `color`, `mainTexture` and `emission` are the shared settings the scene gives. material() makes
// this renderer's own copy on first use and from then on the renderer draws that copy, so a script
// that swaps a texture there changes this object only.
class Renderer : public Component {
 public:
  ~Renderer() override;

  std::string mesh;  // a primitive name (see primitives()); empty draws nothing
  glm::vec4 color{1.f, 1.f, 1.f, 1.f};
  Texture mainTexture;
  float emission = 0.f;  // see Material::emission; 0..1
  // Drawn into the sun's shadow map (when opaque enough). Off for flat ground and roads, which
  // shadow nothing beneath them yet fill the whole map each time it is drawn; the window back
  // end also leaves out on its own any thin, wide slab lying on the ground.
  bool castShadows = true;

  // The renderer's own material instance, created from the shared settings on first use.
  Material& material();
  // The shared settings as a material; follows the fields.
  Material sharedMaterial() const;
  bool hasOwnMaterial() const { return own_.has_value(); }
  // What is drawn: the own instance once there is one, else the shared settings.
  Material drawnMaterial() const { return own_ ? *own_ : sharedMaterial(); }
  // The same without a copy, for drawing every frame.
  const glm::vec4& drawnColor() const { return own_ ? own_->color : color; }
  const Texture& drawnTexture() const { return own_ ? own_->mainTexture : mainTexture; }
  float drawnEmission() const { return own_ ? own_->emission : emission; }
  // Its slot in RenderList while it runs, else -1.
  int renderSlot() const { return renderSlot_; }

  static const std::vector<std::string>& primitives();
  static bool isPrimitive(std::string_view name);

  // An unknown mesh name is a scene mistake: reported once, and nothing is drawn. An emission
  // outside 0..1 is reported and held to it.
  void awake() override;
  // Running renderers are listed in RenderList for the back end.
  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override;

 private:
  friend class RenderList;
  std::optional<Material> own_;
  int renderSlot_ = -1;
};

}  // namespace od
