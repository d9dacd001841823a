/*
 * Runs one cut as a chain of tweens: Cut moves the carriage, carriageOut its blade, carriageBack
 * returns the carriage, finishCut deals with the log and moves the blade again, and handBack
 * switches camera and controls. Each step starts from the completion callback of the one before,
 * and count, kept between cuts, decides what a finished log yields.
 */
#include "game/machines/WoodCutter.h"

#include "game/flow/GameManager.h"
#include "platform/anim/TweenService.h"
#include "platform/core/Env.h"

namespace od {

namespace {
void show(const Ref<GameObject>& go, bool on) {
  if (go) go->setActive(on);
}
}  // namespace

void WoodCutter::reflect(Reflector& r) {
  r.field("Cutter", Cutter);
  r.field("Dust", Dust);
  r.field("cutButton", cutButton);
  r.field("tree", tree);
  r.field("woodenBlock1", woodenBlock1);
  r.field("woodenBlock2", woodenBlock2);
  r.field("Lifter", Lifter);
  r.field("LifterCam", LifterCam);
  r.field("AnimCam", AnimCam);
  r.field("LifterControlls", LifterControlls);
  r.field("count", count);
  r.method("Cut", this, &WoodCutter::Cut);
}

// Each stage starts the next when its tween completes; a stage whose objects are gone stops the
// chain there.
void WoodCutter::Cut() {
  show(cutButton, false);
  show(Dust, true);
  if (!Cutter) return;
  // The callback runs about ten seconds later, so it captures a Ref and tests it in case the
  // component has gone by then.
  Ref<WoodCutter> self(this);
  Env::tweens()
      .moveLocal(Cutter->transform(), {-0.0004100525f, 0.0332502f, -0.0956f}, 10.f)
      .onComplete([self] {
        if (self) self->carriageOut();
      });
}

void WoodCutter::carriageOut() {
  Transform* blade = Cutter ? Cutter->transform().getChild(0) : nullptr;
  if (!blade) return;
  Ref<WoodCutter> self(this);
  Env::tweens().moveLocal(*blade, {0.001196633f, 0.0088f, -0.0009198475f}, 1.f).onComplete([self] {
    if (self) self->carriageBack();
  });
}

void WoodCutter::carriageBack() {
  if (!Cutter) return;
  Ref<WoodCutter> self(this);
  Env::tweens()
      .moveLocal(Cutter->transform(), {-0.0004100525f, 0.0332502f, 0.0992f}, 10.f)
      .onComplete([self] {
        if (self) self->finishCut();
      });
}

void WoodCutter::finishCut() {
  show(Dust, false);
  // Looked up by name at the end of each pass, replacing whatever the tree field held.
  Transform* log = transform().find("tree");
  tree = log ? &log->gameObject() : nullptr;
  // A pass with no log on the saw makes no plank and counts no cut.
  if (tree) {
    GameObject::destroy(tree.get());
    // Both tests see the count from before this cut: 0 shows the first block, 1 shows the second
    // and ends the level, and from 2 on a log only raises the count.
    if (count == 0) show(woodenBlock1, true);
    if (count == 1) {
      show(woodenBlock2, true);
      startCoroutine(CompleteMyLevel());
    }
    ++count;
  }
  Transform* blade = Cutter ? Cutter->transform().getChild(0) : nullptr;
  if (!blade) return;
  Ref<WoodCutter> self(this);
  Env::tweens()
      .moveLocal(*blade, {0.001196633f, 0.01719581f, -0.0009198475f}, 1.f)
      .onComplete([self] {
        if (self) self->handBack();
      });
}

void WoodCutter::handBack() {
  show(Lifter, true);
  show(LifterCam, true);
  show(LifterControlls, true);
  show(AnimCam, false);
}

// Runs beside the blade's 1 second tween, so handBack comes about 2 seconds ahead of
// LevelComplete.
Routine WoodCutter::CompleteMyLevel() {
  co_await WaitForSeconds{3.f};
  if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace od
