/*
 * Simulates a particle effect: births in a cone, flight under gravity, death by age. update()
 * hands the frame time to simulate(), which moves and removes the living before it adds births, so
 * a new particle first moves on the next step. play() and stop() switch the timed emission, while
 * emit() spawns at once whether or not the effect is playing. Particles are appended, so the front
 * of the list is the oldest.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace od {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
// So that a long stall cannot make a burst of thousands of births at once.
constexpr float kMaxStep = 0.25f;

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}
}  // namespace

// Runs again in each simulate() and emit(), as the fields can change between them. The lower bound
// on duration keeps the fmod in simulate() from dividing by zero.
void ParticleSystem::clampFields() {
  maxParticles = std::clamp(maxParticles, 0, kParticleLimit);
  rateOverTime = std::max(0.f, finiteOr(rateOverTime, 0.f));
  startLifetime = std::max(0.01f, finiteOr(startLifetime, 1.f));
  duration = std::max(0.01f, finiteOr(duration, 5.f));
  startSpeed = finiteOr(startSpeed, 0.f);
  startSize = std::max(0.f, finiteOr(startSize, 0.f));
  gravityModifier = finiteOr(gravityModifier, 0.f);
  spreadAngle = std::clamp(finiteOr(spreadAngle, 0.f), 0.f, 180.f);
}

void ParticleSystem::awake() {
  if (maxParticles < 0 || maxParticles > kParticleLimit)
    Log::write("ParticleSystem on " + gameObject().path() + ": maxParticles " +
               std::to_string(maxParticles) + " is outside 0.." + std::to_string(kParticleLimit) +
               "; clamped");
  clampFields();
}

ParticleSystem::~ParticleSystem() {
  RenderList::instance().remove(*this);
}

void ParticleSystem::onEnable() {
  RenderList::instance().add(*this);
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  RenderList::instance().remove(*this);
  // An effect switched off with its object starts afresh when it comes back.
  stop();
}

void ParticleSystem::play() {
  // A call while already playing keeps the clock and the owed births; they restart from zero only
  // after stop().
  if (!playing_) {
    elapsed_ = 0.f;
    emitDebt_ = 0.f;
  }
  playing_ = true;
}

void ParticleSystem::stop(bool keepParticles) {
  playing_ = false;
  if (!keepParticles) particles_.clear();
}

bool ParticleSystem::isEmitting() const {
  return playing_ && emissionEnabled && (looping || elapsed_ < duration);
}

void ParticleSystem::emit(int count) {
  clampFields();
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // A direction inside the cone around the object's +z, spread evenly over the cap.
  float cosMax = std::cos(spreadAngle * kPi / 180.f);
  // Equal steps in z cover equal areas of a sphere, so z is drawn uniformly from cosMax..1: a
  // spread of 0 degrees gives z = 1, 90 a half sphere, 180 the whole one.
  float z = 1.f - unit(random_) * (1.f - cosMax);
  float phi = unit(random_) * 2.f * kPi;
  float r = std::sqrt(std::max(0.f, 1.f - z * z));
  glm::vec3 local{r * std::cos(phi), r * std::sin(phi), z};
  Particle p;
  // Taken once at birth, so living particles do not follow the object.
  p.position = transform().position();
  p.velocity = transform().transformDirection(local) * startSpeed;
  p.lifetime = startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  clampFields();
  // Negative and NaN times both count as 0.
  if (!(dt > 0.f)) dt = 0.f;
  dt = std::min(dt, kMaxStep);
  // A lowered limit takes effect at once: the oldest particles go first.
  if (particleCount() > maxParticles)
    particles_.erase(particles_.begin(), particles_.begin() + (particleCount() - maxParticles));
  if (!playing_ && particles_.empty()) return;

  const glm::vec3 gravity{0.f, -kGravity * gravityModifier, 0.f};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // remove_if keeps the survivors in order, which the trimming of the oldest above relies on.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (isEmitting()) {
    // Fractions of a birth carry over: at rate 10, steps of 0.016 s add 0.16 each, so the seventh
    // reaches 1.12, spawns one and keeps 0.12. Births over the limit are dropped, not owed.
    emitDebt_ += rateOverTime * dt;
    int births = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(births);
    for (int i = 0; i < births && particleCount() < maxParticles; ++i) spawn();
  }
  if (playing_) {
    elapsed_ += dt;
    // Keeps the overshoot: 5.1 s into a 5 s loop becomes 0.1.
    if (looping && elapsed_ >= duration) elapsed_ = std::fmod(elapsed_, duration);
  }
}

void ParticleSystem::update() {
  simulate(Env::time().deltaTime());
}

void ParticleSystem::reflect(Reflector& r) {
  r.field("playOnAwake", playOnAwake);
  r.field("looping", looping);
  r.field("duration", duration);
  r.field("maxParticles", maxParticles);
  r.field("emissionEnabled", emissionEnabled);
  r.field("rateOverTime", rateOverTime);
  r.field("startLifetime", startLifetime);
  r.field("startSpeed", startSpeed);
  r.field("startSize", startSize);
  r.field("startColor", startColor);
  r.field("gravityModifier", gravityModifier);
  r.field("spreadAngle", spreadAngle);
  r.method("Play", this, &ParticleSystem::play);
  r.method("Stop", this, &ParticleSystem::stopOp);
  r.method("Clear", this, &ParticleSystem::clear);
  r.method("setEmission", this, &ParticleSystem::setEmission);
}

}  // namespace od
