/*
 * Adds the game's component types to a ComponentRegistry, so that scene files can name them.
 * RegisterGameComponents makes one add call per type, with the class itself as the template
 * argument, and hands the same registry to RegisterLevelHolders for the types that function
 * covers. The calls are grouped: flow, menus and promotion, movement and cameras, world scripts,
 * construction machines, then task detectors with the yard's jobs. The function keeps no state and
 * returns nothing; its whole effect is on the registry it is given.
 */
#include "game/GameComponents.h"

#include "game/detectors/AnimatorFade.h"
#include "game/detectors/BlockDetectingTruck.h"
#include "game/detectors/BlockDetector.h"
#include "game/detectors/ExcPickDetector.h"
#include "game/detectors/FenceDetector.h"
#include "game/detectors/LifterDetector.h"
#include "game/detectors/LoadingObjects.h"
#include "game/detectors/MachineDetectionTree.h"
#include "game/detectors/NEWDIGING.h"
#include "game/detectors/Parking.h"
#include "game/detectors/PhattayDetector.h"
#include "game/detectors/PickObjects.h"
#include "game/detectors/Ponit.h"
#include "game/detectors/TreeCuttingDetector.h"
#include "game/detectors/WaterDetector.h"
#include "game/detectors/Waterflow.h"
#include "game/detectors/YardJob.h"
#include "game/detectors/YardJobsMenu.h"
#include "game/detectors/detectmud.h"
#include "game/flow/AutoType.h"
#include "game/flow/AutoType1.h"
#include "game/flow/CheckpointCube.h"
#include "game/flow/GameManager.h"
#include "game/flow/HandOverButtons.h"
#include "game/flow/LevelControlsOnOFF.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MissionUI.h"
#include "game/flow/RunTimeInst.h"
#include "game/flow/holders/LevelHolders.h"
#include "game/machines/AttachOnContact.h"
#include "game/machines/BayGoal.h"
#include "game/machines/BullDozerControls.h"
#include "game/machines/CompactExcavatorControl.h"
#include "game/machines/Connectable.h"
#include "game/machines/CraneControll.h"
#include "game/machines/Driller.h"
#include "game/machines/ExcavatorControl.h"
#include "game/machines/ExcavatorCutterControl.h"
#include "game/machines/Hook.h"
#include "game/machines/JointReadout.h"
#include "game/machines/Loader.h"
#include "game/machines/MachinePicker.h"
#include "game/machines/Magnet.h"
#include "game/machines/Mixture.h"
#include "game/machines/MobileCran.h"
#include "game/machines/MobileCrane.h"
#include "game/machines/ObjectRotator.h"
#include "game/machines/PalletJack.h"
#include "game/machines/PointerEvents.h"
#include "game/machines/RoadRoller.h"
#include "game/machines/RopeController.h"
#include "game/machines/RopeView.h"
#include "game/machines/ShipBuildingCrane.h"
#include "game/machines/SliderKeys.h"
#include "game/machines/WheelMover.h"
#include "game/machines/WoodCutter.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LoadingScene.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/SoundManager.h"
#include "game/menus/SplashScene.h"
#include "game/menus/controlHub.h"
#include "game/promo/AdMediationStartup.h"
#include "game/promo/CrossPromo.h"
#include "game/promo/PrivacyPolicyController.h"
#include "game/promo/PromoBanner.h"
#include "game/promo/PromoIcon.h"
#include "game/promo/adManagerTesting.h"
#include "game/world/CameraCollision.h"
#include "game/world/CameraFollowed.h"
#include "game/world/CharacterMovement.h"
#include "game/world/FollowCamera.h"
#include "game/world/LookAt.h"
#include "game/world/MotorFunctions.h"
#include "game/world/ParkedTwin.h"
#include "game/world/arrowLookat.h"
#include "game/world/camerfollow2.h"
#include "game/world/showdirection.h"
#include "platform/core/ComponentRegistry.h"

// The world scripts: characters, doors, cutscenes, triggers, challenges, test-ground helpers.
#include "game/world/ClockAnimator.h"
#include "game/world/DistanceCalculator.h"
#include "game/world/EnemyAI.h"
#include "game/world/EnemyLeft.h"
#include "game/world/HandHeld.h"
#include "game/world/HusbandIntoCar.h"
#include "game/world/Level1AI.h"
#include "game/world/Level1Cutscene.h"
#include "game/world/ObjectSwitch.h"
#include "game/world/OnTriggerAndCollision.h"
#include "game/world/Petrol.h"
#include "game/world/PoseProbe.h"
#include "game/world/SceneReload.h"
#include "game/world/Timer.h"
#include "game/world/WorldLabel.h"
#include "game/world/bankdooropenclose.h"
#include "game/world/barrieropenclose.h"
#include "game/world/carcoming.h"
#include "game/world/closecutscene.h"
#include "game/world/cutsenetwo.h"
#include "game/world/destroygameobject.h"
#include "game/world/doorclosepress.h"
#include "game/world/doorhouse.h"
#include "game/world/objectonoff.h"
#include "game/world/onoffbag.h"
#include "game/world/onoffobject.h"
#include "game/world/onofftriggr.h"
#include "game/world/openclosedoor.h"
#include "game/world/openclosedoorpress.h"
#include "game/world/policestationdooropenclose.h"
#include "game/world/salutescript.h"
#include "game/world/terronof.h"
#include "game/world/terronof2.h"
#include "game/world/traficoff.h"

namespace od {

// A new component type needs two edits in this file: the include of its header, because add names
// the class, and an add line below. A class without that line still compiles, yet it is missing
// from the set that the header promises to scene files. Helpers that are not components stay out,
// such as DetectorKit, which has only static functions and is called directly by the detectors.
void RegisterGameComponents(ComponentRegistry& registry) {
  // Detectors reach this component through its static Instance, by way of
  // DetectorKit::levelComplete and gameOver. Both test the pointer first, so while it is null a
  // finished task passes without ending the level.
  registry.add<GameManager>();
  registry.add<LevelManager>();
  registry.add<CheckpointCube>();
  registry.add<LevelControlsOnOFF>();
  registry.add<RunTimeInst>();
  registry.add<MissionUI>();
  registry.add<AutoType>();
  // A separate class from AutoType, with a header of its own. Registering one does nothing for the
  // other, so both lines are needed.
  registry.add<AutoType1>();
  registry.add<HandOverButtons>();
  // The level holder types are added by a function of their own, declared in LevelHolders.h, and
  // so do not appear in this list. It receives the same registry, so both sets end up in one
  // place.
  RegisterLevelHolders(registry);
  registry.add<LevelSelection>();
  registry.add<LoadingScene>();
  registry.add<MainMenuUI>();
  registry.add<SoundManager>();
  registry.add<SplashScene>();
  registry.add<controlHub>();
  registry.add<AdMediationStartup>();
  registry.add<PrivacyPolicyController>();
  registry.add<adManagerTesting>();
  registry.add<CrossPromo>();
  registry.add<PromoBanner>();
  registry.add<PromoIcon>();
  registry.add<CharacterMovement>();
  registry.add<MotorFunctions>();
  registry.add<CameraFollowed>();
  registry.add<camerfollow2>();
  registry.add<CameraCollision>();
  // ExcPickDetector looks this type up on its TruckCam object when the player is handed the truck,
  // and writes its target and distance. A camera object without it is still switched on, but is
  // not pointed at the truck.
  registry.add<FollowCamera>();
  registry.add<LookAt>();
  registry.add<arrowLookat>();
  registry.add<showdirection>();
  registry.add<ParkedTwin>();
  // World scripts.
  registry.add<EnemyAI>();
  registry.add<HusbandIntoCar>();
  registry.add<EnemyLeft>();
  registry.add<Level1AI>();
  registry.add<carcoming>();
  registry.add<salutescript>();
  registry.add<policestationdooropenclose>();
  registry.add<bankdooropenclose>();
  registry.add<doorhouse>();
  registry.add<barrieropenclose>();
  registry.add<openclosedoorpress>();
  registry.add<doorclosepress>();
  registry.add<openclosedoor>();
  registry.add<Level1Cutscene>();
  registry.add<cutsenetwo>();
  registry.add<closecutscene>();
  registry.add<destroygameobject>();
  registry.add<onofftriggr>();
  registry.add<onoffbag>();
  registry.add<traficoff>();
  registry.add<onoffobject>();
  registry.add<objectonoff>();
  registry.add<terronof>();
  registry.add<terronof2>();
  registry.add<OnTriggerAndCollision>();
  registry.add<DistanceCalculator>();
  registry.add<Petrol>();
  registry.add<Timer>();
  registry.add<ClockAnimator>();
  registry.add<WorldLabel>();
  registry.add<ObjectSwitch>();
  registry.add<HandHeld>();
  registry.add<SceneReload>();
  registry.add<PoseProbe>();
  // Construction machines.
  registry.add<ExcavatorControl>();
  registry.add<ExcavatorCutterControl>();
  registry.add<CompactExcavatorControl>();
  registry.add<CraneControll>();
  registry.add<MobileCrane>();
  // MobileCran and MobileCrane are two classes with two headers. Removing either line as a
  // duplicate would leave that type unregistered.
  registry.add<MobileCran>();
  registry.add<ShipBuildingCrane>();
  registry.add<RopeController>();
  registry.add<RopeView>();
  registry.add<Hook>();
  registry.add<Magnet>();
  registry.add<BullDozerControls>();
  registry.add<Driller>();
  registry.add<Loader>();
  registry.add<Mixture>();
  registry.add<PalletJack>();
  registry.add<RoadRoller>();
  registry.add<WoodCutter>();
  registry.add<WheelMover>();
  registry.add<ObjectRotator>();
  registry.add<PointerEvents>();
  registry.add<AttachOnContact>();
  registry.add<Connectable>();
  registry.add<SliderKeys>();
  registry.add<BayGoal>();
  registry.add<JointReadout>();
  registry.add<MachinePicker>();
  // Machine task detectors and the yard's jobs.
  registry.add<NEWDIGING>();
  registry.add<detectmud>();
  registry.add<WaterDetector>();
  registry.add<Waterflow>();
  registry.add<ExcPickDetector>();
  // This one sits on the receiving slot and takes in blocks tagged "Connect", while
  // BlockDetectingTruck sits on the block itself and looks for the tag of the truck's bed.
  registry.add<BlockDetector>();
  // Answers to the same "Connect" tag as BlockDetector, so a load with that tag is taken by
  // whichever slot it enters first. Both clear the tag on taking it.
  registry.add<FenceDetector>();
  registry.add<BlockDetectingTruck>();
  registry.add<LifterDetector>();
  registry.add<LoadingObjects>();
  registry.add<PickObjects>();
  registry.add<Ponit>();
  registry.add<TreeCuttingDetector>();
  registry.add<MachineDetectionTree>();
  registry.add<PhattayDetector>();
  registry.add<Parking>();
  // ExcPickDetector can fade the screen through this component without naming it: it sets "FadeIn"
  // and "FadeOut" on its Fader's Animator, and AnimatorFade acts only in the frame where it sees
  // one turn from false to true. A bool left at true starts no second fade until update has seen
  // it false.
  registry.add<AnimatorFade>();
  registry.add<YardJob>();
  registry.add<YardJobsMenu>();
}

}  // namespace od
