#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavPath.h"

namespace od {

// Walks its object across the navigation mesh to a destination, on the ground (its y follows
// the mesh, within one cellHeight) and turning to face the way it goes, while the crowd keeps
// agents out of each other's way. The navigation world moves every agent once a frame, after
// the frame's Update, routines and delayed calls, by the frame's game time: runs with the same
// frame times give the same walks, and nothing moves at time scale 0.
//
// A destination is taken at the next navigation update (pathPending until then). One that is
// off the mesh, or on a part of it the agent cannot walk to, is reported in `pathStatus` and
// one log line; towards an unreachable one the agent goes as near as the mesh lets it. Moving
// the object's Transform by hand places the agent there. Disabling the component forgets the
// destination and leaves the object where it stands.
class NavMeshAgent final : public Component {
  OD_COMPONENT(NavMeshAgent)
 public:
  float speed = 3.5f;            // units/s, top speed along the path
  float acceleration = 8.f;      // units/s², gathering speed and braking
  float angularSpeed = 360.f;    // degrees/s, turning to face its motion
  float stoppingDistance = 0.f;  // units short of the destination (along the path) it stops
  float radius = 0.3f;           // units other agents keep from its centre
  float height = 1.8f;           // units
  bool updateRotation = true;    // turn the object to face its motion
  bool isStopped = false;        // holds still where it is, keeping its destination

  // Read-outs, rewritten by every navigation update.
  float remainingDistance = 0.f;    // units along the path; the straight distance while pending
  int pathCorners = 0;              // turning points left on the path, the destination included
  bool pathPending = false;         // a destination waits for its path
  bool hasArrived = false;          // within stoppingDistance of a destination it can reach
  std::string pathStatus = "None";  // navPathStatusName(status())

  ~NavMeshAgent() override;

  // Sends the agent to `target` (world units). False when the agent is disabled or inactive.
  bool setDestination(const glm::vec3& target);
  glm::vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  NavPathStatus status() const { return status_; }
  void stop() { isStopped = true; }
  void resume() { isStopped = false; }
  // Forgets the destination; the agent slows to a halt.
  void resetPath();
  glm::vec3 velocity() const { return velocity_; }  // units/s
  // Whether the agent stands on the mesh (false before the first navigation update).
  bool isOnNavMesh() const { return onMesh_; }

  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override {
    r.field("speed", speed);
    r.field("acceleration", acceleration);
    r.field("angularSpeed", angularSpeed);
    r.field("stoppingDistance", stoppingDistance);
    r.field("radius", radius);
    r.field("height", height);
    r.field("updateRotation", updateRotation);
    r.field("isStopped", isStopped);
    r.field("remainingDistance", remainingDistance);
    r.field("pathCorners", pathCorners);
    r.field("pathPending", pathPending);
    r.field("hasArrived", hasArrived);
    r.field("pathStatus", pathStatus);
    r.method("Stop", this, &NavMeshAgent::stop);
    r.method("Resume", this, &NavMeshAgent::resume);
    r.method("ResetPath", this, &NavMeshAgent::resetPath);
  }

 private:
  friend class NavWorld;
  void setStatus(NavPathStatus s);

  bool registered_ = false;
  int crowdIndex_ = -1;  // slot in the navigation world's crowd, -1 when not in it
  bool onMesh_ = false;
  bool hasDestination_ = false;
  bool destinationDirty_ = false;  // asked for since the last navigation update
  glm::vec3 destination_{0.f};
  NavPathStatus status_ = NavPathStatus::None;
  NavPathStatus reported_ = NavPathStatus::None;  // last status a log line went out for
  glm::vec3 placed_{0.f};                         // where the navigation update last put the object
  glm::vec3 velocity_{0.f};
};

}  // namespace od
