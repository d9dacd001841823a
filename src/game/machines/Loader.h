#pragma once
#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace od {

// The tipping truck's body and tailgate. StateBody 1 tips the body towards minBody (its local Z,
// negative when tipped) and swings the tailgate twice as far; 0 lowers it back towards maxBody.
// While tipped below level the sand stream grows with the tip: the fraction angle / minBody of
// `maxparticles`, and its object is shown only above 50 particles.
class Loader final : public Component {
  OD_COMPONENT(Loader)
 public:
  Ref<GameObject> trailer;      // held; not read
  Ref<GameObject> trailerDoor;  // held; not read
  Ref<ParticleSystem> sandParticles;
  int maxparticles = 1000;
  AssetRef maxfriction;  // physics material, held; not read
  float minBody = 0.f;   // degrees, the tipped end (negative)
  float maxBody = 0.f;   // degrees, the lowered end
  float angle = 0.f;     // last normalised body angle
  int StateBody = 0;     // 1 tips, 0 lowers
  Ref<GameObject> body;  // the tipping body
  Ref<GameObject> door;  // the tailgate

 private:
  glm::vec3 vec{0.f};
  float percentage = 0.f;

 public:
  void reflect(Reflector& r) override;
  void start() override;
  void fixedUpdate() override;
  // Tips the body, or lowers it when it was tipping: the truck's one button.
  void UnloadLoader();

  float sandFraction() const { return percentage; }
};

}  // namespace od
