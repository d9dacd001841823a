/*
 * Holds a picture set from code beside the texture file. Width, height and bytes change together
 * because hasPixels looks at the width alone, and each accepted change raises version_.
 */
#include "platform/ui/RawImage.h"

#include <string>

#include "platform/core/Log.h"

namespace od {

void RawImage::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // Sizes come from downloads: check in 64 bits so a huge claimed size cannot wrap around.
  const bool sized =
      width > 0 && height > 0 &&
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u == rgba.size();
  // A 2x2 picture must bring exactly 16 bytes; an empty one is refused too.
  if (!sized) {
    Log::write("RawImage " + gameObject().path() + ": refused a " + std::to_string(width) + "x" +
               std::to_string(height) + " picture with " + std::to_string(rgba.size()) +
               " bytes (RGBA needs 4 a pixel)");
    return;
  }
  pixelWidth_ = width;
  pixelHeight_ = height;
  pixels_ = std::move(rgba);
  ++version_;
}

void RawImage::clearPixels() {
  // With nothing to drop the version stays, so no needless upload follows.
  if (!hasPixels()) return;
  pixelWidth_ = pixelHeight_ = 0;
  pixels_.clear();
  pixels_.shrink_to_fit();
  ++version_;
}

void RawImage::setTexture(const Texture& t) {
  texture = t;
  pixelWidth_ = pixelHeight_ = 0;
  pixels_.clear();
  // clear alone keeps the capacity; this asks for the memory back.
  pixels_.shrink_to_fit();
  ++version_;
}

void RawImage::reflect(Reflector& r) {
  r.field("texture", texture);
  r.field("color", color);
  r.field("raycastTarget", raycastTarget);
}

}  // namespace od
