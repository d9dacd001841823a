#pragma once
#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Reflector.h"

namespace od {

class Scenario;

// One step of a scenario while its kind reads it. A kind's parser takes the step's values
// through the typed readers below, which check them as they read; a value of the wrong type or
// out of range ends the load with a message naming the step, its kind and the field. Any key the
// parser never read is refused too (a misspelt "vaule" fails instead of being ignored).
class ScenarioStep {
 public:
  // What the step does when its turn comes: false with `why` set fails the run there.
  using Action = std::function<bool(Scenario& run, std::string& why)>;
  // Reads the step and returns its action; the readers throw Fault on a bad value.
  using Parser = Action (*)(ScenarioStep& step);
  struct Kind {
    const char* name;  // the key that names the step, and its main value: {"wait": 2.5}
    Parser parse;
  };
  // What the readers throw; Scenario::load turns it into the message.
  struct Fault {
    std::string message;
  };

  ScenarioStep(const nlohmann::json& step, const Kind& kind) : step_(step), kind_(kind) {}

  const char* kindName() const { return kind_.name; }
  bool has(const char* field) const;

  // Each reader marks `field` as read. `field` is the kind's own name for the main value.
  std::string text(const char* field);  // a non-empty string
  // A finite number within [min, max]; `fallback` when the field is left out, if one is given.
  double number(const char* field, double min, double max);
  double number(const char* field, double min, double max, double fallback);
  long count(const char* field, long min, long max);  // a whole number within [min, max]
  bool flag(const char* field, bool fallback);        // true or false
  glm::vec2 point(const char* field);                 // [x, y], finite numbers
  const nlohmann::json& value(const char* field);     // any JSON value, required
  // An operation's argument: a bool, a number or a string; no argument when left out.
  Arg arg(const char* field);

  // Keys that no reader took (notes, beginning with '_', aside).
  std::string unreadKey() const;

 private:
  const nlohmann::json& field(const char* name, const char* expected);
  [[noreturn]] void fail(const char* field, const std::string& what) const;

  const nlohmann::json& step_;
  const Kind& kind_;
  std::set<std::string> read_;
};

}  // namespace od
