#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflector.h"

namespace od {

class Component;
class Time;

// Delayed and repeating calls of a component's operation by name, in game time. They are
// cancelled by CancelInvoke or by the component's destruction, not by disabling it.
//
// The operation is looked up once, when the call is scheduled, and the calls wait in a queue
// ordered by due time (ties in the order they were asked for, a repeat counting as asked for
// when it fires), so firing one costs about the same however many wait, and allocates nothing.
class InvokeQueue {
 public:
  // An operation the component does not list is reported in one log line and not queued.
  void add(Component* owner, std::string method, double due, float repeatRate);
  void cancel(const Component* owner, std::string_view method);  // empty method: all of owner's
  bool pending(const Component* owner, std::string_view method) const;
  // Fires every due call, earliest first. A call scheduled by one that fires waits for the
  // next run, and a repeat fires at most once per run, so no call can keep a run going.
  void run(const Time& time);
  void clear();

 private:
  struct Call {
    Ref<Component> owner;
    const Component* key = nullptr;  // identity, still comparable after the owner is gone
    BoundCall call;
    double due = 0.0;  // game seconds
    float rate = 0.f;  // <= 0: once
    bool inUse = false;
    bool cancelled = false;  // its queue entry waits to be dropped
    std::string method;
    Arg arg;  // the operation's default argument, converted once
  };
  // One queue entry per call in use, small so that walking the heap moves little.
  struct Due {
    unsigned __int128 key;  // due time, then order asked for: see keyOf
    std::uint32_t slot;
  };
  // Due time and order in one integer, so that one comparison orders two entries: a double's
  // bits, with the sign flipped (all bits, if negative), sort as unsigned integers do.
  static unsigned __int128 keyOf(double due, std::uint64_t order) {
    std::uint64_t bits;
    std::memcpy(&bits, &due, sizeof bits);
    bits = (bits >> 63) ? ~bits : bits | (std::uint64_t{1} << 63);
    return (static_cast<unsigned __int128>(bits) << 64) | order;
  }
  // Without branches: which way a comparison goes is a coin toss the CPU cannot predict.
  static bool later(const Due& a, const Due& b) { return a.key > b.key; }
  static constexpr std::size_t kArity = 8;  // a shallow heap: few levels to walk per firing
  void siftDown(std::size_t i);
  void siftUp(std::size_t i);
  void popFront();
  void release(std::uint32_t slot);
  void purgeCancelled();

  std::vector<Call> calls_;  // slots, reused once a call is over
  std::vector<std::uint32_t> free_;
  std::vector<Due> queue_;     // a heap ordered by `later`: the front is due first
  std::vector<Due> deferred_;  // scheduled during run, queued when it ends
  bool running_ = false;
  std::uint64_t nextOrder_ = 0;
  std::size_t cancelledQueued_ = 0;  // cancelled entries still in the queue
};

}  // namespace od
