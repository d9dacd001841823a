/*
 * Hands out GPU textures by asset path, by runtime image, or as a single white pixel, creating
 * each on first request. A file is read, decoded and uploaded once, and its result, good or
 * refused, stays in files_ from then on. Runtime pictures live from one endFrame() to the next and
 * have to be asked for in between to stay. The returned textures belong to the cache.
 */
#include "platform/window/TextureCache.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/PictureDecoder.h"
#include "platform/ui/RawImage.h"

namespace od {

const GpuTexture& TextureCache::white() {
  if (!white_) {
    const std::uint8_t px[4] = {255, 255, 255, 255};
    white_ = std::make_unique<GpuTexture>();
    white_->uploadRgba(1, 1, px, false);
  }
  return *white_;
}

const GpuTexture* TextureCache::file(std::string_view name) {
  if (name.empty()) return nullptr;
  auto it = files_.find(name);
  if (it != files_.end()) return it->second.get();
  const std::string assetPath(name);
  // The null entry goes in before the file is touched, so each refusal below can simply return:
  // the next call finds the null and neither reads nor logs again.
  std::unique_ptr<GpuTexture>& slot = files_[assetPath];

  std::filesystem::path path = assetDir_ / assetPath;
  std::error_code ec;
  std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec) {
    Log::write("texture " + assetPath + ": cannot read the file");
    return nullptr;
  }
  if (bytes > kMaxFileBytes) {
    Log::write("texture " + assetPath + ": file of " + std::to_string(bytes) +
               " bytes is over the limit of " + std::to_string(kMaxFileBytes));
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PictureDecoder::Picture picture;
  std::string error;
  if (!in.good() && !in.eof()) {
    Log::write("texture " + assetPath + ": cannot read the file");
    return nullptr;
  }
  if (!PictureDecoder::decode(data, picture, error)) {
    Log::write("texture " + assetPath + ": " + error);
    return nullptr;
  }
  slot = std::make_unique<GpuTexture>();
  slot->uploadRgba(picture.width, picture.height, picture.rgba.data());
  return slot.get();
}

const GpuTexture* TextureCache::pixels(const RawImage& image) {
  if (!image.hasPixels()) return nullptr;
  const auto& px = image.pixels();
  // The buffer has to hold exactly four bytes per pixel: a 2 by 3 picture needs 24.
  if (px.size() != static_cast<std::size_t>(image.pixelWidth()) *
                       static_cast<std::size_t>(image.pixelHeight()) * 4u)
    return nullptr;
  Runtime& r = runtime_[&image];
  r.used = true;
  // The data pointer guards against a new image that happens to reuse a freed one's address.
  if (!r.texture || r.version != image.textureVersion() || r.data != px.data()) {
    if (!r.texture) r.texture = std::make_unique<GpuTexture>();
    r.texture->uploadRgba(image.pixelWidth(), image.pixelHeight(), px.data());
    r.version = image.textureVersion();
    r.data = px.data();
  }
  return r.texture.get();
}

void TextureCache::endFrame() {
  for (auto it = runtime_.begin(); it != runtime_.end();) {
    // Not asked for since the previous call, so its texture is freed. The others are unmarked and
    // must be requested again to survive the next call.
    if (!it->second.used) {
      it = runtime_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace od
