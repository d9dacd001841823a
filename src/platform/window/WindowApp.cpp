/*
 * Runs the game in a window: it opens the window and everything that draws, sounds or listens,
 * then drives the engine frame by frame. run() only measures time and calls the engine; the
 * picture comes from present(), hooked into the engine's frame, which pumps SDL events, draws and
 * swaps. Real events and the scripted clicks, keys and buttons pass through the same SDL queue and
 * end in handle(), which feeds Input and UISystem. The sets of held keys, buttons and axes exist
 * so that input can be let go when its release will not arrive. open() has to succeed before run()
 * has anything to show.
 */
#include "platform/window/WindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/Env.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/services/OperatingSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Font.h"
#include "platform/window/FrameTimeOverlay.h"
#include "platform/window/MixerAudioBackend.h"
#include "platform/window/ObjectBrowser.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/TextureCache.h"
#include "platform/window/UIRenderer.h"
#include "platform/window/Window.h"

namespace od {

namespace {
// Mouse and finger events are both reduced to these phases before pointer() passes them to the UI.
enum Phase { kDown, kMove, kUp };

// SDL reports stick and trigger positions as 16-bit integers.
constexpr float kAxisRange = 32767.f;
}  // namespace

WindowApp::WindowApp(Engine& engine) : engine_(engine) {}

WindowApp::~WindowApp() {
  // The audio service is detached before the backend is destroyed so it keeps no pointer to it,
  // and only if the backend is still ours, so that one set by somebody else stays.
  if (audio_ && Env::audio().backend() == audio_.get()) Env::audio().setBackend(nullptr);
  audio_.reset();
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
  // Detaching takes a device index, while virtualPad_ is an instance id: indexes shift as devices
  // come and go, so the current one is looked up.
  if (virtualPad_ >= 0)
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == virtualPad_) SDL_JoystickDetachVirtual(i);
  // GL objects go before their context.
  inspector_.reset();
  // Both renderers hold references to the texture cache, and the UI renderer also to the font, so
  // they go before either.
  ui_.reset();
  scene_.reset();
  font_.reset();
  textures_.reset();
  window_.reset();
}

// Only the window and the shaders are required. Font, inspector, controllers and sound log their
// failure and the game goes on without them. The window comes first because the rest of the
// drawing code needs its GL context.
bool WindowApp::open(const std::string& title, const std::filesystem::path& assetDir,
                     std::string& error) {
  // A touch is the pointer itself; SDL's mouse events made up from touches would click twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  window_ = std::make_unique<Window>();
  if (!window_->open(title, UISystem::kDefaultWidth, UISystem::kDefaultHeight, error)) {
    window_.reset();
    return false;
  }
  auto glString = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  Log::write("OpenGL " + glString(GL_VERSION) + " on " + glString(GL_RENDERER));
  textures_ = std::make_unique<TextureCache>();
  textures_->setAssetDir(assetDir);
  font_ = std::make_unique<Font>();
  std::string fontError;
  if (!font_->load(OD_DEFAULT_FONT, fontError))
    Log::write("no text will show: " + fontError + " (Debian package fonts-dejavu-core)");
  scene_ = std::make_unique<SceneRenderer>(*textures_);
  ui_ = std::make_unique<UIRenderer>(*textures_, *font_);
  overlay_ = std::make_unique<FrameTimeOverlay>();
  if (!scene_->init(window_->glslHeader(), error) || !ui_->init(window_->glslHeader(), error)) {
    error = "the OpenGL driver refused our shaders: " + error;
    return false;
  }

  inspector_ = std::make_unique<ObjectBrowser>();
  if (!inspector_->init(window_->sdl(), window_->glContext(), window_->gles()))
    Log::write("the scene inspector (F1) is not available");

  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::write(std::string("no game controllers: ") + SDL_GetError());

  audio_ = std::make_unique<MixerAudioBackend>();
  std::string audioError;
  if (audio_->open(assetDir, audioError)) {
    Env::audio().setBackend(audio_.get());
  } else {
    Log::write(audioError + "; playing silently");
    audio_.reset();
  }

  Env::os().setHeadless(false);
  syncScreenSize();
  // Opening again must not add a second hook, or each engine frame would draw and swap twice.
  if (!hooked_) {
    engine_.addFrameHook([this] { present(); });
    hooked_ = true;
  }
  return true;
}

bool WindowApp::quitRequested() const {
  return closed_ || Env::os().quitRequested();
}

// A negative limit means none: run(-1, -1) goes on until a quit is requested, while 0 frames
// returns at once. Whichever limit is reached first ends the loop, and both are checked between
// frames.
void WindowApp::run(long frames, double seconds) {
  double elapsed = 0.0;  // game time, or real time while the game stands at time scale 0
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (long n = 0; !quitRequested(); ++n) {
    if (frames >= 0 && n >= frames) break;
    if (seconds >= 0 && elapsed >= seconds) break;
    Uint64 now = SDL_GetPerformanceCounter();
    // Counter ticks over ticks per second: 16,000 ticks at a frequency of 1,000,000 make 0.016
    // seconds.
    float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    // The first frame has no measured time yet: it counts as one 60th of a second.
    if (n == 0) dt = 1.f / 60.f;
    // After a long stall the engine still gets at most kMaxFrameTime, so the game doesn't leap
    // ahead in one step; a frame too short to measure gets at least kMinFrameTime.
    engine_.frame(std::clamp(dt, kMinFrameTime, kMaxFrameTime));
    const Time& time = engine_.time();
    elapsed += time.timeScale() > 0.f ? time.deltaTime() : time.unscaledDeltaTime();
  }
}

// The shortcuts are read before the events are pumped, so a key that arrives during this call can
// act at the next present() at the earliest.
void WindowApp::present() {
  if (!window_) return;
  // Read from Input rather than from SDL's events, so scenarios can press them too.
  Input& input = Env::input();
  if (input.getKeyDown("F11")) window_->toggleFullscreen();
  if (input.getKeyDown("F3")) overlay_->toggle();
  if (input.getKeyDown("F1")) inspector_->toggle();
  pumpEvents();
  // Taken after the events and the fullscreen switch, as both can change the drawable size, and
  // before drawing, so that the UI is laid out for the size it is drawn at.
  syncScreenSize();
  draw();
  window_->swap();
  // Real time from one shown frame to the next, whatever clock the frames themselves ran on.
  Uint64 now = SDL_GetPerformanceCounter();
  // Zero means no frame has been shown yet, so there is no interval to record.
  if (lastPresent_)
    overlay_->record(static_cast<float>(static_cast<double>(now - lastPresent_) /
                                        static_cast<double>(SDL_GetPerformanceFrequency())),
                     drawCalls_);
  lastPresent_ = now;
}

// Order matters here: the scene first, the UI over it, then the overlay, and the inspector on top.
// It is shared by present() and screenshot(), and leaves the swap to them.
void WindowApp::draw() {
  glm::ivec2 size = window_->drawableSize();
  int drawCalls = 0;
  if (Scene* scene = engine_.scenes().activeScene()) {
    scene_->render(*scene, size);
    ui_->draw(*scene, Env::ui(), size);
    drawCalls = scene_->drawCalls() + ui_->drawCalls();
  } else {
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Stored before the overlay draws, so the number it is given counts the scene and the UI but not
  // the overlay itself.
  drawCalls_ = drawCalls;
  if (overlay_->visible) {
    ui_->begin(size);
    overlay_->draw(*ui_, size.x, size.y);
    ui_->end();
  }
  inspector_->draw(engine_.scenes().activeScene());
  // Only after the last drawing, because this frees runtime textures nobody asked for during the
  // frame.
  textures_->endFrame();
}

bool WindowApp::screenshot(const std::string& file, std::string& error) {
  if (!window_) {
    error = "no window";
    return false;
  }
  syncScreenSize();
  draw();
  // The picture has to be read before the swap, after which the back buffer's contents are
  // undefined.
  bool ok = Screenshot::capture(window_->drawableSize(), file, error);
  window_->swap();
  if (ok) Log::write("screenshot " + file);
  return ok;
}

// Plays a left click at a point in window units with a top-left origin. Valid positions stop short
// of the size: in a window 1280 wide, x may be 1279 but not 1280. Press and release are queued
// together and handled before this returns, so they take the same path as a real click, including
// the inspector's chance to take them.
bool WindowApp::mouseClick(glm::vec2 windowPos, std::string& error) {
  if (!window_) {
    error = "no window";
    return false;
  }
  glm::ivec2 win = window_->windowSize();
  if (windowPos.x < 0.f || windowPos.y < 0.f || windowPos.x >= static_cast<float>(win.x) ||
      windowPos.y >= static_cast<float>(win.y)) {
    error = "the point is outside the " + std::to_string(win.x) + "x" + std::to_string(win.y) +
            " window";
    return false;
  }
  for (Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
    SDL_Event e{};
    e.button.type = type;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = SDL_GetWindowID(window_->sdl());
    e.button.which = 0;  // the mouse, not a touch SDL turned into one
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // The position is known not to be negative, so cutting off the fraction (10.9 becomes 10)
    // keeps it inside the window.
    e.button.x = static_cast<Sint32>(windowPos.x);
    e.button.y = static_cast<Sint32>(windowPos.y);
    if (SDL_PushEvent(&e) < 0) {
      error = std::string("SDL refused the mouse event: ") + SDL_GetError();
      return false;
    }
  }
  pumpEvents();
  return true;
}

// Presses or releases one key through SDL's queue, so it is tracked in heldKeys_ like a real one
// and is also let go when the window loses focus. Each press needs its own call for the release.
bool WindowApp::key(const std::string& name, bool down, std::string& error) {
  if (!window_) {
    error = "no window";
    return false;
  }
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (code == SDLK_UNKNOWN) {
    error = "\"" + name + "\" is not an SDL key name";
    return false;
  }
  // Zeroing the event also leaves its repeat count at 0; handle() would ignore a repeated press.
  SDL_Event e{};
  e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.timestamp = SDL_GetTicks();
  e.key.windowID = SDL_GetWindowID(window_->sdl());
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = code;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  if (SDL_PushEvent(&e) < 0) {
    error = std::string("SDL refused the key event: ") + SDL_GetError();
    return false;
  }
  pumpEvents();
  return true;
}

// Works through a virtual controller that is attached on first use and kept for later calls until
// the destructor detaches it.
bool WindowApp::controllerButton(const std::string& name, bool down, std::string& error) {
  if (!window_) {
    error = "no window";
    return false;
  }
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) {
    error = "\"" + name + "\" is not an SDL game-controller button";
    return false;
  }
  if (virtualPad_ < 0) {
    // A script's controller has no hands on the keyboard to take the window's focus away.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full set of axes and buttons, an SDL button value can serve directly as the index
    // of the virtual button below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "On Duty scripted controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
      error = std::string("SDL could not attach a virtual controller: ") + SDL_GetError();
      return false;
    }
    // The instance id stays the same while the device is attached, and it is the key that
    // controllers_ uses.
    virtualPad_ = SDL_JoystickGetDeviceInstanceID(index);
    pumpEvents();  // its "added" event opens it, as a controller plugged in
  }
  auto it = controllers_.find(virtualPad_);
  if (it == controllers_.end()) {
    error = "the virtual controller was not opened";
    return false;
  }
  // SDL maps a virtual controller's buttons in its own button order.
  if (SDL_JoystickSetVirtualButton(SDL_GameControllerGetJoystick(it->second), button,
                                   down ? SDL_PRESSED : SDL_RELEASED) != 0) {
    error = std::string("SDL refused the button: ") + SDL_GetError();
    return false;
  }
  // Setting the button only changes the device's state; polling makes SDL turn the change into an
  // event for handle().
  pumpEvents();
  return true;
}

void WindowApp::syncScreenSize() {
  glm::ivec2 size = window_->drawableSize();
  UISystem& ui = Env::ui();
  // A drawable with no width or height leaves the last usable size in place, and an unchanged size
  // does not disturb the UI.
  if (size.x > 0 && size.y > 0 && (size.x != ui.screenWidth() || size.y != ui.screenHeight()))
    ui.setScreenSize(size.x, size.y);
}

glm::vec2 WindowApp::toScreen(glm::vec2 windowPos) const {
  // Mouse events come in window units, top-left origin; the UI wants drawable pixels from the
  // bottom-left, as UISystem documents.
  glm::ivec2 win = window_->windowSize();
  glm::ivec2 px = window_->drawableSize();
  float sx = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.f;
  float sy = win.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.f;
  // In a 1280 by 720 window with a 2560 by 1440 drawable, the point (100, 50) becomes (200, 1339).
  // The extra 1 is there because rows run from 0 to 1439: the window's top row maps to 1439, not
  // 1440.
  return {windowPos.x * sx, static_cast<float>(px.y) - 1.f - windowPos.y * sy};
}

void WindowApp::pointer(int phase, glm::vec2 screenPos) {
  UISystem& ui = Env::ui();
  if (phase == kDown)
    ui.pointerDown(screenPos);
  else if (phase == kMove)
    ui.pointerMove(screenPos);
  else
    ui.pointerUp(screenPos);
}

void WindowApp::releaseHeldKeys() {
  for (const std::string& key : heldKeys_) Env::input().releaseKey(key);
  heldKeys_.clear();
}

void WindowApp::releaseController() {
  // A controller pulled out mid-press never sends the release.
  for (const std::string& b : heldButtons_) Env::input().releaseButton(b);
  heldButtons_.clear();
  // An axis reports only changes, so without this a stick pulled out while tilted would stay
  // tilted.
  for (const std::string& a : heldAxes_) Env::input().setControllerAxis(a, 0.f);
  heldAxes_.clear();
}

// Pauses the sound while another window has the focus, then puts back the earlier state: a game
// that was already paused stays paused on return. The blurred_ flag makes a repeated loss do
// nothing; otherwise the second one would remember our own pause as the game's.
void WindowApp::focus(bool gained) {
  AudioService& audio = Env::audio();
  if (!gained && !blurred_) {
    blurred_ = true;
    pausedBeforeBlur_ = audio.paused();
    audio.setPause(true);
    // Keys let go while another window has the focus never send their release.
    releaseHeldKeys();
  } else if (gained && blurred_) {
    blurred_ = false;
    audio.setPause(pausedBeforeBlur_);
  }
}

// Empties the whole queue. The inspector sees each event first, and what it takes never reaches
// the game.
void WindowApp::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!inspector_->handle(e)) handle(e);
}

void WindowApp::handle(const SDL_Event& e) {
  Input& input = Env::input();
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus(true);
      break;
    case SDL_KEYDOWN: {
      // The system's auto-repeat is not a new press, so holding a key counts once.
      if (e.key.repeat) break;
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (name.empty()) break;
      // Remembered so that releaseHeldKeys() can let go of it if the release goes to another
      // window.
      heldKeys_.insert(name);
      input.pressKey(name);
      break;
    }
    case SDL_KEYUP: {
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (name.empty()) break;
      heldKeys_.erase(name);
      input.releaseKey(name);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Only the left button acts as the pointer. Mouse events made from touches are dropped
      // because the finger events below already cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp,
              toScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(kMove, toScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer until it lifts; others are ignored.
      if (e.type == SDL_FINGERDOWN && activeFinger_ < 0) activeFinger_ = e.tfinger.fingerId;
      if (e.tfinger.fingerId != activeFinger_) break;
      glm::ivec2 px = window_->drawableSize();
      // Finger positions are fractions of the window from its top-left corner: (0.25, 0.5) on a
      // 1280 by 720 drawable becomes (320, 359).
      glm::vec2 pos{e.tfinger.x * static_cast<float>(px.x),
                    static_cast<float>(px.y) - 1.f - e.tfinger.y * static_cast<float>(px.y)};
      int phase = e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERUP ? kUp : kMove;
      if (phase == kUp) activeFinger_ = -1;
      pointer(phase, pos);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id. The
      // map is keyed by instance id, so the index is converted here, and a controller already open
      // is not opened twice.
      if (controllers_.count(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) break;
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(e.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        releaseController();
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const char* name =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      if (!name) break;
      // The negative end reaches -32768, which divided by 32767 falls just below -1, hence the
      // clamp.
      float v = std::clamp(static_cast<float>(e.caxis.value) / kAxisRange, -1.f, 1.f);
      // A stick at rest rarely reads exactly 0. Values outside the dead zone pass unscaled, so the
      // axis jumps from 0 straight to about kStickDeadZone.
      if (std::abs(v) < kStickDeadZone) v = 0.f;
      heldAxes_.insert(name);
      input.setControllerAxis(name, v);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Named as SDL names them ("a", "start", "dpup"): the bindings' names.
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (!name) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        // Kept until the matching release, so that unplugging the controller can let go of the
        // button.
        heldButtons_.insert(name);
        input.pressButton(name);
      } else {
        heldButtons_.erase(name);
        input.releaseButton(name);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace od
