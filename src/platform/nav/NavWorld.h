#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/NavPath.h"
#include "platform/nav/NavSettings.h"

namespace od {

class Collider;
class NavMeshAgent;

// The navigation mesh of the active scene and the crowd of agents walking on it. The mesh is
// baked with Recast from the scene's static colliders (NavGeometry) when it is first needed in a
// scene (an agent's update or a query), and again after rebake() or setSettings(); a scene
// change drops the old mesh. Once a frame update() hands the agents' destinations to Detour's
// crowd, steps it by the frame's game time and puts each agent's object where the crowd moved it.
// A query made while a scene is still waking (from awake or onEnable) sees only the colliders
// woken so far; ask from start or later.
class NavWorld {
 public:
  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  const NavSettings& settings() const { return settings_; }
  // Takes effect at once: the mesh is baked again with them when next needed.
  void setSettings(const NavSettings& settings);
  // Bakes again from the active scene when next needed (a wall went up, a gate closed).
  void rebake() { bakeWanted_ = true; }
  // Bakes from the active scene now. False when nothing walkable came out.
  bool bakeNow();

  bool hasMesh();
  int tileCount();
  int polygonCount();
  std::uint64_t bakes() const { return bakes_; }  // bakes done so far, for tests and tools

  // The nearest point of the mesh to `point` within settings().snapExtents; false if none.
  bool samplePosition(const glm::vec3& point, glm::vec3& onMesh);
  // Whether a walker could go from one point to the other, and by which corners.
  NavPath findPath(const glm::vec3& from, const glm::vec3& to);

  // Engine side: once a frame, by the frame's game time (0 holds every agent still).
  void update(float dt);

  // Agents join while they are enabled and active.
  void add(NavMeshAgent& agent);
  void remove(NavMeshAgent& agent);
  int agentCount() const { return static_cast<int>(agents_.size()); }

 private:
  struct Impl;
  // Bakes when the scene changed or a bake is due; true when there is a mesh.
  bool sync();
  void bake();
  void drop();  // forgets the mesh and the crowd
  void buildCrowd(int capacity);
  void place(NavMeshAgent& agent);
  void steer(NavMeshAgent& agent);
  void resolve(NavMeshAgent& agent);
  void readBack(NavMeshAgent& agent, float dt);
  void report(NavMeshAgent& agent, const std::string& why);
  // The ground under a point of the mesh.
  glm::vec3 ground(const glm::vec3& onMesh, const Collider* ignore) const;

  std::unique_ptr<Impl> impl_;
  NavSettings settings_;
  std::vector<NavMeshAgent*> agents_;  // in the order they joined: the crowd's order
  bool bakeWanted_ = false;
  int bakedLoad_ = -1;  // the scene load the mesh was baked for
  std::uint64_t bakes_ = 0;
};

}  // namespace od
