#pragma once

namespace od {

class KeyValueStore;
class Time;
class Input;
class SceneManager;
class Engine;

// The one hub through which game code reaches the running engine's services. Each getter
// returns a live service: when nothing was installed it hands out a built-in fallback (a store
// kept in memory, a clock at zero), so callers never check for null.
class Env {
 public:
  static KeyValueStore& store();
  static Time& time();
  static Input& input();
  static SceneManager& scenes();

  // Installed by the engine (or a test fixture); nullptr restores the fallback.
  static void setStore(KeyValueStore* store);
  static void setTime(Time* time);
  static void setInput(Input* input);
  static void setScenes(SceneManager* scenes);

 private:
  struct Slots {
    KeyValueStore* store = nullptr;
    Time* time = nullptr;
    Input* input = nullptr;
    SceneManager* scenes = nullptr;
  };
  static Slots& slots();
};

}  // namespace od
