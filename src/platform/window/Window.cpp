#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace od {

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const std::string& title, int width, int height, std::string& error) {
#if defined(__linux__)
  // Probing for a display without one makes SDL's back ends print their own complaints; one
  // clear line from us says more. SDL_VIDEODRIVER still forces a driver (kmsdrm on a console).
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return false;
  }
  ownsVideo_ = true;
  // SDL's dummy and offscreen drivers open "windows" nobody can see: treat them as no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
    error = std::string("no display to open a window on (video driver ") + driver + ")";
    return false;
  }

  auto tryContext = [&](bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      return false;
    }
    gles_ = es;
    return true;
  };
  // A desktop GL 3.3 core context first; where the driver offers only GL ES (some ARM boards),
  // ES 3.0 runs the same shaders. ONDUTY_GLES=1 asks for ES first, to try the phone's shaders
  // on a desktop.
  const char* preferEs = std::getenv("ONDUTY_GLES");
  bool esFirst = preferEs && std::string(preferEs) == "1";
  if (!tryContext(esFirst) && !tryContext(!esFirst)) {
    error = std::string("cannot create an OpenGL 3.3 or OpenGL ES 3.0 context (") + SDL_GetError() +
            ")";
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Vsync where offered; the frame loop measures its own time either way.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return true;
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

const char* Window::glslHeader() const {
  return gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               : "#version 330 core\n";
}

}  // namespace od
