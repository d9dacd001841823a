#include "platform/engine/AutoplayWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Env.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/engine/AutoplaySteps.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenario.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VirtualStick.h"

namespace od {

namespace {

constexpr glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr const char* kWalkerComponent = "CharacterMovement";
constexpr const char* kRunKey = "Left Shift";
// Seconds of its speed a character glides on after the input lets go: it is let go that much
// before the goal, so that it comes to rest nearer the middle of the reach than its edge.
constexpr float kGlide = 0.1f;
constexpr float kAtRest = 0.05f;         // m/s: slower than this the character stands
constexpr double kSettleLimit = 1.5;     // s to wait for it to come to rest after letting go
constexpr double kStuckWindow = 1.0;     // s over which a character must get somewhere
constexpr float kStuckDistance = 0.25f;  // m of its route it must cover in that time
// Stuck twice in a row, it steps aside for this long, longer each time it is stuck again, to
// one side twice and then to the other.
constexpr double kSidestep = 0.8;
constexpr float kLookAheadWalk = 0.8f;  // m along the route the character heads for
constexpr float kLookAheadRun = 1.5f;
constexpr float kStickReach = 0.85f;  // of the stick's radius the finger pushes it
constexpr float kKeySwitch = 0.04f;   // how much better another way of the keys must head

glm::vec3 flatUnit(glm::vec3 v) {
  v.y = 0.f;
  float l = glm::length(v);
  return l > 1e-5f ? v / l : glm::vec3(0.f);
}

// The ground directions the movement input goes, as the character reads it: right along the
// main camera's right, ahead that turned a quarter left (the world's axes without a camera).
void inputBasis(glm::vec3& right, glm::vec3& ahead) {
  Camera* camera = Camera::main();
  glm::vec3 r = camera ? camera->transform().right() : glm::vec3(1.f, 0.f, 0.f);
  glm::vec3 a = Math::angleAxis(-90.f, kUp) * r;
  right = flatUnit(r);
  ahead = flatUnit(a);
}

std::string metres(float m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(m));
  return text;
}

}  // namespace

AutoplayWalk::AutoplayWalk(AutoplayGoal goal) : goal_(std::move(goal)) {}

AutoplayWalk::~AutoplayWalk() {
  release();
}

bool AutoplayWalk::fail(const std::string& what, std::string& why) const {
  why = "walk_to " + goal_.target + ": " + what;
  return false;
}

bool AutoplayWalk::find(std::string& why) {
  Scene* scene = run_->engine().scenes().activeScene();
  if (!scene) return fail("no scene is running", why);
  GameObject* target = scene->findPath(goal_.target);
  if (!target) return fail("there is no object at " + goal_.target, why);
  target_ = target;

  GameObject* walker = nullptr;
  if (!goal_.who.empty()) {
    walker = scene->findPath(goal_.who);
    if (!walker) return fail("there is no object at " + goal_.who, why);
    if (!walker->activeInHierarchy()) return fail(walker->path() + " is inactive", why);
  } else {
    for (GameObject* go : GameObject::findGameObjectsWithTag("Player")) {
      Component* c = go->getComponent(kWalkerComponent);
      if (c && c->isActiveAndEnabled()) {
        walker = go;
        break;
      }
    }
    if (!walker)
      return fail("no active object tagged \"Player\" has a CharacterMovement to walk with", why);
  }
  walker_ = walker;

  if (goal_.run) {
    for (VirtualStick* s : scene->findObjectsOfType<VirtualStick>())
      if (s->target.get() == walker) {
        stick_ = s;
        break;
      }
  }
  if (VirtualStick* s = stick_.get()) {
    UISystem& ui = Env::ui();
    const UIRect rect = ui.screenRect(s->gameObject());
    stickCentre_ = rect.center();
    float scale = 1.f;
    if (const Canvas* canvas = s->gameObject().getComponentInParent<Canvas>())
      scale = ui.scaleOf(*canvas);
    stickPixels_ = s->radius > 0.f ? s->radius * scale : std::min(rect.width, rect.height) * 0.5f;
    if (!(stickPixels_ > 0.f))
      return fail("the on-screen stick " + s->gameObject().path() + " is not laid out", why);
  }
  return true;
}

void AutoplayWalk::holdKeys(const std::set<std::string>& keys) {
  std::string ignored;
  for (auto it = held_.begin(); it != held_.end();) {
    if (keys.count(*it)) {
      ++it;
      continue;
    }
    run_->key(*it, false, ignored);
    it = held_.erase(it);
  }
  for (const std::string& k : keys)
    if (held_.insert(k).second) run_->key(k, true, ignored);
}

void AutoplayWalk::release() {
  if (!run_) return;
  holdKeys({});
  keyWay_ = {0, 0};
  if (fingerDown_) {
    Env::ui().pointerUp(Env::ui().pointerPosition());
    fingerDown_ = false;
  }
}

bool AutoplayWalk::steer(glm::vec3 direction, std::string& why) {
  const glm::vec3 w = flatUnit(direction);
  if (w == glm::vec3(0.f)) {
    release();
    return true;
  }
  glm::vec3 right, ahead;
  inputBasis(right, ahead);

  if (VirtualStick* stick = stick_.get()) {
    glm::vec2 push{glm::dot(w, right), glm::dot(w, ahead)};
    const float l = glm::length(push);
    push = l > 1e-5f ? push / l : glm::vec2(0.f, 1.f);
    UISystem& ui = Env::ui();
    if (!fingerDown_) {
      GameObject* top = ui.targetAt(stickCentre_);
      if (!top || !top->transform().isChildOf(stick->transform()))
        return fail("the on-screen stick " + stick->gameObject().path() +
                        (top ? " is covered by " + top->path() : " does not take the pointer"),
                    why);
      ui.pointerDown(stickCentre_);
      fingerDown_ = true;
    }
    ui.pointerMove(stickCentre_ + push * (stickPixels_ * kStickReach));
    return true;
  }

  // The keys go eight ways; keep the way held unless another heads clearly nearer.
  auto heading = [&](glm::ivec2 way) {
    return glm::dot(flatUnit(ahead * static_cast<float>(way.y) + right * static_cast<float>(way.x)),
                    w);
  };
  glm::ivec2 best = keyWay_;
  float bestScore = keyWay_ == glm::ivec2(0) ? -2.f : heading(keyWay_) + kKeySwitch;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) {
      if (x == 0 && y == 0) continue;
      const float score = heading({x, y});
      if (score > bestScore) {
        bestScore = score;
        best = {x, y};
      }
    }
  keyWay_ = best;
  std::set<std::string> keys;
  if (best.y > 0) keys.insert("W");
  if (best.y < 0) keys.insert("S");
  if (best.x > 0) keys.insert("D");
  if (best.x < 0) keys.insert("A");
  if (goal_.run) keys.insert(kRunKey);
  holdKeys(keys);
  return true;
}

bool AutoplayWalk::run(Scenario& run, std::string& why) {
  run_ = &run;
  if (!find(why)) return false;
  Engine& engine = run.engine();
  NavWorld& nav = Env::nav();

  enum class Phase { Moving, Settling } phase = Phase::Moving;
  double elapsed = 0.0, settleFrom = 0.0, progressAt = 0.0, sidestepUntil = -1.0;
  float speed = 0.f, side = 1.f;
  int stuck = 0;
  glm::vec3 at = walker_->transform().position();
  if (AutoplayRoute::flat(at, target_->transform().position()) <= goal_.reach) return true;
  glm::vec3 last = at;
  auto plan = [&](glm::vec3 goal) {
    route_.plan(&nav, at, goal, goal_.reach);
    progressAt = elapsed;
  };
  plan(target_->transform().position());
  float leftAtWindow = route_.remaining();

  for (;;) {
    if (!walker_ || !walker_->activeInHierarchy())
      return fail("the walker " + (walker_ ? walker_->path() : goal_.who) + " is gone", why);
    if (!target_) return fail("the goal is gone", why);
    at = walker_->transform().position();
    const glm::vec3 goal = target_->transform().position();
    const float left = AutoplayRoute::flat(at, goal);
    const float dt = engine.time().deltaTime();
    if (elapsed > 0.0 && dt > 0.f) speed = AutoplayRoute::flat(at, last) / dt;
    last = at;

    if (phase == Phase::Moving && left <= goal_.reach * 0.5f + speed * kGlide) {
      release();
      phase = Phase::Settling;
      settleFrom = elapsed;
    }
    if (phase == Phase::Settling && (speed < kAtRest || elapsed - settleFrom >= kSettleLimit)) {
      if (left <= goal_.reach) return true;
      // It came to rest outside the reach (pushed, or glided past): walk on.
      phase = Phase::Moving;
      plan(goal);
      leftAtWindow = route_.remaining();
    }
    if (elapsed + 1e-6 >= goal_.timeout) {
      std::string paused = engine.time().timeScale() == 0.f ? " (the game is paused)" : "";
      return fail(
          metres(left) + " m short after " + AutoplaySteps::seconds(goal_.timeout) + " s" + paused,
          why);
    }

    if (phase == Phase::Moving) {
      if (AutoplayRoute::flat(route_.goal(), goal) > std::max(0.5f, goal_.reach)) {
        plan(goal);  // the goal moved
        leftAtWindow = route_.remaining();
      }
      if (elapsed >= sidestepUntil && elapsed - progressAt >= kStuckWindow) {
        route_.steerPoint(at, 0.f);
        if (leftAtWindow - route_.remaining() < kStuckDistance) {
          if (++stuck >= 2) {
            sidestepUntil = elapsed + kSidestep * (stuck - 1);
            if (stuck % 2 == 0 && stuck > 2) side = -side;
          }
        } else {
          stuck = 0;
        }
        plan(goal);
        leftAtWindow = route_.remaining();
      }
      glm::vec3 way;
      if (elapsed < sidestepUntil) {
        way = glm::cross(kUp, flatUnit(goal - at)) * side;
      } else {
        const glm::vec3 p = route_.steerPoint(at, goal_.run ? kLookAheadRun : kLookAheadWalk);
        way = route_.remaining() < 0.3f || AutoplayRoute::flat(p, at) < 0.05f ? goal - at : p - at;
      }
      if (!steer(way, why)) return false;
    }
    if (!AutoplaySteps::frame(run, elapsed, why)) return false;
  }
}

}  // namespace od
