#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace od {

// An animation controller read from assets/animations/NAME.json (format in assets/README.md):
// parameters with defaults, states with keyframe tracks, a default state and transitions.
// Read-only once loaded; one instance is shared by every Animator naming it.
class AnimatorController {
 public:
  enum class ParamKind { Bool, Float, Int, Trigger };
  enum class Property { Position, Rotation, Scale };  // local pose; rotation in Euler degrees
  enum class Mode { True, False, Greater, Less, Equals, Set };

  struct Parameter {
    std::string name;
    ParamKind kind = ParamKind::Bool;
    float value = 0.f;  // the default; bools and triggers 0 or 1, ints whole
  };
  struct Key {
    float time = 0.f;  // seconds into the state
    glm::vec3 value{0.f};
  };
  struct Track {
    std::string path;  // "" is the animated object itself, else a child path ("Head/Cap")
    Property property = Property::Position;
    std::vector<Key> keys;  // ascending times
    // Linear between keys; before the first and after the last the end key holds.
    glm::vec3 sample(float seconds) const;
  };
  struct State {
    std::string name;
    float length = 1.f;  // seconds
    bool loop = true;
    std::vector<Track> tracks;
    const Track* track(const std::string& path, Property property) const;
  };
  struct Condition {
    std::string parameter;
    Mode mode = Mode::True;
    float value = 0.f;
  };
  struct Transition {
    std::string from;  // a state name or "any"
    std::string to;
    float duration = 0.f;  // seconds
    bool hasExitTime = false;
    float exitTime = 0.f;  // normalised time of the source state
    std::vector<Condition> conditions;
  };
  // A (path, property) pair some state keys: what the Animator writes every frame.
  struct Channel {
    std::string path;
    Property property = Property::Position;
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::string defaultState;
  std::vector<Transition> transitions;
  std::vector<Channel> channels;

  const State* state(const std::string& name) const;
  const Parameter* parameter(const std::string& name) const;

  // Reads a controller from JSON text; nullptr with `error` set to the first fault.
  static std::shared_ptr<const AnimatorController> parse(const std::string& text,
                                                         std::string* error);
  // assets/animations/NAME.json, read once per file: a missing or broken file is reported in
  // one log line naming it and the fault, and gives nullptr from then on.
  static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& assetDir,
                                                        const std::string& name);
  static void clearCache();  // forget every file read (tests, tools editing files)
};

}  // namespace od
