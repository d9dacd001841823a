/*
 * Lays a route as a list of corners and tracks how far along it a moving position has got.
 * Planning takes the path from the navigation mesh, searches round a goal that cannot be pathed
 * to, and otherwise falls back on a straight line. Progress is a segment and a fraction of it:
 * steering moves it forward, while the remaining length and the turns ahead are measured from it
 * without changing it. A plan has to come before these queries, since they count on at least two
 * corners.
 */
#include "platform/engine/AutoplayRoute.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavWorld.h"

namespace od {

namespace {

constexpr float kRingStep = 0.5f;     // m between the rings searched round a goal off the mesh
constexpr float kRingBeyond = 4.f;    // m past the reach the rings go out to
constexpr int kRingPoints = 12;       // points on each ring
constexpr int kSegmentsLookedAt = 3;  // segments past the current one the progress may skip to

glm::vec2 xz(glm::vec3 p) {
  return {p.x, p.z};
}

}  // namespace

float AutoplayRoute::flat(glm::vec3 a, glm::vec3 b) {
  return glm::distance(xz(a), xz(b));
}

void AutoplayRoute::plan(NavWorld* nav, glm::vec3 from, glm::vec3 goal, float reach) {
  goal_ = goal;
  segment_ = 0;
  along_ = 0.f;
  corners_.clear();
  status_ = NavPathStatus::None;
  if (nav) {
    NavPath path = nav->findPath(from, goal);
    if (path.status == NavPathStatus::Invalid && nav->hasMesh()) {
      // The goal is off the mesh: the nearest ring round it with a point the walker can reach.
      const float last = std::max(reach, kRingStep) + kRingBeyond;
      // With a reach of 1 the rings run from 0.5 to 5 m; the small slack keeps rounding in r from
      // losing the last one.
      for (float r = kRingStep; r <= last + 1e-3f && path.status == NavPathStatus::Invalid;
           r += kRingStep) {
        NavPath best;
        best.status = NavPathStatus::Invalid;
        for (int i = 0; i < kRingPoints; ++i) {
          const float a = 6.2831853f * static_cast<float>(i) / kRingPoints;
          glm::vec3 p = goal + glm::vec3(std::cos(a) * r, 0.f, std::sin(a) * r);
          glm::vec3 onMesh;
          // Sampling may snap to a distant part of the mesh: on the 1 m ring, a point landing over
          // 1.5 m from the goal is dropped.
          if (!nav->samplePosition(p, onMesh) || flat(onMesh, goal) > r + kRingStep) continue;
          NavPath candidate = nav->findPath(from, onMesh);
          // The direct path passes with any status but Invalid; a ring point needs a Complete one.
          if (candidate.status != NavPathStatus::Complete) continue;
          if (best.status != NavPathStatus::Complete || candidate.length() < best.length())
            best = std::move(candidate);
        }
        path = std::move(best);
      }
    }
    status_ = path.status;
    if (path.status != NavPathStatus::Invalid && !path.corners.empty())
      corners_ = std::move(path.corners);
  }
  if (corners_.empty()) corners_ = {from, goal};
  // A lone corner is doubled so that segment 0 exists.
  if (corners_.size() == 1) corners_.push_back(corners_.front());
}

glm::vec3 AutoplayRoute::nearestOn(std::size_t i, glm::vec3 at, float& t) const {
  const glm::vec2 a = xz(corners_[i]), b = xz(corners_[i + 1]), p = xz(at);
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment without flat length counts as fully walked, which also avoids dividing by zero.
  t = len2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 1.f;
  return glm::mix(corners_[i], corners_[i + 1], t);
}

glm::vec3 AutoplayRoute::steerPoint(glm::vec3 at, float ahead) {
  const std::size_t segments = corners_.size() - 1;
  float t = 0.f;
  float best = flat(nearestOn(segment_, at, t), at);
  along_ = std::max(along_, t);
  // The short window keeps a much later leg that passes close by from taking over; it moves on
  // with segment_.
  for (std::size_t i = segment_ + 1; i < segments && i <= segment_ + kSegmentsLookedAt; ++i) {
    float ti = 0.f;
    const float d = flat(nearestOn(i, at, ti), at);
    // A later leg that is as near takes over: the walker has turned the corner.
    if (d <= best + 1e-3f) {
      best = d;
      segment_ = i;
      along_ = ti;
    }
  }
  if (along_ >= 1.f && segment_ + 1 < segments) {
    ++segment_;
    along_ = 0.f;
  }
  glm::vec3 from = glm::mix(corners_[segment_], corners_[segment_ + 1], along_);
  float left = ahead;
  for (std::size_t i = segment_; i < segments; ++i) {
    const glm::vec3 to = corners_[i + 1];
    const float d = flat(from, to);
    // With 2 m ahead and 1.5 m left on this leg, the point lies 0.5 m into the next. An ahead of 0
    // gives the progress point itself.
    if (d >= left) return d > 1e-6f ? glm::mix(from, to, left / d) : to;
    left -= d;
    from = to;
  }
  return corners_.back();
}

float AutoplayRoute::remaining() const {
  const std::size_t segments = corners_.size() - 1;
  glm::vec3 from = glm::mix(corners_[segment_], corners_[segment_ + 1], along_);
  float total = 0.f;
  for (std::size_t i = segment_; i < segments; ++i) {
    total += flat(from, corners_[i + 1]);
    from = corners_[i + 1];
  }
  return total;
}

std::vector<AutoplayRoute::Turn> AutoplayRoute::turnsAhead(float within) const {
  std::vector<Turn> turns;
  const std::size_t segments = corners_.size() - 1;
  glm::vec3 from = glm::mix(corners_[segment_], corners_[segment_ + 1], along_);
  float distance = 0.f;
  // The last corner is the end, not a turn, so the loop stops one segment early.
  for (std::size_t i = segment_; i + 1 < segments; ++i) {
    distance += flat(from, corners_[i + 1]);
    from = corners_[i + 1];
    if (distance > within) break;
    const glm::vec2 in = xz(corners_[i + 1]) - xz(corners_[i]);
    const glm::vec2 out = xz(corners_[i + 2]) - xz(corners_[i + 1]);
    if (glm::length(in) < 1e-4f || glm::length(out) < 1e-4f) continue;
    // Rounding can push the cosine past 1, where acos gives NaN. Straight on is 0 degrees,
    // doubling back 180; left and right are not told apart.
    const float c = std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.f, 1.f);
    turns.push_back(Turn{distance, glm::degrees(std::acos(c))});
  }
  return turns;
}

}  // namespace od
