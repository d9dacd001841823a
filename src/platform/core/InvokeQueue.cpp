#include "platform/core/InvokeQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace od {

void InvokeQueue::add(Component* owner, std::string method, double due, float repeatRate) {
  BoundCall call;
  ArgKind kind;
  if (!owner) return;
  if (std::isnan(due)) {
    Log::write("invoke " + method + ": the delay is not a number; not scheduled");
    return;
  }
  if (!owner->findOperation(method, call, kind)) return;
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
    // Releasing a slot must never have to grow the free list.
    free_.reserve(calls_.capacity());
  }
  Call& c = calls_[slot];
  c.owner = owner;
  c.key = owner;
  c.call = call;
  c.due = due;
  c.rate = repeatRate;
  c.inUse = true;
  c.cancelled = false;
  c.method = std::move(method);
  coerceArg(Arg{}, kind, c.arg);  // every kind has a default: 0, false, ""
  const Due entry{keyOf(due, nextOrder_++), slot};
  if (running_) {
    deferred_.push_back(entry);
    return;
  }
  queue_.push_back(entry);
  siftUp(queue_.size() - 1);
}

void InvokeQueue::release(std::uint32_t slot) {
  Call& c = calls_[slot];
  if (c.cancelled) --cancelledQueued_;
  c.inUse = false;
  c.cancelled = false;
  c.owner = nullptr;
  free_.push_back(slot);
}

void InvokeQueue::cancel(const Component* owner, std::string_view method) {
  for (Call& c : calls_)
    if (c.inUse && !c.cancelled && c.key == owner && (method.empty() || c.method == method)) {
      c.cancelled = true;
      ++cancelledQueued_;
    }
  // Long delays cancelled and asked for again must not pile up in the queue.
  if (cancelledQueued_ > 32 && cancelledQueued_ * 2 > queue_.size()) purgeCancelled();
}

void InvokeQueue::purgeCancelled() {
  auto kept = std::remove_if(queue_.begin(), queue_.end(), [this](const Due& d) {
    if (!calls_[d.slot].cancelled) return false;
    release(d.slot);
    return true;
  });
  queue_.erase(kept, queue_.end());
  for (std::size_t i = queue_.size(); i-- > 0;) siftDown(i);
}

bool InvokeQueue::pending(const Component* owner, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.inUse && !c.cancelled && c.key == owner && c.owner &&
           (method.empty() || c.method == method);
  });
}

void InvokeQueue::clear() {
  calls_.clear();
  free_.clear();
  queue_.clear();
  deferred_.clear();
  cancelledQueued_ = 0;
}

void InvokeQueue::run(const Time& time) {
  constexpr double kSlack = 1e-6;
  const double now = time.time() + kSlack;
  // Every key of a call due by now is at most this.
  const unsigned __int128 dueByNow = keyOf(now, std::numeric_limits<std::uint64_t>::max());
  running_ = true;
  // The front is read afresh each time: a call may cancel or clear calls.
  while (!queue_.empty() && queue_.front().key <= dueByNow) {
    const std::uint32_t slot = queue_.front().slot;
    Call& c = calls_[slot];
    if (c.cancelled) {
      popFront();
      release(slot);
      continue;
    }
    // Destroying a component cancels its calls, so none can reach a freed one.
    OD_ASSERT(c.owner, "a delayed call outlived its component");
    // Copied out before the call, which may add, cancel or clear calls. The argument is a
    // default value: copying it allocates nothing.
    const BoundCall call = c.call;
    const Arg arg = c.arg;
    if (c.rate > 0.f) {
      c.due += c.rate;
      // A repeat shorter than a frame fires once per frame, not in a burst.
      if (c.due <= now) c.due = time.time() + c.rate;
      if (c.due <= now) c.due = std::nextafter(now, std::numeric_limits<double>::infinity());
      // The same entry, later: one walk down the heap instead of a removal and an insertion.
      queue_.front().key = keyOf(c.due, nextOrder_++);
      siftDown(0);
    } else {
      popFront();
      release(slot);
    }
    call(arg);
  }
  running_ = false;
  for (const Due& d : deferred_) {
    queue_.push_back(d);
    siftUp(queue_.size() - 1);
  }
  deferred_.clear();
}

void InvokeQueue::popFront() {
  queue_.front() = queue_.back();
  queue_.pop_back();
  if (!queue_.empty()) siftDown(0);
}

void InvokeQueue::siftDown(std::size_t i) {
  const std::size_t n = queue_.size();
  const Due moving = queue_[i];
  auto earlier = [this](std::size_t a, std::size_t b) {
    return later(queue_[a], queue_[b]) ? b : a;
  };
  for (;;) {
    const std::size_t first = kArity * i + 1;
    if (first >= n) break;
    std::size_t best;
    if (first + kArity <= n) {
      // A full set of children: a knock-out of pairs, so the comparisons do not wait in a line.
      static_assert(kArity == 8);
      const std::size_t a = earlier(earlier(first, first + 1), earlier(first + 2, first + 3));
      const std::size_t b = earlier(earlier(first + 4, first + 5), earlier(first + 6, first + 7));
      best = earlier(a, b);
    } else {
      best = first;
      for (std::size_t k = first + 1; k < n; ++k) best = earlier(best, k);
    }
    if (!later(moving, queue_[best])) break;
    queue_[i] = queue_[best];
    i = best;
  }
  queue_[i] = moving;
}

void InvokeQueue::siftUp(std::size_t i) {
  const Due moving = queue_[i];
  while (i > 0) {
    const std::size_t parent = (i - 1) / kArity;
    if (!later(queue_[parent], moving)) break;
    queue_[i] = queue_[parent];
    i = parent;
  }
  queue_[i] = moving;
}

}  // namespace od
