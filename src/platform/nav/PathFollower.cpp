/*
 * Moves an object along its route by spending a distance budget each frame. update() pays for each
 * stretch out of that budget until the budget runs out, passing through arrive() at every waypoint
 * it reaches; arrive() lets advance() choose the next target and then raises the events. face()
 * turns the object by the frame's net displacement.
 */
#include "platform/nav/PathFollower.h"

#include <algorithm>
#include <string>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace od {

void PathFollower::start() {
  if (playOnStart) startMoving();
}

void PathFollower::startMoving() {
  const int count = static_cast<int>(waypoints.size());
  if (startIndex < 0 || startIndex >= count) {
    Log::write("PathFollower " + gameObject().path() + ": no waypoint " +
               std::to_string(startIndex) + " (the route has " + std::to_string(count) + ")");
    stopMoving();
    return;
  }
  targetIndex = startIndex;
  moving = true;
}

void PathFollower::stopMoving() {
  moving = false;
  targetIndex = -1;
}

bool PathFollower::advance() {
  const int count = static_cast<int>(waypoints.size());
  const bool last = targetIndex + 1 >= count;
  if (last && !loop) {
    stopMoving();
    return false;
  }
  targetIndex = last ? 0 : targetIndex + 1;
  return true;
}

// The next target is chosen before the events are raised, so a handler that restarts or stops the
// follower has the last word. That is also why the result is read from moving and not from
// stopped.
bool PathFollower::arrive() {
  reachedIndex = targetIndex;
  const bool stopped = !advance();
  onWaypointReached.invoke();
  if (stopped) onPathComplete.invoke();
  return moving;
}

void PathFollower::face(const glm::vec3& direction, float dt) {
  glm::vec3 d = keepUpright ? glm::vec3(direction.x, 0.f, direction.z) : direction;
  // Too short to normalize: no movement, or a purely vertical one with keepUpright. The rotation
  // stays as it is.
  if (glm::length(d) < 1e-5f) return;
  Transform& t = transform();
  glm::quat want = Math::lookRotation(glm::normalize(d));
  t.setRotation(turnSpeed > 0.f ? Math::rotateTowards(t.rotation(), want, turnSpeed * dt) : want);
}

void PathFollower::update() {
  if (!moving) return;
  const float dt = Env::time().deltaTime();
  float budget = std::max(0.f, speed) * dt;
  Transform& t = transform();
  glm::vec3 at = t.position();
  const glm::vec3 from = at;
  const int count = static_cast<int>(waypoints.size());
  // At most one lap per frame: a route whose waypoints all stand together would never use up
  // the distance.
  for (int hops = 0; moving && hops <= count; ++hops) {
    if (targetIndex < 0 || targetIndex >= count) {  // the route was cut short under it
      stopMoving();
      break;
    }
    GameObject* waypoint = waypoints[static_cast<std::size_t>(targetIndex)];
    if (!waypoint) {
      if (!advance()) onPathComplete.invoke();
      continue;
    }
    const glm::vec3 goal = waypoint->transform().position();
    const float gap = glm::distance(at, goal);
    if (gap > budget) {
      // With speed 3 and dt 0.1 the budget is 0.3; a gap of 1.2 is then covered by a quarter.
      if (budget > 0.f) at += (goal - at) * (budget / gap);
      break;
    }
    at = goal;
    budget -= gap;
    t.setPosition(at);
    // The event may stop, restart or move the follower: carry on from what it left.
    if (!arrive()) break;
    at = t.position();
  }
  t.setPosition(at);
  if (faceMotion) face(at - from, dt);
}

}  // namespace od
