#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/core/AssetRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace od {

class GameManager;

// A carrying point (the end of a crane rope, say). A load tagged `tagToAttach` that enters its
// trigger volume is taken up: it becomes a child of this object, slides onto it in a quarter
// second, stops being simulated and lends its mass to the rope end. Carrying, a drop zone
// (tagged `droptag`) that the point meets is used up: the load is handed to its holder, slid onto
// the zone's spot and simulated again, and a quarter second later can be taken up again. One load
// in the whole game is carried at a time (`Picked`, which outlives scene loads).
class AttachOnContact final : public Component {
  OD_COMPONENT(AttachOnContact)
 public:
  Ref<GameObject> btnDrop;  // shown while carrying; its clicks are cleared when the scene starts
  Ref<GameObject> parent;   // the holder a dropped load is handed to
  Ref<GameObject> ropend;   // the rope end, whose body's mass follows the load
  Ref<GameObject> pos;      // held; not read
  Ref<GameObject> arrow;    // pointer to the load, hidden at take-up
  Ref<GameObject> drop;     // drop marker, shown at take-up, hidden at drop

 private:
  Ref<GameObject> placeBase;

 public:
  static bool Picked;     // a load is being carried somewhere in the game
  AudioClip attachSound;  // held; nothing is played
  std::string tagToAttach;
  std::string newtag;   // worn while carried
  std::string droptag;  // of drop zones

 private:
  GameManager* GM = nullptr;

 public:
  bool oldtag = true;               // after a drop: tagToAttach back (true) or "Untagged"
  bool add_rigidbody = true;        // at a drop, a body for the load if this object has one
  bool addnew_rigidboy = false;     // at a drop, always a body, and the rope end's mass reset
  bool newparent = false;           // keep the scene's `parent` instead of the load's old holder
  bool disbale_colliders = false;   // while carried, the load's boxes are triggers
  bool change_layer = true;         // at take-up, the load moves to this object's layer
  Ref<Collider> pick_collider;      // off at take-up and at drop
  Ref<Collider> drop_collider;      // on at take-up and at drop
  glm::vec3 specialTransform{0.f};  // held; not read
  Ref<GameObject> picked;           // the load being carried
  Ref<GameObject> lastobject;       // the load dropped last
  Event onAttach;
  Event onDetach;
  float mass = 100.f;  // kg, of the carried load; given back at a drop

 private:
  float ropemass = 0.f;
  std::string layer;

 public:
  void reflect(Reflector& r) override;
  void start() override;
  void onTriggerEnter(Collider& other) override;

  // Sets the carried load down at `target` (a drop zone's object).
  void Detach(GameObject* target);
  // The load dropped last gets its tag back, so it can be taken up again.
  void EnableBoxCollider();
  // Waits 2 seconds, frees the shared flag and takes the body off placeBase (nothing calls it).
  void make_PickAgain();

  float ropeEndMass() const { return ropemass; }

 private:
  void attach(GameObject& load);
  Routine pickAgain();
};

}  // namespace od
