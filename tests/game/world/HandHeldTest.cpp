#include "game/world/HandHeld.h"

#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// The officer turned to face +x with an item switched on in his hands, as a task shows it.
class Held : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    officer = make("Officer");
    officer->transform().setPositionAndRotation({10, 0.2f, 5}, Math::euler(0, 90, 0));
    item = make("Item");
    item->setActive(false);
    held = item->addComponent<HandHeld>();
    held->carrier = officer;
    held->offset = {0.f, 1.f, 0.5f};
    held->turn = {0.f, 30.f, 0.f};
  }
  glm::vec3 at() const { return item->transform().position(); }
  GameObject* officer = nullptr;
  GameObject* item = nullptr;
  HandHeld* held = nullptr;
};

TEST_F(Held, IsInTheHandsTheMomentItIsSwitchedOnAndGoesWhereHeGoes) {
  item->setActive(true);              // no frame yet
  EXPECT_NEAR(at().x, 10.5f, 1e-4f);  // half a metre ahead of him, who faces +x
  EXPECT_NEAR(at().y, 1.2f, 1e-4f);
  EXPECT_NEAR(at().z, 5.f, 1e-4f);
  EXPECT_NEAR(item->transform().eulerAngles().y, 120.f, 0.01f);

  // He walks off north and turns round: the item comes along, ahead of him again.
  officer->transform().setPositionAndRotation({10, 0.2f, 12}, Math::euler(0, 270, 0));
  frames(1);
  EXPECT_NEAR(at().x, 9.5f, 1e-4f);
  EXPECT_NEAR(at().z, 12.f, 1e-4f);
  EXPECT_NEAR(item->transform().eulerAngles().y, 300.f, 0.01f);
}

TEST_F(Held, PutDownItStaysWhereItWasAndWithoutACarrierItNeverMoves) {
  item->setActive(true);
  frames(1);
  item->setActive(false);  // put down
  officer->transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_NEAR(at().x, 10.5f, 1e-4f);

  item->transform().setPosition({3, 0, 3});
  held->carrier = nullptr;
  item->setActive(true);
  frames(2);
  EXPECT_NEAR(at().x, 3.f, 1e-4f);
  EXPECT_NEAR(at().z, 3.f, 1e-4f);
}

}  // namespace
}  // namespace od::test
