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

// The one hub through which game code reaches the running engine's services. Each getter
// returns a live service: when nothing was installed it hands out a built-in fallback (a store
// kept in memory, a clock at zero), so callers never check for null.
class Env {
 public:
  static KeyValueStore& store();
  static Time& time();
  static Input& input();
  static SceneManager& scenes();
  // Each of these is defined beside its service (UISystem.cpp, AudioService.cpp, ...).
  static UISystem& ui();
  static AudioService& audio();
  static OperatingSystem& os();
  static AdMediation& ads();
  static PhysicsWorld& physics();
  static HttpClient& http();
  static TweenService& tweens();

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
  };
  static Slots& slots();
};

}  // namespace od
