/*
 * Keeps one baked mesh, one path query and one Detour crowd for the active scene, and moves the
 * registered agents through that crowd. Public queries go through sync(), which bakes first when
 * the scene load count has changed or a bake was asked for. A frame runs in a fixed order: steer()
 * pushes each agent's settings and new destination into the crowd, the crowd is stepped, and
 * readBack() copies positions, velocities and path figures out. An agent's crowdIndex_ is valid
 * just for the crowd that gave it, so dropping or rebuilding the crowd resets it to -1 and the
 * agent is placed again.
 */
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace od {

namespace {

constexpr unsigned short kWalkFlag = 1;  // what NavMeshBuilder marks walkable polygons with
constexpr int kMaxPathPolygons = 1024;   // polygons one path query may cross
constexpr int kMaxCorners = 256;         // corners one straight path may turn at
constexpr float kArriveSlack = 0.05f;    // units: this close to the stopping point is there
constexpr float kCreepSpeed = 0.5f;      // units/s: braking never slows below this short of it
constexpr float kMaxStep = 1.f / 30.f;   // s: a longer frame is stepped in parts
constexpr float kMovedByHand = 1e-3f;    // units: a Transform moved this far was moved by hand

// Detour allocates its objects through its own allocator, so they must go back through the
// matching dtFree call, not through delete.
struct CrowdFree {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

std::string point(const glm::vec3& p) {
  char text[96];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return text;
}

glm::vec3 vec(const float* p) {
  return {p[0], p[1], p[2]};
}

// True from the moment a target is requested until the crowd has a path for it or gives up;
// readBack() turns this into pathPending.
bool pending(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavWorld::Impl {
  // Declared ahead of the query and the crowd, which hold plain pointers to it: members are
  // destroyed in reverse order, so the mesh goes last.
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query;
  std::unique_ptr<dtCrowd, CrowdFree> crowd;
  int crowdCapacity = 0;
  float crowdRadius = 0.f;
  dtQueryFilter filter;
  int tiles = 0;
  int polygons = 0;
  // Connected parts of the mesh, by tile index and polygon index: a walker reaches exactly the
  // polygons of its own part.
  std::vector<std::vector<int>> islands;
  // Scratch for queries, kept so a frame allocates nothing.
  std::array<dtPolyRef, kMaxPathPolygons> path{};
  std::array<float, kMaxCorners * 3> corners{};
  std::array<unsigned char, kMaxCorners> cornerFlags{};
  std::array<dtPolyRef, kMaxCorners> cornerPolys{};

  Impl() { filter.setIncludeFlags(kWalkFlag); }

  // Number of the connected part that holds `ref`, or -1 for a null reference, no mesh, or indices
  // outside the table.
  int island(dtPolyRef ref) const {
    if (!ref || !mesh) return -1;
    unsigned int salt = 0, it = 0, ip = 0;
    mesh->decodePolyId(ref, salt, it, ip);
    if (it >= islands.size() || ip >= islands[it].size()) return -1;
    return islands[it][ip];
  }

  // Flood fill over the polygon links, with a stack of its own so that a big mesh cannot exhaust
  // the call stack. -1 means not visited; each unvisited polygon starts a new number, which
  // spreads to all it links to, across tile borders too. Two yards with no way between them get 0
  // and 1.
  void findIslands() {
    const dtNavMesh& nav = *mesh;
    islands.assign(static_cast<std::size_t>(nav.getMaxTiles()), {});
    for (int i = 0; i < nav.getMaxTiles(); ++i)
      if (const dtMeshTile* t = nav.getTile(i); t && t->header)
        islands[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(t->header->polyCount),
                                                    -1);
    int next = 0;
    std::vector<std::pair<unsigned int, unsigned int>> stack;
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
      for (std::size_t p = 0; p < islands[static_cast<std::size_t>(i)].size(); ++p) {
        if (islands[static_cast<std::size_t>(i)][p] >= 0) continue;
        const int id = next++;
        islands[static_cast<std::size_t>(i)][p] = id;
        stack.assign(1, {static_cast<unsigned int>(i), static_cast<unsigned int>(p)});
        while (!stack.empty()) {
          // Copied out by value, since pop_back() destroys the element.
          auto [ti, pi] = stack.back();
          stack.pop_back();
          const dtMeshTile* tile = nav.getTile(static_cast<int>(ti));
          const dtPoly& poly = tile->polys[pi];
          for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
            unsigned int salt = 0, nt = 0, np = 0;
            nav.decodePolyId(tile->links[k].ref, salt, nt, np);
            // Marked when pushed rather than when popped, so a polygon with several neighbours
            // enters the stack once.
            int& mark = islands[nt][np];
            if (mark >= 0) continue;
            mark = id;
            stack.emplace_back(nt, np);
          }
        }
      }
    }
  }

  // Returns 0 when the search fails or when the box around `p` touches no polygon. Detour reports
  // the second case as success, so callers must test the reference and not rely on `onMesh`.
  dtPolyRef nearest(const glm::vec3& p, const glm::vec3& extents, glm::vec3& onMesh) const {
    dtPolyRef ref = 0;
    float at[3] = {p.x, p.y, p.z};
    float half[3] = {extents.x, extents.y, extents.z};
    float out[3] = {p.x, p.y, p.z};
    if (dtStatusFailed(query->findNearestPoly(at, half, &filter, &ref, out))) return 0;
    onMesh = vec(out);
    return ref;
  }

  // Corners of the straight path along `polys` from `from` to `to`, into the scratch arrays.
  int straight(const glm::vec3& from, const glm::vec3& to, const dtPolyRef* polys, int count) {
    int n = 0;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    // A path with more than kMaxCorners turns is cut off there and still counts as success; the
    // count returned is then kMaxCorners.
    if (dtStatusFailed(query->findStraightPath(a, b, polys, count, corners.data(),
                                               cornerFlags.data(), cornerPolys.data(), &n,
                                               kMaxCorners)))
      return 0;
    return n;
  }
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
// Agents may outlive the world: with registered_ cleared, their later remove() returns at once and
// touches no crowd.
NavWorld::~NavWorld() {
  for (NavMeshAgent* a : agents_) {
    a->registered_ = false;
    a->crowdIndex_ = -1;
  }
}

NavWorld& Env::nav() {
  // Code running with no engine (tools, some tests) still gets a working navigation world.
  static NavWorld fallback;
  return slots().nav ? *slots().nav : fallback;
}

// The pointer is kept as it is, without ownership; null makes nav() return the fallback again.
void Env::setNav(NavWorld* nav) {
  slots().nav = nav;
}

// Raises a flag and leaves the baking to sync(), so several changes in a row cost one bake.
void NavWorld::setSettings(const NavSettings& settings) {
  settings_ = settings;
  bakeWanted_ = true;
}

bool NavWorld::sync() {
  SceneManager& scenes = Env::scenes();
  if (scenes.loadsDone() != bakedLoad_ || bakeWanted_) bake();
  return impl_->mesh != nullptr;
}

bool NavWorld::bakeNow() {
  bake();
  return impl_->mesh != nullptr;
}

// Replaces the mesh, the query and, when agents are registered, the crowd. An early return leaves
// the world without a mesh.
void NavWorld::bake() {
  SceneManager& scenes = Env::scenes();
  // Cleared before anything can fail, so a scene that yields no mesh is tried once per load or
  // request and not again at every sync().
  bakeWanted_ = false;
  bakedLoad_ = scenes.loadsDone();
  drop();
  Scene* scene = scenes.activeScene();
  if (!scene) return;

  NavMeshBuilder::Result built =
      NavMeshBuilder::build(NavGeometry::fromScene(*scene, settings_), settings_);
  ++bakes_;
  if (!built.error.empty()) {
    Log::write("Navigation mesh of scene \"" + scene->name() + "\" not baked: " + built.error);
    return;
  }
  // No error and no mesh: the scene has nothing to walk on, which is not worth a log line.
  if (!built.mesh) return;
  // Held locally until init() succeeds, so impl_ never has a mesh without a query that works on
  // it.
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  if (!query ||
      dtStatusFailed(query->init(built.mesh.get(), std::max(64, settings_.maxSearchNodes)))) {
    Log::write("Navigation mesh of scene \"" + scene->name() +
               "\" not baked: no memory for queries");
    return;
  }
  // Moving the owner leaves the dtNavMesh at the same address, so the pointer the query took in
  // init() still holds.
  impl_->mesh = std::move(built.mesh);
  impl_->query = std::move(query);
  impl_->tiles = built.tiles;
  impl_->polygons = built.polygons;
  impl_->findIslands();
  // Room for whoever is already registered: with maxAgents at 128 and 200 agents, the crowd starts
  // at 200.
  if (!agents_.empty()) buildCrowd(std::max<int>(settings_.maxAgents, agentCount()));
}

// The crowd and the query go before the mesh they point into. The agents stay registered and get a
// new place once there is a crowd again.
void NavWorld::drop() {
  impl_->crowd.reset();
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->islands.clear();
  impl_->tiles = impl_->polygons = 0;
  for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
}

bool NavWorld::hasMesh() {
  return sync();
}
// Goes through sync() like the other queries, so merely asking for the count can set off a bake.
int NavWorld::tileCount() {
  sync();
  return impl_->tiles;
}
int NavWorld::polygonCount() {
  sync();
  return impl_->polygons;
}

glm::vec3 NavWorld::ground(const glm::vec3& onMesh, const Collider* ignore) const {
  // Recast's surface stands up to two cells above the voxel tops and smooths over the edge of a
  // step; the collider it came from is right below, so a short ray finds the true ground.
  const float climb = std::max(0.f, settings_.agentMaxClimb);
  const float ch = settings_.cellHeight;
  RaycastHit hit;
  // With the default settings the ray starts 0.3 above the mesh point and is 2 x 0.3 + 4 x 0.05 =
  // 0.8 long, so it ends 0.5 below. A hit counts just when that collider is one the mesh is baked
  // from; otherwise an agent could be set on top of something the mesh knows nothing of. `ignore`
  // keeps an agent's own collider out of the way.
  if (Env::physics().raycast(onMesh + glm::vec3(0.f, climb, 0.f), {0.f, -1.f, 0.f},
                             2.f * climb + 4.f * ch, &hit, settings_.layerMask, false, ignore) &&
      hit.collider && NavGeometry::bakes(*hit.collider, settings_))
    return {onMesh.x, hit.point.y, onMesh.z};
  // No usable hit: one cell lower is the estimate, to make up for the mesh standing above the
  // voxels.
  return onMesh - glm::vec3(0.f, ch, 0.f);
}

// `onMesh` is written on success alone, and holds the ground below the mesh point rather than the
// mesh point itself.
bool NavWorld::samplePosition(const glm::vec3& p, glm::vec3& onMesh) {
  if (!sync()) return false;
  glm::vec3 q;
  if (!impl_->nearest(p, settings_.snapExtents, q)) return false;
  onMesh = ground(q, nullptr);
  return true;
}

NavPath NavWorld::findPath(const glm::vec3& from, const glm::vec3& to) {
  NavPath result;
  result.status = NavPathStatus::Invalid;
  if (!sync()) return result;
  Impl& m = *impl_;
  glm::vec3 start = from, end = to;
  dtPolyRef startRef = m.nearest(from, settings_.snapExtents, start);
  dtPolyRef endRef = m.nearest(to, settings_.snapExtents, end);
  if (!startRef || !endRef) return result;
  const float a[3] = {start.x, start.y, start.z};
  const float b[3] = {end.x, end.y, end.z};
  int count = 0;
  // Success does not mean arrival: when the destination is out of reach, or the node or polygon
  // limit is hit, Detour gives the path to the nearest polygon it found. Comparing the last
  // polygon with endRef tells the two apart.
  dtStatus status =
      m.query->findPath(startRef, endRef, a, b, &m.filter, m.path.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return result;
  result.status = m.path[static_cast<std::size_t>(count - 1)] == endRef ? NavPathStatus::Complete
                                                                        : NavPathStatus::Partial;
  // The path stops short of the destination's polygon, so its end becomes the point of the last
  // polygon nearest to the destination.
  if (result.status == NavPathStatus::Partial) {
    float closest[3];
    if (dtStatusSucceed(m.query->closestPointOnPoly(m.path[static_cast<std::size_t>(count - 1)], b,
                                                    closest, nullptr)))
      end = vec(closest);
  }
  // The corners land in scratch arrays that the next query overwrites, hence the copy into the
  // result, each one lowered to the ground.
  int n = m.straight(start, end, m.path.data(), count);
  result.corners.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    result.corners.push_back(ground(vec(&m.corners[static_cast<std::size_t>(i) * 3]), nullptr));
  return result;
}

// Registers the agent and no more; the next update() finds crowdIndex_ at -1 and places it. The
// list keeps a plain pointer, so the agent must call remove() before it dies.
void NavWorld::add(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.crowdIndex_ = -1;
  agent.onMesh_ = false;
  agents_.push_back(&agent);
}

void NavWorld::remove(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  agent.registered_ = false;
  if (impl_->crowd && agent.crowdIndex_ >= 0) impl_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  // registered_ mirrors membership of this list, so the search is bound to find the agent. Erasing
  // keeps the others in order.
  agents_.erase(std::find(agents_.begin(), agents_.end(), &agent));
}

// Makes a new crowd and moves all registered agents into it. Needs a mesh. Targets and velocities
// of the previous crowd are lost, so each destination is marked for resolve() again.
void NavWorld::buildCrowd(int capacity) {
  Impl& m = *impl_;
  float radius = settings_.agentRadius;
  // A Detour crowd is set up for a largest radius. Taking the widest agent here means place() does
  // not ask for another rebuild on account of radius while the loop below runs.
  for (NavMeshAgent* a : agents_) radius = std::max(radius, a->radius);
  m.crowd.reset(dtAllocCrowd());
  if (!m.crowd || !m.crowd->init(capacity, std::max(radius, 0.05f), m.mesh.get())) {
    m.crowd.reset();
    Log::write("Navigation crowd of " + std::to_string(capacity) + " agents could not be made");
    return;
  }
  m.crowdCapacity = capacity;
  m.crowdRadius = radius;
  *m.crowd->getEditableFilter(0) = m.filter;
  dtObstacleAvoidanceParams avoid;
  std::memcpy(&avoid, m.crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
  // Detour's "medium" sampling: smooth enough for people in a street, cheap for a hundred.
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  m.crowd->setObstacleAvoidanceParams(0, &avoid);
  // All indices are cleared before the first place() call, because that call may itself rebuild
  // the crowd and place everyone. The second loop then skips those who already have an index.
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->destinationDirty_ = a->hasDestination_;
  }
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ < 0) place(*a);
}

namespace {

dtCrowdAgentParams paramsOf(const NavMeshAgent& agent, float maxSpeed) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(0.01f, agent.radius);
  p.height = std::max(0.1f, agent.height);
  p.maxAcceleration = std::max(0.f, agent.acceleration);
  p.maxSpeed = std::max(0.f, maxSpeed);
  // Ranges grow with the agent: a radius of 0.3 looks 3.6 units around for neighbours and walls,
  // and up to 9 units ahead for shortcuts in its path.
  p.collisionQueryRange = p.radius * 12.f;
  p.pathOptimizationRange = p.radius * 30.f;
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// Clears the actual, the adjusted and the desired velocity together, so the agent stands still at
// once instead of slowing down by its acceleration.
void halt(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0.f, 0.f, 0.f);
  dtVset(ag.nvel, 0.f, 0.f, 0.f);
  dtVset(ag.dvel, 0.f, 0.f, 0.f);
}

}  // namespace

// Gives the agent a crowd slot at its Transform's position. Both rebuild branches return straight
// away, since buildCrowd() has then placed this agent along with the rest.
void NavWorld::place(NavMeshAgent& agent) {
  Impl& m = *impl_;
  if (!m.crowd) return;
  if (agent.radius > m.crowdRadius) {
    buildCrowd(m.crowdCapacity);  // places every agent, this one too
    return;
  }
  const glm::vec3 at = agent.transform().position();
  const float pos[3] = {at.x, at.y, at.z};
  dtCrowdAgentParams params = paramsOf(agent, agent.isStopped ? 0.f : agent.speed);
  int index = m.crowd->addAgent(pos, &params);
  // The crowd is full: double it, from 128 to 256 for instance, and never below 8.
  if (index < 0) {
    buildCrowd(std::max(8, m.crowdCapacity * 2));
    return;
  }
  agent.crowdIndex_ = index;
  agent.placed_ = at;
  // An agent with no polygon near it still gets a slot, but in the invalid state.
  agent.onMesh_ = m.crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_INVALID;
  if (agent.hasDestination_) agent.destinationDirty_ = true;
}

// Logs when the status differs from the one last logged, so a destination that fails every frame
// gives one line. Set the status first: it is what gets compared.
void NavWorld::report(NavMeshAgent& agent, const std::string& why) {
  if (agent.reported_ == agent.status_) return;
  agent.reported_ = agent.status_;
  Log::write("NavMeshAgent " + agent.gameObject().path() + ": " + why);
}

void NavWorld::steer(NavMeshAgent& agent) {
  Impl& m = *impl_;
  if (agent.crowdIndex_ < 0) place(agent);
  if (agent.crowdIndex_ < 0) return;
  // Something other than readBack() moved the object. The crowd would pull it back to its own
  // position, so the agent leaves and joins again where it now stands.
  if (glm::distance(agent.transform().position(), agent.placed_) > kMovedByHand) {
    m.crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    place(agent);
    if (agent.crowdIndex_ < 0) return;
  }
  // Fetched after the placing above, which may have changed both the index and the crowd.
  dtCrowdAgent& ag = *m.crowd->getEditableAgent(agent.crowdIndex_);
  float top = std::max(0.f, agent.speed);
  // The target stays with the crowd, so clearing isStopped lets the agent walk on along its way.
  if (agent.isStopped) {
    top = 0.f;
    halt(ag);
  } else if (agent.hasDestination_ && !agent.pathPending &&
             agent.status_ == NavPathStatus::Complete) {
    // Brake at half the acceleration, so the crowd's own speed change keeps up, to come to the
    // stopping point at a creep rather than run into it.
    const float left =
        agent.remainingDistance - std::max(0.f, agent.stoppingDistance) - kArriveSlack;
    // Braking at a/2 over a distance d allows v = sqrt(2 x a/2 x d) = sqrt(a x d). With
    // acceleration 8 and 0.5 left that is 2 units/s; with 0.02 left it would be 0.4, so the creep
    // speed of 0.5 takes over. The distance is the one readBack() worked out last frame.
    top = left <= 0.f ? 0.f
                      : std::min(top, std::max(std::sqrt(std::max(0.f, agent.acceleration) * left),
                                               kCreepSpeed));
  }
  dtCrowdAgentParams params = paramsOf(agent, top);
  m.crowd->updateAgentParameters(agent.crowdIndex_, &params);
  if (agent.destinationDirty_) resolve(agent);
}

// Turns a changed destination into a crowd target and a status. Clearing hasArrived lets
// readBack() measure the distance again.
void NavWorld::resolve(NavMeshAgent& agent) {
  Impl& m = *impl_;
  agent.destinationDirty_ = false;
  const int index = agent.crowdIndex_;
  dtCrowdAgent& ag = *m.crowd->getEditableAgent(index);
  agent.hasArrived = false;
  if (!agent.hasDestination_) {
    m.crowd->resetMoveTarget(index);
    agent.pathPending = false;
    return;
  }
  if (ag.state == DT_CROWDAGENT_STATE_INVALID) {
    agent.setStatus(NavPathStatus::Invalid);
    agent.pathPending = false;
    report(agent, ("is not on the navigation mesh at " + point(agent.transform().position())));
    return;
  }
  glm::vec3 target = agent.destination_;
  dtPolyRef ref = m.nearest(agent.destination_, settings_.snapExtents, target);
  if (!ref) {
    // Without this the agent would keep walking to its previous destination.
    m.crowd->resetMoveTarget(index);
    agent.setStatus(NavPathStatus::Invalid);
    agent.pathPending = false;
    report(agent, ("destination " + point(agent.destination_) + " is off the navigation mesh"));
    return;
  }
  // Comparing the part numbers from findIslands() answers at once, before any path is planned.
  const bool reachable = m.island(ag.corridor.getFirstPoly()) == m.island(ref);
  agent.setStatus(reachable ? NavPathStatus::Complete : NavPathStatus::Partial);
  if (reachable)
    agent.reported_ = NavPathStatus::Complete;
  else
    report(agent, ("destination " + point(agent.destination_) +
                   " cannot be reached; it goes as near as the mesh allows"));
  const float pos[3] = {target.x, target.y, target.z};
  if (reachable && ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.targetRef == ref &&
      ag.corridor.getLastPoly() == ref) {
    // A target moving within its polygon slides the path's end instead of planning anew.
    if (ag.corridor.moveTargetPosition(pos, m.query.get(), &m.filter)) {
      // The crowd plans again from targetPos when its path breaks, so it has to match the
      // corridor's new end.
      dtVcopy(ag.targetPos, ag.corridor.getTarget());
      agent.pathPending = false;
      return;
    }
  }
  // This just files the request; the path is planned during crowd updates, and pathPending stays
  // set until readBack() sees it done.
  m.crowd->requestMoveTarget(index, ref, pos);
  agent.pathPending = true;
}

void NavWorld::readBack(NavMeshAgent& agent, float dt) {
  Impl& m = *impl_;
  if (agent.crowdIndex_ < 0) return;
  dtCrowdAgent& ag = *m.crowd->getEditableAgent(agent.crowdIndex_);
  if (ag.state == DT_CROWDAGENT_STATE_INVALID) {
    agent.onMesh_ = false;
    agent.velocity_ = glm::vec3(0.f);
    return;
  }
  agent.onMesh_ = true;
  Transform& t = agent.transform();
  const glm::vec3 at = vec(ag.npos);
  t.setPosition(ground(at, agent.getComponent<Collider>()));
  // Read back from the Transform, not taken from the value passed in, so rounding there cannot
  // look like a move by hand in the next steer().
  agent.placed_ = t.position();
  agent.velocity_ = vec(ag.vel);
  // Height is left out so the agent turns without tilting on slopes; at 0.05 units/s or less the
  // direction means little and the rotation stays.
  const glm::vec3 flat(agent.velocity_.x, 0.f, agent.velocity_.z);
  if (agent.updateRotation && dt > 0.f && glm::length(flat) > 0.05f)
    t.setRotation(Math::rotateTowards(t.rotation(), Math::lookRotation(flat),
                                      std::max(0.f, agent.angularSpeed) * dt));

  const bool walking = agent.hasDestination_ && (agent.status_ == NavPathStatus::Complete ||
                                                 agent.status_ == NavPathStatus::Partial);
  if (!walking) {
    agent.pathPending = false;
    agent.remainingDistance = 0.f;
    agent.pathCorners = 0;
    return;
  }
  if (agent.hasArrived) return;  // the crowd holds no target now; the last figures stand
  if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
    agent.setStatus(NavPathStatus::Invalid);
    agent.pathPending = false;
    report(agent, ("found no path to " + point(agent.destination_)));
    return;
  }
  agent.pathPending = pending(ag.targetState);
  if (agent.pathPending) {
    // No corners are known yet, so the straight-line distance stands in.
    agent.remainingDistance = glm::distance(at, agent.destination_);
    agent.pathCorners = 0;
    return;
  }
  int n = ag.ncorners;
  const float* corners = ag.cornerVerts;
  // Without the end flag on the last corner the list stops short of the target, and summing it
  // would make the agent brake and arrive too early.
  if (n == 0 || !(ag.cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) {
    // The crowd looks a few corners ahead; a longer path is walked out in full. Its first
    // point is the agent itself.
    n = std::max(0, m.straight(at, vec(ag.corridor.getTarget()), ag.corridor.getPath(),
                               ag.corridor.getPathCount()) -
                        1);
    // Skips the three floats of the first point: 5 points from straight() leave 4 corners.
    corners = m.corners.data() + 3;
  }
  float left = 0.f;
  glm::vec3 from = at;
  for (int i = 0; i < n; ++i) {
    glm::vec3 c = vec(&corners[i * 3]);
    left += glm::distance(from, c);
    from = c;
  }
  agent.remainingDistance = left;
  agent.pathCorners = n;
  // With a stoppingDistance of 1, arrival comes at 1.05 left. A partial path does not count as
  // arrived, however near its end the agent stands.
  if (agent.status_ == NavPathStatus::Complete &&
      left <= std::max(0.f, agent.stoppingDistance) + kArriveSlack) {
    agent.hasArrived = true;
    m.crowd->resetMoveTarget(agent.crowdIndex_);
    halt(ag);
  }
}

void NavWorld::update(float dt) {
  if (agents_.empty()) {
    // Nothing walks here: the last scene's mesh goes, and this scene's waits for a query.
    if (impl_->mesh && Env::scenes().loadsDone() != bakedLoad_) drop();
    return;
  }
  if (!sync()) {
    for (NavMeshAgent* a : agents_) {
      // Each new destination is answered once with Invalid. Should a mesh appear later,
      // buildCrowd() marks the destinations again and they get a fresh try.
      if (!a->destinationDirty_) continue;
      a->destinationDirty_ = false;
      a->pathPending = false;
      if (!a->hasDestination_) continue;
      a->setStatus(NavPathStatus::Invalid);
      Scene* scene = Env::scenes().activeScene();
      report(*a,
             ("no navigation mesh in scene \"" + (scene ? scene->name() : std::string()) + "\""));
    }
    return;
  }
  // Happens when a query baked the mesh before the first agent joined.
  if (!impl_->crowd) buildCrowd(std::max<int>(settings_.maxAgents, agentCount()));
  if (!impl_->crowd) return;
  for (std::size_t i = 0; i < agents_.size(); ++i) steer(*agents_[i]);
  if (!impl_->crowd) return;  // a regrown crowd that could not be made (logged)
  if (dt > 0.f) {
    // A frame of 0.05 s becomes two steps of 0.025 s. The small subtraction keeps a frame of
    // exactly 1/30 s from being rounded up to two steps.
    const int parts = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep - 1e-4f)));
    for (int i = 0; i < parts; ++i) impl_->crowd->update(dt / static_cast<float>(parts), nullptr);
  }
  // Runs after the whole crowd has moved, and also when dt is 0, so the status and path figures
  // stay current while the game is held.
  for (std::size_t i = 0; i < agents_.size(); ++i) readBack(*agents_[i], dt);
}

}  // namespace od
