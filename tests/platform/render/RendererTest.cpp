/*
 * Checks renderer materials, cameras and a collider's size. A renderer describes its look with its
 * own fields, the shared settings, until material() is first called; from then on it draws with an
 * own copy and later field changes no longer show. The other tests write bad values on a sleeping
 * object and wake it, as waking is when values are checked, replaced and logged. The main camera
 * lookup depends on tag, activity and creation order together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

class Renderers : public EngineFixture {
 protected:
  // Components added to an inactive object keep their scene values until it wakes.
  template <class T>
  T* sleeping(const std::string& name, GameObject*& go) {
    // The object is handed back through the reference because the caller must wake it once the
    // fields are set.
    go = make(name);
    go->setActive(false);
    return go->addComponent<T>();
  }
};

TEST_F(Renderers, OwnMaterialStartsFromTheSharedSettingsAndChangesOnlyItsRenderer) {
  const Texture plain{"textures/plain.png"};
  const Texture uniform{"textures/uniform.png"};
  auto* body = make("Body")->addComponent<SkinnedMeshRenderer>();
  auto* cap = make("Cap")->addComponent<MeshRenderer>();
  // Both renderers start with identical settings, so a difference seen later comes from the own
  // material of one of them.
  for (Renderer* r : {static_cast<Renderer*>(body), static_cast<Renderer*>(cap)}) {
    r->color = {0.2f, 0.3f, 0.8f, 1.f};
    r->mainTexture = plain;
  }
  EXPECT_FALSE(body->hasOwnMaterial());

  // This first call makes the copy, so colour and texture must match the fields at this moment.
  Material& own = body->material();
  EXPECT_EQ(own.mainTexture, plain);
  EXPECT_EQ(own.color, body->color);
  own.mainTexture = uniform;

  EXPECT_EQ(&body->material(), &own);  // the same instance from now on
  EXPECT_EQ(body->drawnMaterial().mainTexture, uniform);
  // Writing to the copy must not leak back into the fields that the shared settings are built
  // from.
  EXPECT_EQ(body->sharedMaterial().mainTexture, plain);
  EXPECT_EQ(body->mainTexture, plain);
  EXPECT_FALSE(cap->hasOwnMaterial());
  EXPECT_EQ(cap->drawnMaterial().mainTexture, plain);

  // Later changes of the shared settings no longer reach an instanced renderer.
  body->color = {1.f, 0.f, 0.f, 1.f};
  EXPECT_EQ(body->drawnMaterial().color, glm::vec4(0.2f, 0.3f, 0.8f, 1.f));
  EXPECT_EQ(body->sharedMaterial().color, glm::vec4(1.f, 0.f, 0.f, 1.f));
}

TEST_F(Renderers, EmissionTravelsWithTheMaterialAndIsHeldToZeroToOne) {
  GameObject* go = nullptr;
  auto* arrow = sleeping<MeshRenderer>("Arrow", go);
  arrow->emission = 0.85f;
  go->setActive(true);
  // The value is in range, so it passes through waking unchanged, and the own material copies it.
  EXPECT_EQ(arrow->sharedMaterial().emission, 0.85f);
  Material& own = arrow->material();
  EXPECT_EQ(own.emission, 0.85f);
  // Changes what is drawn while the component's field keeps 0.85.
  own.emission = 1.f;
  EXPECT_EQ(arrow->drawnEmission(), 1.f);
  EXPECT_EQ(arrow->emission, 0.85f);

  // Given and kept values: below range goes to 0, above to 1, NaN to 0, and 0.5 stays.
  struct Case {
    const char* name;
    float given, kept;
  } cases[] = {
      {"Dim", -0.5f, 0.f}, {"Glare", 1.5f, 1.f}, {"Nan", std::nanf(""), 0.f}, {"Half", 0.5f, 0.5f}};
  for (const Case& c : cases) {
    // Empties the log so a match can come only from this row's object.
    Log::clearHistory();
    auto* r = sleeping<MeshRenderer>(c.name, go);
    r->emission = c.given;
    go->setActive(true);
    EXPECT_EQ(r->drawnEmission(), c.kept) << c.name;
    // A report is expected exactly when the value changed. NaN differs from everything, so its row
    // expects one, while 0.5 expects none.
    EXPECT_EQ(Log::seen(std::string("MeshRenderer on /") + c.name + ": emission"),
              c.given != c.kept)
        << c.name;
  }
}

TEST_F(Renderers, UnknownMeshIsReportedOnceAndDrawsNothing) {
  GameObject* good = nullptr;
  GameObject* bad = nullptr;
  // The name is set before waking, which is when it is looked up. An unknown one is replaced by an
  // empty name.
  sleeping<MeshRenderer>("Crate", good)->mesh = "box";
  sleeping<MeshRenderer>("Teapot", bad)->mesh = "teapot";
  good->setActive(true);
  bad->setActive(true);
  EXPECT_EQ(good->getComponent<MeshRenderer>()->mesh, "box");
  EXPECT_EQ(bad->getComponent<MeshRenderer>()->mesh, "");
  EXPECT_TRUE(Log::seen("MeshRenderer on /Teapot: no mesh named \"teapot\""));
  EXPECT_FALSE(Log::seen("/Crate"));
}

TEST_F(Renderers, MainCameraIsTheFirstRunningCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = make("Untagged Cam");
  untagged->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);

  GameObject* off = make("Off Cam");
  // Each of these cameras has the right tag but isn't running, one by its component and one by its
  // object, so neither may be chosen.
  off->tag = "MainCamera";
  off->addComponent<Camera>()->setEnabled(false);
  GameObject* asleep = make("Asleep Cam");
  asleep->tag = "MainCamera";
  asleep->addComponent<Camera>();
  asleep->setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);

  GameObject* live = make("Live Cam");
  live->tag = "MainCamera";
  auto* liveCam = live->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), liveCam);
  off->getComponent<Camera>()->setEnabled(true);
  // This camera was created before the live one, so once enabled it comes first again, although it
  // started running later.
  EXPECT_EQ(Camera::main(), off->getComponent<Camera>());
}

TEST_F(Renderers, CameraReplacesUnusableProjectionValues) {
  GameObject* go = nullptr;
  auto* cam = sleeping<Camera>("Cam", go);
  EXPECT_EQ(cam->viewport, glm::vec4(0.f, 0.f, 1.f, 1.f));
  cam->fieldOfView = 0.f;
  cam->nearClipPlane = -1.f;
  // The far plane lies behind the negative near plane but in front of the replacement of 0.3, so
  // it has to be checked after the near plane is corrected.
  cam->farClipPlane = 0.1f;
  go->setActive(true);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.f);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.3f);
  EXPECT_GT(cam->farClipPlane, cam->nearClipPlane);
  EXPECT_TRUE(Log::seen("Camera on /Cam: fieldOfView"));
}

TEST_F(Renderers, BoxColliderTakesTheMagnitudeOfANegativeSize) {
  GameObject* go = nullptr;
  auto* box = sleeping<BoxCollider>("Crate", go);
  // Just the signs are dropped: -2 becomes 2, while 1 and 3 stay.
  box->size = {-2.f, 1.f, 3.f};
  go->setActive(true);
  EXPECT_EQ(box->size, glm::vec3(2.f, 1.f, 3.f));
  EXPECT_TRUE(Log::seen("BoxCollider on /Crate: negative size"));
}

}  // namespace
}  // namespace od::test
