#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace od {

class Component;
class Time;

// Delayed and repeating calls of a component's operation by name, in game time. They are
// cancelled by CancelInvoke or by the component's destruction, not by disabling it.
class InvokeQueue {
 public:
  void add(Component* owner, std::string method, double due, float repeatRate);
  void cancel(const Component* owner, std::string_view method);  // empty method: all of owner's
  bool pending(const Component* owner, std::string_view method) const;
  void run(const Time& time);  // fires every due call, earliest first
  void clear() { calls_.clear(); }

 private:
  struct Call {
    Ref<Component> owner;
    const Component* key;  // identity, still comparable after the owner is gone
    std::string method;
    double due;
    float rate;  // <= 0: once
    std::uint64_t order;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace od
