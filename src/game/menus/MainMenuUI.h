#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace od {

// The main menu: play, the maker's other games, rating; counts visits towards the rating prompt.
class MainMenuUI final : public Component {
  OD_COMPONENT(MainMenuUI)
 public:
  AudioClip BtnClickClip;
  Ref<GameObject> TemporaryLoading;
  Ref<GameObject> PromoIcon;

  void reflect(Reflector& r) override {
    r.field("BtnClickClip", BtnClickClip);
    r.field("TemporaryLoading", TemporaryLoading);
    r.field("PromoIcon", PromoIcon);
    r.method("btn_Play", this, &MainMenuUI::btn_Play);
    r.method("btn_More_Fun", this, &MainMenuUI::btn_More_Fun);
    r.method("btn_rate_Now", this, &MainMenuUI::btn_rate_Now);
    r.method("btnYard", this, &MainMenuUI::btnYard);
    r.method("PlaySound", this, &MainMenuUI::PlaySound);
  }

  void start() override;

  void btn_Play();
  void btn_More_Fun();
  void btn_rate_Now();
  // The machine yard, where every construction machine can be driven and worked.
  void btnYard();
  void PlaySound();

  // The click source made at start (nullptr before).
  AudioSource* clickSource() const { return srcBtnClick.get(); }

 private:
  Ref<AudioSource> srcBtnClick;
};

}  // namespace od
