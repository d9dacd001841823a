/*
 * Checks two things the level holder classes share: the fields they list through reflection, and
 * the static instance pointer through which a class publishes its current holder. The first test
 * creates each class by name from the global component registry and compares its field names, in
 * order, with a table. The second follows the instance pointers of two classes through waking,
 * starting, replacement, destruction and a change of scene.
 */
#include "game/flow/holders/LevelHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/holders/dutyline5.h"
#include "game/flow/holders/homeline7.h"
#include "platform/core/ComponentRegistry.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

using LevelHolders = EngineFixture;

// The names a component lists, in its order.
std::vector<std::string> FieldNames(Component& c) {
  // A visitor that keeps the names and ignores the field pointers. It copies each name into a
  // string of its own, so the list doesn't depend on how long the viewed text lives.
  struct Names final : Reflector {
    std::vector<std::string> names;
    void field(std::string_view name, FieldPtr) override { names.emplace_back(name); }
  } names;
  c.reflect(names);
  return names.names;
}

TEST_F(LevelHolders, EveryHolderClassListsItsFieldsInItsOwnOrder) {
  // The holder's registered name, and its fields in the exact order in which reflect() reports
  // them.
  struct Row {
    const char* holder;
    std::vector<std::string> fields;
  };
  // Names are compared letter by letter, so odd spellings such as "cutsene" or "garragecar" are
  // part of what is checked, and correcting one in a class alone fails its row. Order counts as
  // well: VF_checkpoint comes second in many rows but last in homeline9. A field added to a holder
  // needs its name added here at the same position.
  const Row rows[] = {
      {"homeline9",
       {"Level_Checkpoints", "shelf_tray", "tray_hand", "tray_table", "chair_girl", "garragegirl",
        "schoolgirl", "cutscene", "plocctrl", "spawnpoint", "gragecar", "bro1", "bro2",
        "VF_checkpoint"}},
      {"homelinelevel1",
       {"Level_Checkpoints", "VF_checkpoint", "plocctrl", "cutscene", "car_thief",
        "policestationcar"}},
      {"homelinelevel2", {"Level_Checkpoints", "VF_checkpoint"}},
      {"dutylinelevel3",
       {"Level_Checkpoints", "VF_checkpoint", "plocctrl", "cutscene", "dutyofficer"}},
      {"dutyline4",
       {"Level_Checkpoints", "VF_checkpoint", "plocctrl", "cashcardummy", "realcashcar",
        "policestationcar"}},
      {"dutyline5",
       {"Level_Checkpoints", "VF_checkpoint", "plocctrl", "marketcarpark", "policestationcarpark",
        "wifehouse", "wifemarket", "spawnmarkt", "realcarpolic", "DummyFood1", "DummyFood2",
        "TaskObjects"}},
      {"dutyline6",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "thief", "bag", "realpolicecar"}},
      {"dutyline7",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "roomchair", "handchair",
        "loungechair"}},
      {"homeline7",
       {"Level_Checkpoints", "gragecar", "MarketMomSpawn", "MarketCar", "bro1", "VF_checkpoint"}},
      {"dutyline8",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "wifehouse", "wifeparlor",
        "policestation_cardummy", "realpolicecar", "policestation_spawnpoint", "garragecar"}},
      {"dutyline9",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "thief", "thief2",
        "oficers_policestation", "officer_bank", "spawnpointbank", "policestationcar", "bankcar"}},
      {"dutyline10",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "thief", "thief2",
        "oficers_policestation", "officer_bank", "spawnpointbank", "policestationcar", "bankcar"}},
      {"homeline11",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "oficers_policestation", "officer_bank",
        "spawnpointbank", "policestationcar", "bankcar"}},
      {"dutyline12",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "oficers_policestation", "policeBOSS",
        "policebosschair"}},
      {"dutyline13",
       {"Level_Checkpoints", "VF_checkpoint", "policectrl", "oficers_policestation", "frstofficer",
        "secndofficer", "policecarpark"}},
      {"dutyline14",
       {"Level_Checkpoints", "VF_checkpoint", "plocctrl", "cutscene", "bombdiffuse",
        "policestationcar", "spawnpoint", "policecarbombplace"}},
      {"dutyline15",
       {"Level_Checkpoints", "VF_checkpoint", "plocctrl", "cutscene", "sleepingofficer",
        "sleepingwife", "cutsneparent"}},
      {"level16",
       {"Level_Checkpoints", "chairplaced", "chairinhand", "chairdrop", "lampplace1", "lampplace2",
        "lampdrop1", "lampdrop2", "lampinhand", "TaskObjects", "VF_checkpoint"}},
      {"Level1_script",
       {"Level_Checkpoints", "gragecar", "MarketMomSpawn", "MarketCar", "cutsene", "cutsene2",
        "employee1", "employee2", "family", "MarketMomSpawntwo", "gragecar2", "TaskObjects",
        "VF_checkpoint"}},
      {"level17",
       {"Level_Checkpoints", "gragecar", "girl", "boy", "schoolkids", "TaskObjects",
        "VF_checkpoint"}},
      {"level19",
       {"Level_Checkpoints", "gragecar", "girl", "schoolkids", "TaskObjects", "VF_checkpoint"}},
      {"level20", {"Level_Checkpoints", "gragecar", "girl", "boy", "TaskObjects", "VF_checkpoint"}},
      {"Level2_script",
       {"GarageCar", "MarketCar", "MarketMomSpawn", "DummyFood1", "DummyFood2", "DummyCart",
        "PlayerCart", "motherone", "mothertwo", "Level_Checkpoints", "VF_checkpoint",
        "TaskObjects"}},
      {"level15_script",
       {"Level_Checkpoints", "gragecar", "mother", "girl", "boy", "TaskObjects", "VF_checkpoint"}},
      {"homelinelevel3",
       {"Level_Checkpoints", "VF_checkpoint", "tablefile", "fileinhand", "tablefletwo"}},
      {"homeline10",
       {"GarageCar", "MarketCar", "MarketMomSpawn", "motherone", "mothertwo", "Level_Checkpoints",
        "VF_checkpoint", "TaskObjects"}},
      {"homeline8",
       {"Level_Checkpoints", "gragecar", "MarketMomSpawn", "MarketCar", "bro1", "bro2",
        "VF_checkpoint"}},
      {"homelinelevel5",
       {"Level_Checkpoints", "VF_checkpoint", "soldierstand", "car1", "car2", "barrier"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.holder);
    // Creating the holder by name also proves that the class is registered under exactly this
    // spelling. The component is held by the pointer alone and belongs to no game object, so
    // reflect() has to work without one.
    std::unique_ptr<Component> holder = ComponentRegistry::global().create(row.holder);
    // An unknown name ends the test here, because the next line dereferences the holder. The later
    // rows are then not checked.
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(FieldNames(*holder), row.fields);
    // The registry returns a plain Component, so the cast is what shows that the class derives
    // from LevelHolder.
    EXPECT_NE(dynamic_cast<LevelHolder*>(holder.get()), nullptr);
  }
}

TEST_F(LevelHolders, TheInstanceIsTheHolderThatStartedLastAndGoesWithIt) {
  GameObject* first = make("First");
  // Kept off while the component is added, so that waking happens at a known point and can be told
  // apart from starting.
  first->setActive(false);
  auto* a = first->addComponent<dutyline5>();
  first->setActive(true);
  // Code that runs while objects are waking can't rely on the instance: it is set when the holder
  // starts, in the first frame.
  EXPECT_EQ(dutyline5::instance.get(), nullptr);  // woken, not started
  frames(1);
  EXPECT_EQ(dutyline5::instance.get(), a);

  // A second holder of the same class takes the instance over when it starts, while the first is
  // still alive. The homeline7 beside it shows that the pointer is kept per class and not shared
  // through the base.
  auto* b = make("Second")->addComponent<dutyline5>();
  auto* other = make("Other")->addComponent<homeline7>();
  frames(1);
  EXPECT_EQ(dutyline5::instance.get(), b);
  EXPECT_EQ(homeline7::instance.get(), other);  // each class its own

  // The first holder lost the instance to the second, so its end must not clear the pointer. A
  // holder that cleared it without checking that it was the published one would fail here.
  GameObject::destroy(&a->gameObject());  // not the published one: nothing changes
  frames(1);
  EXPECT_EQ(dutyline5::instance.get(), b);
  // Replacing the scene destroys both remaining holders. No frame runs before the checks, so the
  // pointers have to read null as soon as the old scene is gone.
  engine->scenes().setActiveScene(std::make_unique<Scene>("Next"));
  EXPECT_EQ(dutyline5::instance.get(), nullptr);  // gone with its scene, never dangling
  EXPECT_EQ(homeline7::instance.get(), nullptr);
}

}  // namespace
}  // namespace od::test
