/*
 * Feeds JSON scene, prefab and build-list files to the scene loader and manager, then checks
 * either the objects that come out or the text of the error. The fixture creates a temporary asset
 * folder for each test and registers Holder, whose fields cover the kinds of value used in the
 * files. The helper load() writes its text to scenes/T.json and loads it with a new SceneLoader,
 * which is why the expected messages name T.json. A failed load returns null and fills `error`.
 * Tests of scene switching go through engine->scenes() instead, where a request takes effect only
 * once a frame has run.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Event.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneDumper.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

namespace od::test {
namespace {

// A component with one field of each kind scene files can set.
class Holder final : public Component {
  OD_COMPONENT(Holder)
 public:
  int count = 0;
  float speed = 1.f;
  bool on = false;
  std::string label;
  glm::vec3 offset{0.f};
  Ref<GameObject> target;
  Ref<Holder> peer;
  RefList<GameObject> points;
  std::vector<int> numbers;
  Event onDone;
  // Starts at a value that no event passes, so a Pick that was not called can be told from one
  // that was.
  int lastArg = -1;

  // Pick takes an argument and Poke takes none, which covers both shapes of event entry.
  void Pick(int n) { lastArg = n; }
  void Poke() { ++count; }
  // The strings are the keys that scene files use. lastArg is left out, so a file cannot set it.
  void reflect(Reflector& r) override {
    r.field("count", count);
    r.field("speed", speed);
    r.field("on", on);
    r.field("label", label);
    r.field("offset", offset);
    r.field("target", target);
    r.field("peer", peer);
    r.field("points", points);
    r.field("numbers", numbers);
    r.field("onDone", onDone);
    r.method("Pick", this, &Holder::Pick);
    r.method("Poke", this, &Holder::Poke);
  }
};

class SceneFiles : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The registry is global and outlives the test, so tests run in one process add the same type
    // repeatedly. It must be done before a load, or "Holder" would be an unknown component type.
    ComponentRegistry::global().add<Holder>();
    // The test name keeps the tests of this fixture out of each other's folders. For parameterized
    // tests that name contains a slash, so the path gains a level, which create_directories builds
    // as well.
    dir = std::filesystem::temp_directory_path() /
          ("od-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    // Only the list is written here. No scenes/Good.json exists until a test writes one, and
    // reading the list does not require it.
    write("scenes/build.json", R"({"scenes": ["Good"]})");
    engine->scenes().setAssetDir(dir);
    // A fatal failure in SetUp keeps the test body from running against a half-prepared folder.
    ASSERT_TRUE(engine->scenes().loadBuildList());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    EngineFixture::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything reads it. It does not create folders: the parent of `rel` must already exist.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // The caller owns the returned scene, and pointers found in it are valid only while that scene
  // is kept. Each call overwrites the previous T.json.
  std::unique_ptr<Scene> load(const std::string& text, std::string& error) {
    write("scenes/T.json", text);
    SceneLoader loader(ComponentRegistry::global(), dir);
    return loader.loadFile(dir / "scenes/T.json", "T", error);
  }
  std::filesystem::path dir;
};

// Object A refers to /B and /B/C, which appear later in the file, so references can be resolved
// only after all the objects exist. The values differ from Holder's defaults, so a field that was
// skipped shows up.
constexpr const char* kGood = R"({
  "objects": [
    {"name": "A", "tag": "Player", "layer": "Ignore Raycast", "position": [1, 2, 3],
     "rotation": [0, 90, 0],
     "components": [{"type": "Holder", "fields": {
        "count": 3, "speed": 2.5, "on": true, "label": "hi", "offset": [0, 1, 0],
        "target": "/B/C", "peer": "/B", "points": ["/B", "/B/C", null], "numbers": [1, 2],
        "onDone": [{"target": "/B", "component": "Holder", "method": "Pick", "arg": 7},
                   {"target": "/B", "component": "Holder", "method": "Poke"}]}}]},
    {"name": "B", "active": false,
     "components": [{"type": "Holder", "enabled": false}],
     "children": [{"name": "C", "position": [0, 0, 1]}]}
  ]
})";

TEST_F(SceneFiles, LoadsObjectsTransformsFieldsReferencesAndEvents) {
  std::string error;
  auto s = load(kGood, error);
  ASSERT_TRUE(s) << error;
  GameObject* a = s->findPath("/A");
  GameObject* b = s->findPath("/B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tag, "Player");
  // The file gives the layer by name, and "Ignore Raycast" stands for number 2.
  EXPECT_EQ(a->layer, 2);
  EXPECT_FALSE(b->activeSelf());
  auto* h = a->getComponent<Holder>();
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_TRUE(h->on);
  EXPECT_EQ(h->label, "hi");
  EXPECT_EQ(h->target.get(), s->findPath("/B/C"));
  // The file names only an object. Because the field is a reference to a Holder, the loader has to
  // look up that component on it.
  EXPECT_EQ(h->peer.get(), b->getComponent<Holder>());
  ASSERT_EQ(h->points.size(), 3u);
  // A null in the list keeps its place as an empty reference instead of being dropped, so the
  // other indexes stay as written.
  EXPECT_EQ(h->points[2], nullptr);
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2}));
  EXPECT_FALSE(b->getComponent<Holder>()->enabled());

  // Both entries run from one call: Pick receives 7 and Poke raises count from 0 to 1. B is
  // inactive and its Holder disabled, which does not stop event calls.
  h->onDone.invoke();
  EXPECT_EQ(b->getComponent<Holder>()->lastArg, 7);
  EXPECT_EQ(b->getComponent<Holder>()->count, 1);

  // The dump reads back what was loaded, with world poses and references as paths.
  auto dump = SceneDumper::dumpObject(*a);
  EXPECT_EQ(dump["components"][0]["fields"]["target"], "/B/C");
  // Rotation is dumped as Euler angles in degrees, so index 1 is the yaw from the file.
  EXPECT_NEAR(dump["rotation"][1].get<double>(), 90.0, 1e-3);
  EXPECT_NEAR(SceneDumper::dumpObject(*s->findPath("/B/C"))["position"][2].get<double>(), 1.0,
              1e-5);
}

// One malformed file: `name` becomes part of the test name, and `mustSay` is a fragment that the
// error has to contain.
struct BadCase {
  const char* name;
  const char* text;
  const char* mustSay;
};

// GoogleTest finds this overload by the type's namespace and prints the case name, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class SceneFileErrors : public SceneFiles, public ::testing::WithParamInterface<BadCase> {};

// A chain of `levels` objects, each the only child of the one before.
std::string Chain(int levels) {
  // Chain(2) yields an object L whose children hold one more L with an empty children list. The
  // second loop closes what the first one opened, so both must run equally often.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

TEST_P(SceneFileErrors, RefusedWithOneMessageNamingWhere) {
  std::string error;
  std::string text = GetParam().text;
  // Too long to write out: 10,000 levels once crashed the loader, 101 pass the JSON depth.
  if (std::string(GetParam().name) == "TooDeep") text = Chain(10000);
  // Each object adds two JSON levels, its braces and its children array, on top of the two outer
  // ones. So 101 objects make 2 + 202 = 204 levels, below the JSON limit of 256 but above the
  // limit of 100 objects.
  if (std::string(GetParam().name) == "ObjectsTooDeep") text = Chain(101);
  auto s = load(text, error);
  EXPECT_FALSE(s);
  // Wherever the fault lies, the message has to start the reader at the right file.
  EXPECT_NE(error.find("T.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mustSay), std::string::npos) << error;
}

// Several numbers sit just past a type's limit or would look valid if cut short. Layer 4294967301
// is 2^32 + 5, which 32 bits would turn into layer 5. Count 18446744073709551615 is 2^64 - 1 and
// would turn into -1. 2147483648 is one more than the largest int, and 3.5e38 is slightly above
// the largest float. 3000000000 and 3e9 give different messages because the first is read as an
// integer and the second as a floating-point number. The lambda turns `name` into the test suffix,
// so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadCase{"InvalidJson", R"({"objects": [ {"name": "A",  ] })", "invalid JSON"},
        BadCase{"UnknownComponent",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "/A: unknown component type \"Nope\""},
        BadCase{
            "UnknownField",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"cuont": 1}}]}]})",
            "/A: Holder.cuont: unknown field"},
        BadCase{
            "DanglingReference",
            R"({"objects": [{"name": "A", "children": [{"name": "K", "components": [{"type": "Holder", "fields": {"target": "/Gone"}}]}]}]})",
            "/A/K: Holder.target: reference \"/Gone\" points at no object"},
        BadCase{
            "WrongComponentReference",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"peer": "/B"}}]}, {"name": "B"}]})",
            "Holder.peer: \"/B\" has no Holder"},
        BadCase{
            "WrongType",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": "three"}}]}]})",
            "/A: Holder.count: expected an integer"},
        BadCase{
            "FloatForInt",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": 1.5}}]}]})",
            "Holder.count: expected an integer"},
        BadCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
                "/A: unknown object key \"postion\""},
        BadCase{"BadLayer", R"({"objects": [{"name": "A", "layer": 40}]})", "/A: \"layer\""},
        BadCase{
            "EventToMissingOperation",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"onDone": [{"target": "/A", "component": "Holder", "method": "Fly"}]}}]}]})",
            "Holder.onDone: Holder has no operation \"Fly\""},
        BadCase{
            "EventWithWrongArgument",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"onDone": [{"target": "/A", "component": "Holder", "method": "Pick", "arg": "x"}]}}]}]})",
            "Holder.Pick takes an int"},
        BadCase{"MissingName", R"({"objects": [{"tag": "x"}]})", "needs a \"name\""},
        BadCase{"MissingPrefab", R"({"objects": [{"prefab": "Ghost", "name": "G"}]})",
                "prefab \"Ghost\" not found"},
        // Numbers a float or an int cannot hold, and values that break every transform.
        BadCase{"NumberPastADouble", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                "invalid JSON"},
        BadCase{"PositionPastAFloat", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
                "/A: \"position\" value 1e+39 is out of range"},
        BadCase{"ScalePastAFloat", R"({"objects": [{"name": "A", "scale": [1, 1, -1e39]}]})",
                "/A: \"scale\" value -1e+39 is out of range"},
        BadCase{"ZeroScale", R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})",
                "/A: \"scale\" cannot be 0 on any axis"},
        BadCase{"LayerPastAnInt", R"({"objects": [{"name": "A", "layer": 4294967301}]})",
                "/A: \"layer\" must be 0..31"},
        BadCase{"NegativeLayer", R"({"objects": [{"name": "A", "layer": -1}]})", "/A: \"layer\""},
        BadCase{
            "FloatFieldPastAFloat",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"speed": 3.5e38}}]}]})",
            "/A: Holder.speed: number 3.5e+38 is out of range"},
        BadCase{
            "IntFieldPastAnInt64",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": 18446744073709551615}}]}]})",
            "/A: Holder.count: integer out of range"},
        BadCase{
            "IntListPastAnInt",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"numbers": [1, 2147483648]}}]}]})",
            "/A: Holder.numbers[1]: integer out of range"},
        BadCase{
            "EventIntegerArgumentPastAnInt",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"onDone": [{"target": "/A", "component": "Holder", "method": "Pick", "arg": 3000000000}]}}]}]})",
            "Holder.onDone: event argument 3000000000 is out of range"},
        BadCase{
            "EventFloatArgumentPastAnInt",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"onDone": [{"target": "/A", "component": "Holder", "method": "Pick", "arg": 3e9}]}}]}]})",
            "Holder.Pick takes an int"},
        BadCase{"TooDeep", "", "nested deeper than 256 levels"},
        BadCase{"ObjectsTooDeep", "", "objects nested deeper than 100 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, PrefabInstancesTakeOverridesAndRelativeReferences) {
  // "Body/Cap" has no leading slash, so it is looked up from the prefab instance and not from the
  // scene root.
  write("prefabs/Officer.json", R"({
    "name": "Officer", "tag": "Player",
    "components": [{"type": "Holder", "fields": {"target": "Body/Cap", "count": 1}}],
    "children": [{"name": "Body", "children": [{"name": "Cap", "tag": "Cap"}]}]
  })");
  std::string error;
  // Override keys are paths inside the prefab, and the empty key means its root. Only Right has
  // overrides, so Left shows that the changes do not leak into the other instance.
  auto s = load(R"({"objects": [
    {"prefab": "Officer", "name": "Left", "position": [-1, 0, 0]},
    {"prefab": "Officer", "name": "Right", "position": [1, 0, 0],
     "overrides": {"": {"components": {"Holder": {"count": 5}}},
                   "Body/Cap": {"active": false, "tag": "Helmet"},
                   "Body": {"add_children": [{"name": "Badge"}]}}}
  ]})",
                error);
  ASSERT_TRUE(s) << error;
  auto* left = s->findPath("/Left")->getComponent<Holder>();
  auto* right = s->findPath("/Right")->getComponent<Holder>();
  EXPECT_EQ(left->count, 1);
  EXPECT_EQ(right->count, 5);
  // Each instance's relative reference points into its own copy.
  EXPECT_EQ(left->target.get(), s->findPath("/Left/Body/Cap"));
  EXPECT_EQ(right->target.get(), s->findPath("/Right/Body/Cap"));
  EXPECT_EQ(s->findPath("/Right/Body/Cap")->tag, "Helmet");
  EXPECT_FALSE(s->findPath("/Right/Body/Cap")->activeSelf());
  EXPECT_TRUE(s->findPath("/Left/Body/Cap")->activeSelf());
  EXPECT_NE(s->findPath("/Right/Body/Badge"), nullptr);
  EXPECT_EQ(s->findPath("/Left/Body/Badge"), nullptr);
  EXPECT_FLOAT_EQ(s->findPath("/Right")->transform().position().x, 1.f);

  // An override for a path that the prefab lacks fails the whole load instead of being ignored, so
  // a renamed child is noticed.
  auto bad = load(
      R"({"objects": [{"prefab": "Officer", "name": "X", "overrides": {"Arm": {"active": false}}}]})",
      error);
  EXPECT_FALSE(bad);
  EXPECT_NE(error.find("override path \"Arm\" is not in the prefab"), std::string::npos) << error;
}

// Level prefabs live in a folder of their own, name objects of the scene around them by absolute
// path (some placed later in the file), and hold prefabs of their own.
TEST_F(SceneFiles, PrefabInAFolderReachesTheSceneByAbsolutePathAndNestsPrefabs) {
  // SetUp makes only prefabs/ itself, and write() creates no folders.
  std::filesystem::create_directories(dir / "prefabs/levels");
  // "." refers to the object that holds the component, so `peer` must end up as the Holder on the
  // Spot instance.
  write("prefabs/levels/Spot.json", R"({
    "name": "Spot",
    "components": [{"type": "Holder", "fields": {"target": "/Canvas/Button", "peer": "."}}]
  })");
  // The list mixes a path relative to the level, an absolute one, and "First/Inner", an object
  // that exists only because of the override on the nested Spot.
  write("prefabs/levels/Level.json", R"({
    "name": "Level", "active": false,
    "components": [{"type": "Holder", "fields": {
      "target": "/Player", "points": ["First", "/Canvas/Button", "First/Inner"]}}],
    "children": [{"prefab": "levels/Spot", "name": "First", "position": [2, 0, 0],
                  "overrides": {"": {"add_children": [{"name": "Inner"}]}}}]
  })");
  std::string error;
  // Canvas is listed after the level that refers to its button, so absolute paths have to wait
  // until the whole scene is built.
  auto s = load(R"({"objects": [
    {"name": "Player"},
    {"name": "Levels", "children": [{"prefab": "levels/Level", "name": "Level1"}]},
    {"name": "Canvas", "children": [{"name": "Button"}]}
  ]})",
                error);
  ASSERT_TRUE(s) << error;
  GameObject* level = s->findPath("/Levels/Level1");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->activeSelf());
  auto* holder = level->getComponent<Holder>();
  EXPECT_EQ(holder->target.get(), s->findPath("/Player"));
  ASSERT_EQ(holder->points.size(), 3u);
  EXPECT_EQ(holder->points[0], s->findPath("/Levels/Level1/First"));
  EXPECT_EQ(holder->points[1], s->findPath("/Canvas/Button"));
  // Shows that the nested instance's overrides are applied before the outer prefab's references
  // are looked up.
  EXPECT_EQ(holder->points[2], s->findPath("/Levels/Level1/First/Inner"));
  // The nested instance resolves "." and absolute paths from itself.
  auto* spot = s->findPath("/Levels/Level1/First")->getComponent<Holder>();
  EXPECT_EQ(spot->peer.get(), spot);
  EXPECT_EQ(spot->target.get(), s->findPath("/Canvas/Button"));

  // An absolute path that leads nowhere names the prefab's place in the scene.
  write("prefabs/levels/Broken.json",
        R"({"name": "Broken", "components": [{"type": "Holder", "fields": {"target": "/Nope"}}]})");
  EXPECT_FALSE(load(R"({"objects": [{"prefab": "levels/Broken", "name": "B"}]})", error));
  // The path uses the instance name B from the scene, not the name "Broken" from the prefab file,
  // so the reader can find the object in the scene.
  EXPECT_NE(error.find("/B: Holder.target"), std::string::npos) << error;
  EXPECT_NE(error.find("\"/Nope\" points at no object"), std::string::npos) << error;
}

// Whatever stands where a file is expected, the load ends in one message naming it.
TEST_F(SceneFiles, AFolderOrPipeInPlaceOfAFileIsRefusedWithOneMessage) {
  // Creates a folder whose name is exactly what the loader looks for when asked for the prefab
  // Crate.
  std::filesystem::create_directories(dir / "prefabs/Crate.json");
  std::string error;
  EXPECT_FALSE(load(R"({"objects": [{"prefab": "Crate", "name": "C"}]})", error));
  EXPECT_NE(error.find("T.json: /C: prefab \"Crate\" cannot be read"), std::string::npos) << error;
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;

  std::filesystem::create_directories(dir / "scenes/Folder.json");
  // Opening a pipe for reading blocks until a writer appears, and none does here. The loader
  // therefore has to look at the kind of file before opening it, or this test would hang.
  ASSERT_EQ(::mkfifo((dir / "scenes/Pipe.json").c_str(), 0600), 0);
  SceneLoader loader(ComponentRegistry::global(), dir);
  for (const char* name : {"Folder", "Pipe"}) {
    SCOPED_TRACE(name);
    error.clear();
    EXPECT_FALSE(loader.loadFile(dir / "scenes" / (std::string(name) + ".json"), name, error));
    EXPECT_NE(error.find(std::string(name) + ".json: cannot be read"), std::string::npos) << error;
  }

  // The build list too: the running game keeps the list it had.
  std::filesystem::remove(dir / "scenes/build.json");
  // The file written by SetUp had to go first, as a folder cannot take a name that is in use.
  std::filesystem::create_directories(dir / "scenes/build.json");
  EXPECT_FALSE(engine->scenes().loadBuildList(&error));
  EXPECT_NE(error.find("build.json: cannot be read (is a folder"), std::string::npos) << error;
  // This is the list SetUp loaded, so a failed reload must not have emptied it.
  EXPECT_EQ(engine->scenes().buildList(), (std::vector<std::string>{"Good"}));
}

TEST_F(SceneFiles, ABuildListWithABadEntryChangesNothing) {
  // In the first three rows the scene name "A" is fine and the fault is elsewhere, so taking the
  // names over before the whole file has been checked would show. In the second row a usable layer
  // comes before one whose number is too large. 1e400 does not fit a double, so the file already
  // fails as JSON.
  const struct {
    const char* text;
    const char* mustSay;
  } cases[] = {
      {R"({"scenes": ["A"], "layers": {"8x": "Player"}})", "layer \"8x\""},
      {R"({"scenes": ["A"], "layers": {"9": "Vehicle", "99999999999": "Big"}})",
       "layer \"99999999999\""},
      {R"({"scenes": ["A"], "x": 1e400})", "invalid JSON"},
      {R"({"scenes": [""]})", "scene names must be strings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    write("scenes/build.json", c.text);
    std::string error;
    EXPECT_FALSE(engine->scenes().loadBuildList(&error));
    EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
    // The list still has the scene from SetUp and not the "A" of the rejected files.
    EXPECT_EQ(engine->scenes().buildList(), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(Layers::nameToLayer("Vehicle"), Layers::nameToLayer("Vehicle")) << "no layer named";
  }
}

// Each level of prefabs places the next one four times: a few small files would build
// millions of objects.
TEST_F(SceneFiles, APrefabFanOutIsStoppedAtTheObjectCap) {
  // The count is 1 + 4 + 16 and so on up to 4^9, which is (4^10 - 1) / 3. Ten prefabs deep stays
  // below the nesting limit of 16, so the object cap is what has to stop this load.
  const int levels = 10;  // 349,525 objects in all
  for (int i = 0; i < levels; ++i) {
    std::string next = "P" + std::to_string(i + 1);
    std::string children;
    // The last prefab has no children, so the tree is finite and every prefab it names exists.
    if (i + 1 < levels)
      for (int k = 0; k < 4; ++k)
        children += std::string(k ? ", " : "") + R"({"prefab": ")" + next + R"(", "name": "C)" +
                    std::to_string(k) + R"("})";
    write("prefabs/P" + std::to_string(i) + ".json",
          R"({"name": "N", "children": [)" + children + "]}");
  }
  std::string error;
  EXPECT_FALSE(load(R"({"objects": [{"prefab": "P0", "name": "Root"}]})", error));
  // The message names a place below Root, so the count is checked while the tree is being
  // expanded.
  EXPECT_NE(error.find("T.json: /Root/"), std::string::npos) << error;
  EXPECT_NE(error.find("more than 100000 objects in one scene"), std::string::npos) << error;
}

TEST_F(SceneFiles, PrefabsNestedTooDeepAreRefused) {
  // D0 holds D1, and so on up to D20, which ends the chain. The prefabs are all different and all
  // exist, so neither the self-containing check nor a missing file can be the reason for the
  // refusal.
  for (int i = 0; i < 20; ++i)
    write("prefabs/D" + std::to_string(i) + ".json", R"({"name": "N", "children": [{"prefab": "D)" +
                                                         std::to_string(i + 1) +
                                                         R"(", "name": "In"}]})");
  write("prefabs/D20.json", R"({"name": "End"})");
  std::string error;
  EXPECT_FALSE(load(R"({"objects": [{"prefab": "D0", "name": "Root"}]})", error));
  EXPECT_NE(error.find("prefabs placed inside prefabs more than 16 deep"), std::string::npos)
      << error;
}

TEST_F(SceneFiles, AUiElementOutsideAnyCanvasIsReportedNamingTheObject) {
  std::string error;
  auto s = load(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
     "children": [{"name": "Inside", "components": [{"type": "RectTransform"}, {"type": "Text"}],
                   "children": [{"name": "Deeper", "components": [{"type": "Image"}]}]}]},
    {"name": "Loose", "components": [{"type": "Text"}, {"type": "Image"}]},
    {"name": "Panel", "children": [{"name": "Button", "components": [{"type": "Button"}]}]},
    {"name": "World", "components": [{"type": "Holder"}]}
  ]})",
                error);
  // A misplaced element is only reported: the scene still loads.
  ASSERT_TRUE(s) << error;
  // The whole history is counted, so this test relies on nothing else having been logged before or
  // during the load.
  std::vector<std::string> lines(Log::history().begin(), Log::history().end());
  // Loose has two UI components but gets one line, naming the first. Inside and Deeper count as
  // placed because an ancestor has a Canvas, and World has no UI component.
  ASSERT_EQ(lines.size(), 2u) << "one line per misplaced object";
  EXPECT_NE(lines[0].find("T.json: /Loose: Text is outside any Canvas"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("T.json: /Panel/Button: Button is outside any Canvas"), std::string::npos)
      << lines[1];
}

TEST_F(SceneFiles, EveryShippedSceneLoadsWithoutAWarning) {
  // Switches from the temporary folder to the real assets, so this test covers the files
  // themselves as well as the loader.
  engine->scenes().setAssetDir(OD_ASSET_DIR);
  ASSERT_TRUE(engine->scenes().loadBuildList());
  for (const std::string& name : engine->scenes().buildList()) {
    SCOPED_TRACE(name);
    // Cleared for each scene, so the lines reported below belong to the scene named in the trace.
    Log::clearHistory();
    std::string error;
    SceneLoader loader(ComponentRegistry::global(), OD_ASSET_DIR);
    EXPECT_TRUE(loader.loadFile(std::filesystem::path(OD_ASSET_DIR) / "scenes" / (name + ".json"),
                                name, error))
        << error;
    // Each logged line becomes a failure of its own, and the loop goes on, so one run lists the
    // problems of all the scenes.
    for (const std::string& line : Log::history()) ADD_FAILURE() << line;
  }
}

TEST_F(SceneFiles, PrefabThatContainsItselfIsRefused) {
  write("prefabs/Loop.json",
        R"({"name": "Loop", "children": [{"prefab": "Loop", "name": "Again"}]})");
  std::string error;
  EXPECT_FALSE(load(R"({"objects": [{"prefab": "Loop", "name": "L"}]})", error));
  // The loop has to be recognised as such. Relying on the depth limit would also end it, but with
  // a message about nesting that hides the cause.
  EXPECT_NE(error.find("contains itself"), std::string::npos) << error;
}

TEST_F(SceneFiles, BrokenSceneLoadKeepsTheRunningSceneWithOneLogLine) {
  write("scenes/Good.json", R"({"objects": [{"name": "Here"}]})");
  write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  // Only asks for the scene; the switch happens during the next frame, so each request here is
  // followed by frames(1).
  engine->scenes().loadScene("Good");
  frames(1);
  ASSERT_EQ(engine->scenes().activeSceneName(), "Good");
  // Good is the first and only entry in the build list, which gives index 0.
  EXPECT_EQ(engine->scenes().activeScene()->buildIndex, 0);

  // Makes the later count of one line refer to the broken load alone.
  Log::clearHistory();
  engine->scenes().loadScene("Broken");
  frames(1);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Good");
  // Looks for an object as well as the name, since the name alone would not show that the old
  // scene kept its contents.
  EXPECT_NE(engine->scenes().activeScene()->findPath("/Here"), nullptr);
  ASSERT_EQ(Log::history().size(), 1u);
  EXPECT_NE(Log::history().front().find("Broken.json: /A: unknown component type"),
            std::string::npos);

  // The second name leads by path to a file that does exist, so it must be turned down for its
  // form and not because nothing is there.
  for (const char* missing : {"NoSuchScene", "../scenes/Good"}) {
    engine->scenes().loadScene(missing);
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Good") << missing;
  }
  engine->scenes().loadScene(7);  // no such build index
  frames(1);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Good");
  EXPECT_TRUE(Log::seen("no scene at build index 7"));
}

TEST_F(SceneFiles, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  // Has to be on disk before the frame that performs the load; SetUp put Good in the list but
  // wrote no file for it.
  write("scenes/Good.json", R"({"objects": [{"name": "Fresh"}]})");
  make("Old");
  engine->scenes().loadScene(0);
  // "Test" is the scene that the engine fixture starts with, and the object Old was made in it.
  // Staying in it until the frame ends means that code calling loadScene can finish with its own
  // objects still alive.
  EXPECT_EQ(engine->scenes().activeSceneName(), "Test");  // not yet
  frames(1);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Good");
  // The old scene is replaced, not merged: Old must be gone and Fresh present.
  EXPECT_EQ(engine->scenes().activeScene()->findPath("/Old"), nullptr);
  EXPECT_NE(engine->scenes().activeScene()->findPath("/Fresh"), nullptr);
}

}  // namespace
}  // namespace od::test
