/*
 * Makes the platform's component types known to a ComponentRegistry and tells SceneLoader which of
 * them belong below a Canvas. The two go to different places: the types into the registry passed
 * in, the placement rule through a static call that does not involve that registry. A platform
 * component added here therefore needs its header and its add line, and an entry in the rule as
 * well if it works only below a canvas.
 */
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneLoader.h"
#include "platform/nav/FollowTarget.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rope.h"
#include "platform/physics/RopeJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerRelay.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/AmbientVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sky.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapMarker.h"
#include "platform/ui/MinimapView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFade.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualAxisKeys.h"
#include "platform/ui/VirtualStick.h"

namespace od {

// The registry is only added to. Calling this for a second registry hands SceneLoader the same
// placement rule a second time.
void registerPlatformComponents(ComponentRegistry& registry) {
  // Only the type is passed, so whatever the registry needs to know about a component has to come
  // from the class itself.
  registry.add<AudioSource>();
  registry.add<Button>();
  registry.add<Text>();
  registry.add<RectTransform>();
  registry.add<Canvas>();
  registry.add<Image>();
  registry.add<RawImage>();
  registry.add<Slider>();
  registry.add<CanvasGroup>();
  // VirtualAxisKeys, like MinimapMarker, ScreenFade, MinimapView and ButtonShortcut further down,
  // comes from the UI headers but is not named in the canvas rule below, so that rule asks nothing
  // of where it is placed.
  registry.add<VirtualAxisKeys>();
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<CapsuleCollider>();
  registry.add<Rigidbody>();
  registry.add<CharacterController>();
  registry.add<FixedJoint>();
  registry.add<HingeJoint>();
  registry.add<RopeJoint>();
  registry.add<Rope>();
  registry.add<Animator>();
  registry.add<Camera>();
  registry.add<SkinnedMeshRenderer>();
  registry.add<MeshRenderer>();
  registry.add<Light>();
  registry.add<Sky>();
  registry.add<AmbientVolume>();
  registry.add<VirtualStick>();
  registry.add<HoldButton>();
  registry.add<ParticleSystem>();
  registry.add<VehicleController>();
  registry.add<TriggerRelay>();
  registry.add<MinimapMarker>();
  registry.add<ScreenFade>();
  registry.add<MinimapView>();
  registry.add<ButtonShortcut>();
  registry.add<NavMeshAgent>();
  registry.add<PathFollower>();
  registry.add<FollowTarget>();
  // UI elements are laid out, drawn and hit only below a canvas.
  SceneLoader::addPlacementRule(
      {Canvas::kTypeName,
       {RectTransform::kTypeName, Image::kTypeName, RawImage::kTypeName, Text::kTypeName,
        Button::kTypeName, Slider::kTypeName, HoldButton::kTypeName, VirtualStick::kTypeName,
        CanvasGroup::kTypeName}});
}

}  // namespace od
