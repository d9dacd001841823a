#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace od {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, FixedStep, Until, Routine };
  Kind kind = Kind::None;
  double until = 0.0;          // game or real time at which it resumes
  std::int64_t frame = 0;      // frame of the suspension: never resume in that same frame
  std::function<bool()> cond;  // Until
  std::uint64_t awaited = 0;   // Routine: id of the routine waited for
};

// Identifies a started routine, to stop it or wait for it.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A timed routine: a C++20 coroutine returning Routine, started with Component::StartCoroutine.
// It runs its first part inside the call that starts it, up to its first co_await.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    bool running = false;  // between resume and its next suspension

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // `co_await SomeRoutine()` starts it on the same component and waits until it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// Awaitables. Game time stands still at time scale 0; real time does not.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Resumes on the first frame (after this one) at which the condition holds.
struct WaitUntil {
  std::function<bool()> cond;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
// Waits for a routine started elsewhere (already running) to end.
struct WaitForRoutine {
  RoutineHandle routine;
  bool await_ready() const;
  bool await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace od
