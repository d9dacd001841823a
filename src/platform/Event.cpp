#include "platform/Event.h"

#include "platform/Component.h"
#include "platform/Log.h"

namespace od {

void Event::Invoke() {
  // Copies: a callback may change the list (a button removing its own listeners, say).
  std::vector<Call> authored = calls;
  for (const Call& call : authored) {
    GameObject* target = call.target.get();
    if (!target) continue;  // target destroyed since the scene was authored
    Component* c = target->GetComponent(call.component);
    if (!c) {
      Log::Write("event call: no " + call.component + " on " + target->path());
      continue;
    }
    c->CallMethod(call.method, call.arg);
  }
  auto listeners = listeners_;
  for (auto& l : listeners) l();
}

}  // namespace od
