#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflector.h"

namespace od {

// A scene-authored list of callbacks raised with no arguments: each call names an object, a
// component type on it and an operation (with an optional argument). Code may add listeners too.
// The two are kept apart: the scene's calls in `calls`, code's listeners inside, and each has
// its own remover. invoke() runs the calls first, in order, then the listeners; a change made
// by a callback (adding or removing) counts from the next invoke on.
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
  // Removes the scene's calls; code's listeners stay. Code that rebinds a control from scratch
  // calls both.
  void removeAllCalls() { calls.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke();

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace od
