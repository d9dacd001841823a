#include "platform/core/InvokeQueue.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace od {

void InvokeQueue::add(Component* owner, std::string method, double due, float repeatRate) {
  calls_.push_back(
      Call{Ref<Component>(owner), owner, std::move(method), due, repeatRate, nextOrder_++});
}

void InvokeQueue::cancel(const Component* owner, std::string_view method) {
  for (Call& c : calls_)
    if (c.key == owner && (method.empty() || c.method == method)) c.cancelled = true;
}

bool InvokeQueue::pending(const Component* owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.key == owner && c.owner && (method.empty() || c.method == method);
  });
}

void InvokeQueue::run(const Time& time) {
  constexpr double kSlack = 1e-6;
  for (;;) {
    // The earliest due call, ties in the order they were asked for.
    Call* next = nullptr;
    for (Call& c : calls_)
      if (!c.cancelled && c.owner && c.due <= time.time() + kSlack &&
          (!next || c.due < next->due || (c.due == next->due && c.order < next->order)))
        next = &c;
    if (!next) break;
    Component* owner = next->owner.get();
    std::string method = next->method;
    if (next->rate > 0.f) {
      next->due += next->rate;
      // A repeat shorter than a frame fires once per frame, not in a burst.
      if (next->due <= time.time() + kSlack) next->due = time.time() + next->rate;
      next->order = nextOrder_++;
    } else {
      next->cancelled = true;
    }
    owner->callMethod(method);  // may add calls and move the list: `next` is stale from here
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) { return c.cancelled || !c.owner; }),
               calls_.end());
}

}  // namespace od
