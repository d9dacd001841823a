#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace od {

class Time;
class GameObject;

// Owns the suspended routines of one scene and resumes them when their wait is over.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler() { clear(); }

  // Runs the routine up to its first wait; the handle stays valid for stop/running afterwards.
  // The owner must belong to the scene of this scheduler (which stops its routines with it);
  // a routine for any other is refused.
  RoutineHandle start(Routine routine, Component* owner);
  void stop(RoutineHandle handle);
  void stopOwner(const Component* owner);
  void stopObject(const GameObject* object);
  bool running(RoutineHandle handle) const;
  std::size_t count() const;

  void resumeFrame(const Time& time);  // after the frame updates
  void resumeFixed(const Time& time);  // after each physics step
  void clear();

 private:
  struct Entry {
    std::uint64_t id;
    Routine::Handle handle;
    Component* owner;
    std::weak_ptr<const void> ownerToken;  // to notice an owner freed without stopping it
    bool dead = false;
  };
  // False for a routine whose owner is gone: it is marked dead, never resumed.
  bool ownerAlive(Entry& e);
  bool due(const Entry& e, const Time& time) const;
  void resumeAt(std::size_t index);
  void sweep();

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // > 0 while some routine runs: freeing frames is deferred until it returns
};

}  // namespace od
