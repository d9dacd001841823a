/*
 * Stops the truck on entry and leaves the rest to one timed coroutine. The cannon's aiming tween
 * runs beside that coroutine, which does not wait for it, so changing one duration can upset the
 * order of the scene.
 */
#include "game/detectors/Waterflow.h"

#include "game/detectors/DetectorKit.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace od {

void Waterflow::reflect(Reflector& r) {
  r.field("water_thrower", water_thrower);
  r.field("water", water);
  r.field("firettruck", firettruck);
  r.field("fire", fire);
  r.field("truckCamera", truckCamera);
  r.field("AnimationCamera", AnimationCamera);
  r.field("fireLookAt", fireLookAt);
}

void Waterflow::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  if (firettruck) {
    if (auto* vehicle = firettruck->getComponent<VehicleController>())
      vehicle->controlEnabled = false;
    if (auto* body = firettruck->getComponent<Rigidbody>()) body->setVelocity(glm::vec3(0.f));
  }
  startCoroutine(TruckWait());
}

// Counted from the entry: aiming and the camera change at 1 second, jet on at 3.5, fire out at 11,
// jet off at 11.2, level complete at 16.2.
Routine Waterflow::TruckWait() {
  co_await WaitForSeconds{1.f};
  // Without a cannon or target only the aiming and the jet's start are skipped; the cameras, the
  // fire and the completion go on.
  if (water_thrower && fireLookAt) {
    // The callback needs only the jet, so it holds that Ref and does not depend on this component.
    Ref<ParticleSystem> jet = water;
    Env::tweens()
        .lookAt(water_thrower->transform(), fireLookAt->transform().position(), 2.5f)
        .onComplete([jet] {
          if (jet) jet->setEmission(true);
        });
  }
  DetectorKit::show(AnimationCamera, true);
  DetectorKit::show(truckCamera, false);
  co_await WaitForSeconds{10.f};
  DetectorKit::show(fire, false);
  co_await WaitForSeconds{0.2f};
  if (water) water->setEmission(false);
  co_await WaitForSeconds{5.f};
  DetectorKit::levelComplete();
}

}  // namespace od
