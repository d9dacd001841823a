/*
 * Fills a ComponentRegistry with the platform's component types, one add call for each. The
 * registry comes from the caller and nothing is remembered here, so every registry that should
 * know these types needs its own call. For this call to cover a further type, its header has to be
 * included and an add line written.
 */
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterController.h"
#include "platform/ComponentRegistry.h"
#include "platform/FixedJoint.h"
#include "platform/HingeJoint.h"
#include "platform/HoldButton.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Slider.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/VehicleController.h"
#include "platform/VirtualAxisKeys.h"
#include "platform/VirtualStick.h"

namespace od {

// The class is the only thing handed over at each add. Text, for instance, carries its registered
// name in its OD_COMPONENT line, the same name that GameObject::GetComponent compares.
void RegisterPlatformComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>();
  registry.add<Button>();
  registry.add<Text>();
  registry.add<RectTransform>();
  registry.add<Canvas>();
  registry.add<Image>();
  registry.add<RawImage>();
  registry.add<Slider>();
  registry.add<CanvasGroup>();
  registry.add<VirtualAxisKeys>();
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
  registry.add<Rigidbody>();
  registry.add<CharacterController>();
  registry.add<FixedJoint>();
  registry.add<HingeJoint>();
  registry.add<Animator>();
  registry.add<Camera>();
  registry.add<SkinnedMeshRenderer>();
  registry.add<MeshRenderer>();
  registry.add<Light>();
  registry.add<VirtualStick>();
  registry.add<HoldButton>();
  registry.add<ParticleSystem>();
  registry.add<VehicleController>();
}

}  // namespace od
