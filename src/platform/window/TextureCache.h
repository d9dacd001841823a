#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/window/GpuTexture.h"

namespace od {

class RawImage;

// Textures for the renderers: picture files under the asset folder (PNG or JPEG, decoded once
// and kept), pictures handed over at run time (RawImage pixels), and a plain white one for
// untextured surfaces. A file that is missing, too big or not a picture is reported once and
// then drawn as plain white.
class TextureCache {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

  void setAssetDir(std::filesystem::path dir) { assetDir_ = std::move(dir); }

  const GpuTexture& white();
  // nullptr for an empty path or a picture that cannot be used. A path seen before is found
  // without a copy of it.
  const GpuTexture* file(std::string_view assetPath);
  // The runtime picture of a raw image, uploaded again whenever it changed; nullptr without one.
  const GpuTexture* pixels(const RawImage& image);
  // Forgets runtime pictures not asked for since the last call (their images are gone or have
  // dropped them). Called once a frame.
  void endFrame();

 private:
  struct Runtime {
    std::unique_ptr<GpuTexture> texture;
    std::uint64_t version = 0;
    const void* data = nullptr;
    bool used = false;
  };
  std::filesystem::path assetDir_;
  std::unique_ptr<GpuTexture> white_;
  std::map<std::string, std::unique_ptr<GpuTexture>, std::less<>> files_;  // null: refused
  std::map<const RawImage*, Runtime> runtime_;
};

}  // namespace od
