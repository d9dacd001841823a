#include "platform/core/Event.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace od {

void Event::invoke() {
  // Copies: a callback may change the list (a button removing its own listeners, say).
  std::vector<Call> authored = calls;
  for (const Call& call : authored) {
    GameObject* target = call.target.get();
    if (!target) continue;  // target destroyed since the scene was authored
    Component* c = target->getComponent(call.component);
    if (!c) {
      Log::write("event call: no " + call.component + " on " + target->path());
      continue;
    }
    c->callMethod(call.method, call.arg);
  }
  auto listeners = listeners_;
  for (auto& l : listeners) l();
}

}  // namespace od
