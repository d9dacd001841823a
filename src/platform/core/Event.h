#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflector.h"

namespace od {

// A scene-authored list of callbacks raised with no arguments: each call names an object, a
// component type on it and an operation (with an optional argument). Code may add listeners too.
class Event {
 public:
  struct Call {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Arg arg;
  };

  std::vector<Call> calls;  // set by the scene

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Removes the listeners added in code; the scene's calls stay, as authored.
  void removeAllListeners() { listeners_.clear(); }
  // Drops the scene's calls too, for code that rebinds a control from scratch.
  void removeAllCalls() { calls.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke();

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace od
