/*
 * Implements what happens when a routine reaches co_await or ends with an exception. Each
 * await_suspend writes a wait record into the promise of the suspending routine, and the scheduler
 * later reads that record to decide when to resume it. The two waits for another routine return a
 * bool, where false lets the caller go on at once without suspending.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace od {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends alone; the game goes on.
  try {
    // Rethrowing gives the catch clauses a typed exception, so its text can be logged.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::write(std::string("routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::write("routine stopped by an unknown error");
  }
}

bool Routine::await_suspend(Handle parent) {
  auto& p = parent.promise();
  if (!p.scheduler) return false;
  // The child runs up to its first wait inside start(). The parent's wait is filled in only
  // afterwards, so a child that ends at once finds no parent waiting for its id, and the parent
  // goes on through the false return instead of being resumed twice.
  RoutineHandle child = p.scheduler->start(std::move(*this), p.owner);
  if (!p.scheduler->running(child)) return false;  // finished in its first part
  p.wait = {};
  p.wait.kind = RoutineWait::Kind::Routine;
  p.wait.awaited = child.id;
  p.wait.frame = Env::time().frameCount();
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  // Clearing the whole record also drops a condition left over from an earlier WaitUntil.
  w = {};
  w.kind = RoutineWait::Kind::GameSeconds;
  // At game time 10 with 2.5 seconds, the routine is due from 12.5.
  w.until = Env::time().time() + seconds;
  w.frame = Env::time().frameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = RoutineWait::Kind::RealSeconds;
  w.until = Env::time().unscaledTime() + seconds;
  w.frame = Env::time().frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = Env::time().frameCount();
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = RoutineWait::Kind::FixedStep;
  w.frame = Env::time().frameCount();
  // Here until holds the fixed time of the suspension, which resumeFixed requires to be exceeded.
  w.until = Env::time().fixedTime();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& w = h.promise().wait;
  w = {};
  w.kind = RoutineWait::Kind::Until;
  w.cond = std::move(cond);
  w.frame = Env::time().frameCount();
}

bool WaitForRoutine::await_ready() const {
  return false;  // decided in await_suspend, which knows the scheduler
}

bool WaitForRoutine::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  // Waiting for a routine that has ended or was stopped does not suspend at all.
  if (!p.scheduler || !p.scheduler->running(routine)) return false;
  p.wait = {};
  p.wait.kind = RoutineWait::Kind::Routine;
  p.wait.awaited = routine.id;
  p.wait.frame = Env::time().frameCount();
  return true;
}

}  // namespace od
