#pragma once

namespace od {

class KeyValueStore;
class Time;
class Input;
class SceneManager;
class UISystem;
class AudioService;
class OperatingSystem;
class AdMediation;
class PhysicsWorld;
class HttpClient;
class TweenService;
class NavWorld;

// The one hub through which game code reaches the running engine's services. Each getter
// returns a live service: when nothing was installed it hands out a built-in fallback (a store
// kept in memory, a clock at zero), so callers never check for null.
class Env {
 public:
  // The core services are read inline from their slots: components ask for the time every
  // frame.
  static KeyValueStore& store() { return slots_.store ? *slots_.store : fallbackStore(); }
  static Time& time() { return slots_.time ? *slots_.time : fallbackTime(); }
  static Input& input() { return slots_.input ? *slots_.input : fallbackInput(); }
  static SceneManager& scenes() { return slots_.scenes ? *slots_.scenes : fallbackScenes(); }
  // Each of these is defined beside its service (UISystem.cpp, AudioService.cpp, ...).
  static UISystem& ui();
  static AudioService& audio();
  static OperatingSystem& os();
  static AdMediation& ads();
  static PhysicsWorld& physics();
  static HttpClient& http();
  static TweenService& tweens();
  static NavWorld& nav();

  // Installed by the engine (or a test fixture); nullptr restores the fallback.
  static void setStore(KeyValueStore* store);
  static void setTime(Time* time);
  static void setInput(Input* input);
  static void setScenes(SceneManager* scenes);
  static void setUi(UISystem* ui);
  static void setAudio(AudioService* audio);
  static void setOs(OperatingSystem* os);
  static void setAds(AdMediation* ads);
  static void setPhysics(PhysicsWorld* physics);
  static void setHttp(HttpClient* http);
  static void setTweens(TweenService* tweens);
  static void setNav(NavWorld* nav);

  // The services' own .cpp files reach their slots through this.
  struct Slots {
    KeyValueStore* store = nullptr;
    Time* time = nullptr;
    Input* input = nullptr;
    SceneManager* scenes = nullptr;
    UISystem* ui = nullptr;
    AudioService* audio = nullptr;
    OperatingSystem* os = nullptr;
    AdMediation* ads = nullptr;
    PhysicsWorld* physics = nullptr;
    HttpClient* http = nullptr;
    TweenService* tweens = nullptr;
    NavWorld* nav = nullptr;
  };
  static Slots& slots() { return slots_; }

 private:
  static KeyValueStore& fallbackStore();
  static Time& fallbackTime();
  static Input& fallbackInput();
  static SceneManager& fallbackScenes();

  static Slots slots_;
};

// Constant-initialised, so reading a slot needs no guard or call.
inline constinit Env::Slots Env::slots_{};

}  // namespace od
