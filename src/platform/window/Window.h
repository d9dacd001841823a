#pragma once
#include <glm/glm.hpp>
#include <string>

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

namespace od {

// The SDL2 window and its OpenGL context. Desktop builds ask for OpenGL 3.3 core; a phone build
// would ask for OpenGL ES 3.0, and the shaders are written for both (see glslHeader()).
class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a resizable, high-DPI aware window. False with `error` set when there is no display
  // or no suitable OpenGL.
  bool open(const std::string& title, int width, int height, std::string& error);
  bool isOpen() const { return window_ != nullptr; }

  void swap();
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

  // In pixels of the framebuffer (larger than the window size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  // In the window's own units, the ones mouse events use.
  glm::ivec2 windowSize() const;

  bool gles() const { return gles_; }
  // "#version 330 core" or "#version 300 es" with a default precision: the first lines of
  // every shader.
  const char* glslHeader() const;

  SDL_Window* sdl() const { return window_; }
  SDL_GLContext glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool fullscreen_ = false;
  bool gles_ = false;
  bool ownsVideo_ = false;
};

}  // namespace od
