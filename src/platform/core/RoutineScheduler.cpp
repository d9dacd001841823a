/*
 * Owns the frames of started routines and resumes them when their wait is over. start() runs a
 * routine up to its first wait; after that resumeFrame() handles frame, time, condition and
 * routine waits, while resumeFixed() handles fixed steps. Stopping only marks an entry dead, and
 * sweep() destroys dead and finished frames once no resume is in progress, which depth_ tracks.
 * This lets a routine start or stop others, or itself, while it runs.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace od {

namespace {
// Accumulated frame times are not exact: 300 frames of 1/60 s must count as 5 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
  if (!routine) return {};
  // Another scene would free the owner without stopping the routine here.
  if (owner &&
      !OD_VERIFY(owner->gameObject().scene() && &owner->gameObject().scene()->routines() == this,
                 "routine refused: " + std::string(owner->typeName()) + " on " +
                     owner->gameObject().path() + " belongs to another scene"))
    return {};  // `routine` frees the frame unrun
  Routine::Handle h = routine.release();
  h.promise().scheduler = this;
  h.promise().owner = owner;
  std::uint64_t id = nextId_++;
  // The entry must be listed before the first resume, since resumeAt works by index and running()
  // searches this list.
  entries_.push_back(Entry{id, h, owner, owner ? owner->token() : std::weak_ptr<const void>{}});
  resumeAt(entries_.size() - 1);
  if (depth_ == 0) sweep();
  return RoutineHandle{id};
}

// A routine that stops itself still runs on to its next suspension or its end; its frame is freed
// by a later sweep.
void RoutineScheduler::stop(RoutineHandle handle) {
  for (Entry& e : entries_)
    if (e.id == handle.id) e.dead = true;
  if (depth_ == 0) sweep();
}

void RoutineScheduler::stopOwner(const Component* owner) {
  for (Entry& e : entries_)
    if (e.owner == owner) e.dead = true;
  if (depth_ == 0) sweep();
}

void RoutineScheduler::stopObject(const GameObject* object) {
  // ownerAlive must be tested before gameObject(), which would otherwise be called through a
  // dangling owner pointer.
  for (Entry& e : entries_)
    if (e.owner && ownerAlive(e) && &e.owner->gameObject() == object) e.dead = true;
  if (depth_ == 0) sweep();
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.id == handle.id && !e.dead && !e.handle.done();
  });
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const Entry& e) { return !e.dead && !e.handle.done(); }));
}

bool RoutineScheduler::due(const Entry& e, const Time& time) const {
  const RoutineWait& w = e.handle.promise().wait;
  if (w.frame >= time.frameCount() && w.kind != RoutineWait::Kind::FixedStep) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return time.time() + kTimeSlack >= w.until;
    case RoutineWait::Kind::RealSeconds:
      return time.unscaledTime() + kTimeSlack >= w.until;
    case RoutineWait::Kind::FixedStep:
      return false;  // resumed by resumeFixed
    case RoutineWait::Kind::Until:
      // An empty condition counts as met, because calling an empty std::function would throw.
      return !w.cond || w.cond();
    case RoutineWait::Kind::Routine:
      // A child stopped while suspended does not pass through the parent loop in resumeAt, so its
      // parent is released here on a later frame.
      return !running(RoutineHandle{w.awaited});
  }
  return false;
}

bool RoutineScheduler::ownerAlive(Entry& e) {
  // A routine without an owner holds an empty token, which reads as expired, so the owner test has
  // to come first.
  if (!e.owner || !e.ownerToken.expired()) return true;
  if (!e.dead) OD_VERIFY(false, "a routine outlived its owner without being stopped; dropped");
  e.dead = true;
  return false;
}

void RoutineScheduler::resumeAt(std::size_t index) {
  // Handle and id are copied because the resumed code may start routines, and the growing vector
  // would invalidate a reference to the entry.
  Routine::Handle h = entries_[index].handle;
  std::uint64_t id = entries_[index].id;
  // Resuming a coroutine that is running corrupts its frame.
  if (!OD_VERIFY(!h.promise().running, "a routine was resumed from inside itself; skipped")) return;
  ++depth_;
  h.promise().running = true;
  h.resume();
  h.promise().running = false;
  --depth_;
  if (!h.done()) return;
  // A parent waiting on this one goes on in the same frame, as if the call had returned.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.handle.done()) continue;
    const RoutineWait& w = e.handle.promise().wait;
    // This recurses up a chain: if A waits for B and B for C, the end of C resumes B, and if B
    // then ends, A goes on too.
    if (w.kind == RoutineWait::Kind::Routine && w.awaited == id) resumeAt(i);
  }
}

void RoutineScheduler::resumeFrame(const Time& time) {
  // Routines started during this pass were already run up to their first wait.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.handle.done() || !ownerAlive(e)) continue;
    if (e.owner && !e.owner->gameObject().activeInHierarchy()) {
      // Deactivating the owner's object ends the routine for good; activating it again does not
      // bring it back.
      e.dead = true;
      continue;
    }
    if (due(e, time)) resumeAt(i);
  }
  sweep();
}

void RoutineScheduler::resumeFixed(const Time& time) {
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.handle.done() || !ownerAlive(e)) continue;
    if (e.owner && !e.owner->gameObject().activeInHierarchy()) {
      e.dead = true;
      continue;
    }
    const RoutineWait& w = e.handle.promise().wait;
    // The comparison is strict so that the step in which the routine suspended does not count:
    // suspended at fixed time 1.00 with steps of 0.02, it resumes at 1.02.
    if (w.kind == RoutineWait::Kind::FixedStep && time.fixedTime() > w.until) resumeAt(i);
  }
  sweep();
}

void RoutineScheduler::sweep() {
  // Destroying a coroutine that is not suspended is undefined, so nothing is freed while a resume
  // is on the stack.
  if (depth_ > 0) return;
  auto finished = [](Entry& e) {
    if (!e.dead && !e.handle.done()) return false;
    // Destroying inside the predicate works because remove_if applies it exactly once to each
    // element.
    e.handle.destroy();
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
}

void RoutineScheduler::clear() {
  // Frames are destroyed, never resumed: their locals unwind without running more game code.
  for (Entry& e : entries_) e.dead = true;
  sweep();
  // Called from inside a routine, clear() leaves the entries marked dead, and the sweep after the
  // outermost resume removes them.
  if (depth_ > 0) return;
  entries_.clear();
}

}  // namespace od
