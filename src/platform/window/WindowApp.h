#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace od {

class Engine;
class Font;
class MixerAudioBackend;
class SceneRenderer;
class TextureCache;
class UIRenderer;
class Window;
class FrameTimeOverlay;
class ObjectBrowser;

// The windowed game: opens the window, hooks into the engine's frame to draw the scene and the
// UI and to feed keyboard, mouse, touch and game-controller input into Env::input() and
// Env::ui(), and runs the frame loop with the real frame time.
class WindowApp {
 public:
  // Frames that took longer (a stall, a debugger) count as this long, so the game never jumps.
  static constexpr float kMaxFrameTime = 0.1f;
  static constexpr float kMinFrameTime = 1e-4f;
  static constexpr float kStickDeadZone = 0.2f;

  explicit WindowApp(Engine& engine);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // False with `error` set when there is no display or no usable OpenGL.
  bool open(const std::string& title, const std::filesystem::path& assetDir, std::string& error);

  // Runs frames until the window is closed or Env::os().quit() was asked for; with a limit,
  // also until `frames` frames ran (>= 0) or `seconds` of game time went by (>= 0).
  void run(long frames = -1, double seconds = -1.0);
  // Draws the current state and writes it to a PNG.
  bool screenshot(const std::string& file, std::string& error);
  // A left click at `windowPos` (window units, top-left origin) pushed as SDL mouse events and
  // handled at once by the window's own event loop, the path a player's click takes.
  bool mouseClick(glm::vec2 windowPos, std::string& error);
  // A key (SDL key name: "Return", "Escape", "Left Shift") pressed or released, pushed as an SDL
  // keyboard event and handled at once by the window's own event loop.
  bool key(const std::string& name, bool down, std::string& error);
  // A controller button (SDL game-controller name: "a", "start", "dpup") pressed or released on
  // a virtual controller that SDL attaches for it on first use, so the press takes the whole SDL
  // path: the device, its controller mapping, its events and the window's event loop.
  bool controllerButton(const std::string& name, bool down, std::string& error);

  bool quitRequested() const;
  // Draw calls of the last drawn frame, scene and UI (what the F3 overlay shows).
  int drawCalls() const { return drawCalls_; }

 private:
  void present();
  void draw();
  void pumpEvents();
  void handle(const SDL_Event& e);
  void pointer(int phase, glm::vec2 windowPos);
  glm::vec2 toScreen(glm::vec2 windowPos) const;
  void syncScreenSize();
  void focus(bool gained);
  void releaseHeldKeys();
  void releaseController();

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UIRenderer> ui_;
  std::unique_ptr<FrameTimeOverlay> overlay_;
  std::unique_ptr<ObjectBrowser> inspector_;
  std::unique_ptr<MixerAudioBackend> audio_;
  std::set<std::string> heldKeys_;
  std::set<std::string> heldButtons_;  // controller buttons and axes that are not at rest
  std::set<std::string> heldAxes_;
  std::map<int, SDL_GameController*> controllers_;
  int virtualPad_ = -1;  // instance id of the scripted controller, once attached
  long long activeFinger_ = -1;
  bool closed_ = false;
  bool pausedBeforeBlur_ = false;
  bool blurred_ = false;
  bool hooked_ = false;
  unsigned long long lastPresent_ = 0;  // SDL performance counter at the last swap
  int drawCalls_ = 0;
};

}  // namespace od
