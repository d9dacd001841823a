#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"

namespace od {

// A texture filling its RectTransform's rect. Besides the scene's texture file it can show a
// picture handed over from code (a decoded download): RGBA8 pixels, rows bottom to top.
// The runtime picture, when set, takes the place of the texture file.
class RawImage final : public Component {
  OD_COMPONENT(RawImage)
 public:
  Texture texture;
  glm::vec4 color{1, 1, 1, 1};  // RGBA 0..1
  bool raycastTarget = true;

  // Takes a width x height RGBA picture (4 bytes a pixel). A size that does not match the data
  // is refused with one log line and the picture shown stays as it was.
  void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Drops the runtime picture: the texture file shows again.
  void clearPixels();
  // Replaces the texture file and drops any runtime picture.
  void setTexture(const Texture& t);

  bool hasPixels() const { return pixelWidth_ > 0; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Goes up each time the picture changes from code, so a renderer knows to upload it again.
  std::uint64_t textureVersion() const { return version_; }

  void reflect(Reflector& r) override;

 private:
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace od
