/*
 * Owns one OpenGL texture name, made on the first upload and reused by later ones, and deletes it
 * with the object. All of it needs a current GL context. updateRed changes part of what uploadRed
 * stored.
 */
#include "platform/window/GpuTexture.h"

#include <epoxy/gl.h>

namespace od {

GpuTexture::~GpuTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

void GpuTexture::create(bool smooth) {
  if (!id_) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GpuTexture::uploadRgba(int width, int height, const std::uint8_t* rgba, bool smooth) {
  create(smooth);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  width_ = width;
  height_ = height;
}

void GpuTexture::uploadRed(int width, int height, const std::uint8_t* pixels) {
  create(true);
  // Rows are packed tight. At the usual alignment of 4, GL would read a 5 pixel wide row as 8
  // bytes and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  width_ = width;
  height_ = height;
}

void GpuTexture::updateRed(int x, int y, int width, int height, const std::uint8_t* pixels) {
  // Before the first upload there is no storage to write to, so this does nothing.
  if (!id_ || width <= 0 || height <= 0) return;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GpuTexture::bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace od
