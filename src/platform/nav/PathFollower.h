#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace od {

// Moves its object along a route of waypoints (scene objects, in order) at a steady speed by
// its Transform, as the escort cars and the prisoner's walk are moved: from where it stands to
// waypoint `startIndex`, then on to each next one. At every waypoint it sets `reachedIndex` and
// raises `onWaypointReached`; after the last one it goes round again from the first (`loop`) or
// stops and raises `onPathComplete`. It moves in Update by the frame's game time, carrying any
// distance left over past a waypoint on towards the next, so a route takes its length over
// `speed` whatever the frame rate. Waypoints are read where they stand each frame; an emptied
// reference is passed over.
class PathFollower final : public Component {
  OD_COMPONENT(PathFollower)
 public:
  RefList<GameObject> waypoints;
  int startIndex = 0;        // the waypoint startMoving() heads for first
  float speed = 3.f;         // units/s
  bool loop = false;         // after the last waypoint: round again, or stop
  bool playOnStart = false;  // startMoving() when the component starts
  bool faceMotion = true;    // turn to face the way it moves
  bool keepUpright =
      true;  // turn about the vertical only (people); off also pitches (cars on ramps)
  float turnSpeed = 360.f;  // degrees/s; 0 faces the new way at once
  Event onWaypointReached;  // raised at each waypoint, reachedIndex already set
  Event onPathComplete;     // raised when it stops at the last waypoint (never while looping)

  // Read-outs.
  bool moving = false;
  int targetIndex = -1;   // the waypoint it heads for; -1 when not moving
  int reachedIndex = -1;  // the last waypoint reached; -1 before the first

  // Heads for waypoint `startIndex`. An index outside the route is one log line and no move.
  void startMoving();
  void startMovingFrom(int index) {
    startIndex = index;
    startMoving();
  }
  // Stands still where it is; startMoving() sets off again from `startIndex`.
  void stopMoving();

  void start() override;
  void update() override;
  void reflect(Reflector& r) override {
    r.field("waypoints", waypoints);
    r.field("startIndex", startIndex);
    r.field("speed", speed);
    r.field("loop", loop);
    r.field("playOnStart", playOnStart);
    r.field("faceMotion", faceMotion);
    r.field("keepUpright", keepUpright);
    r.field("turnSpeed", turnSpeed);
    r.field("onWaypointReached", onWaypointReached);
    r.field("onPathComplete", onPathComplete);
    r.field("moving", moving);
    r.field("targetIndex", targetIndex);
    r.field("reachedIndex", reachedIndex);
    r.method("StartMoving", this, &PathFollower::startMoving);
    r.method("StartMovingFrom", this, &PathFollower::startMovingFrom);
    r.method("StopMoving", this, &PathFollower::stopMoving);
  }

 private:
  // Picks the waypoint after targetIndex; false when the route ended and it stopped.
  bool advance();
  // Takes the waypoint at targetIndex as reached, picks the next and raises the events; whether
  // it is still moving afterwards.
  bool arrive();
  void face(const glm::vec3& direction, float dt);
};

}  // namespace od
