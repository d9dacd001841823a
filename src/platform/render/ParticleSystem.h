#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderList.h"

namespace od {

// A stream of small billboards (sand, water, dust, sparks). Particles are born at the object's
// position, fly out along its +z axis inside a cone, fall with gravity if asked, fade out and die;
// they live in world space, so moving the emitter leaves the old ones behind. Simulated in game
// time in Update, the same with or without a window; the window back end draws them.
//
// Playing and emitting are two things: a playing system ages its particles and, while
// `emissionEnabled`, makes new ones; switching emission off lets the living ones finish. No more
// than `maxParticles` live at once: births beyond it are skipped, and lowering it drops the
// oldest ones at the next frame.
class ParticleSystem final : public Component {
  OD_COMPONENT(ParticleSystem)
 public:
  struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float age = 0.f;       // s
    float lifetime = 1.f;  // s
  };

  static constexpr int kParticleLimit = 100000;  // what maxParticles is held to

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.f;              // s; a system that does not loop stops emitting after it
  int maxParticles = 1000;           // alive at once, 0..kParticleLimit
  bool emissionEnabled = true;       // the emission switch
  float rateOverTime = 10.f;         // births per second while emitting
  float startLifetime = 2.f;         // s
  float startSpeed = 2.f;            // m/s
  float startSize = 0.3f;            // m, billboard side
  glm::vec4 startColor{1, 1, 1, 1};  // RGBA 0..1, fades to transparent over the lifetime
  float gravityModifier = 0.f;       // multiples of 9.81 m/s^2, downwards
  float spreadAngle = 20.f;          // degrees from +z to the cone's edge

  void play();
  // Stops emitting; the living particles are removed too unless `keepParticles`.
  void stop(bool keepParticles = false);
  void clear() { particles_.clear(); }
  // Makes `count` particles at once (within maxParticles), playing or not.
  void emit(int count);
  void setEmission(bool on) { emissionEnabled = on; }

  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the system by `dt` seconds (Update does this with the frame's game time).
  void simulate(float dt);

  ~ParticleSystem() override;
  void awake() override;
  // Also lists running systems in RenderList.
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void reflect(Reflector& r) override;

 private:
  friend class RenderList;
  void spawn();
  void clampFields();
  void stopOp() { stop(); }

  std::vector<Particle> particles_;
  std::minstd_rand random_{12345u};
  float emitDebt_ = 0.f;  // fractional births carried to the next step
  float elapsed_ = 0.f;   // s of the current cycle
  bool playing_ = false;
  std::uint64_t listOrder_ = RenderList::nextOrder();
};

}  // namespace od
