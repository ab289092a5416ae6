/*
 * Loads scene texts and scene files into a running engine and checks what they build, what they
 * refuse and when a switch of scene happens. The fixture registers two component types and three
 * assets, and the tests then go one of two ways: a text is added straight to the world, or files
 * are written, listed and loaded by index. The first way covers how JSON becomes field values and
 * how bad text is reported. The second covers loads that wait for the end of a frame, loads spread
 * over many frames, persistent objects and templates. Types and assets have to be registered
 * before a text that names them is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/scene/field_text.h"
#include "platform/engine/scene/scene_files_fixture.h"

namespace enginetest {
namespace {

using engine::AssetKind;

enum class Mood { Calm, Angry };
// The texts given here are what scene data writes and what fieldText shows. The scene below also
// sets a mood by number: 0 is Calm.
void describe(engine::EnumBuilder<Mood>& e) {
    e.name("Mood").value("Calm", Mood::Calm).value("Angry", Mood::Angry);
}

struct Stop {
    int seats = 0;
    std::vector<engine::Vec3> points;
    // The order of the fields here is the order in which fieldText lists them: "{seats: 4, points:
    // [0 0 1]}". A key that is not described is an error, as the "chairs" case shows.
    static void describe(engine::RecordBuilder<Stop>& r) {
        r.name("Stop").field("seats", &Stop::seats).field("points", &Stop::points);
    }
};

// One field of every kind scene data can fill.
class Everything : public engine::Component {
  public:
    // The names given here are the keys a scene may use under "fields", and the op names are the
    // methods an event call may name. pings and awokenWithCount are left out, so scene data cannot
    // set them and they record just what the code did.
    static void describe(engine::TypeBuilder<Everything>& t) {
        t.name("Everything")
            .field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("on", &Everything::on)
            .field("label", &Everything::label)
            .field("mood", &Everything::mood)
            .field("offset", &Everything::offset)
            .field("tint", &Everything::tint)
            .field("target", &Everything::target)
            .field("peer", &Everything::peer)
            .field("icon", &Everything::icon)
            .field("jingle", &Everything::jingle)
            .field("body", &Everything::body)
            .field("spawn", &Everything::spawn)
            .field("numbers", &Everything::numbers)
            .field("markers", &Everything::markers)
            .field("stop", &Everything::stop)
            .field("stops", &Everything::stops)
            .field("onPing", &Everything::onPing)
            .op("Ping", &Everything::Ping)
            .op("Add", &Everything::Add);
    }
    // Copies the value that count has at this moment, which lets a test tell fields set before the
    // creation call from fields set after it.
    void awake() override { awokenWithCount = count; }
    void Ping() { ++pings; }
    void Add(int n) { pings += n; }

    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Mood mood = Mood::Calm;
    engine::Vec3 offset;
    engine::Color tint;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Everything> peer;
    engine::SpriteRef icon;
    engine::AudioClipRef jingle;
    engine::MeshRef body;
    engine::TemplateRef spawn;
    std::vector<int> numbers;
    std::vector<engine::Ref<engine::SceneObject>> markers;
    Stop stop;
    std::vector<Stop> stops;
    std::vector<engine::EventCall> onPing;
    int pings = 0;
    // -1 means the creation call has not run; neither count's default of 0 nor the values the
    // scenes use can be mistaken for it.
    int awokenWithCount = -1;
};

class Keeper : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Keeper>& t) { t.name("Keeper").field("value", &Keeper::value); }
    // Marks its own object on creation, so the object is already persistent before the first load
    // that would remove it.
    void awake() override { world().markPersistent(object()); }
    int value = 0;
};

class SceneLoading : public SceneFiles {
  protected:
    // The asset names match the ones in the scene texts: star, horn and bus. An icon named "moon"
    // is refused because nothing here adds it.
    SceneLoading() {
        engine::TypeRegistry::instance().add<Everything>();
        engine::TypeRegistry::instance().add<Keeper>();
        auto& assets = scenes().assets();
        assets.add(AssetKind::Sprite, {"star", {}, 0, {}});
        assets.add(AssetKind::AudioClip, {"horn", {}, 1.5, {}});
        assets.add(AssetKind::Mesh, {"bus", {}, 0, {}});
    }

    // The error goes to a local first, so callers that don't care can leave the pointer out. When
    // a pointer is given, its text is replaced on success as well as on failure.
    bool add(const std::string& text, std::string* error = nullptr) {
        std::string e;
        bool ok = scenes().addSceneText(text, "test.json", &e);
        if (error) *error = e;
        return ok;
    }
    // Null when no object has that name, so callers assert on the result before using it.
    Everything* everything(const std::string& name) {
        auto* o = engine.world().find(name);
        return o ? o->getComponent<Everything>() : nullptr;
    }
};

// Root refers to "child" before that object appears in the text, so references have to be resolved
// once all the ids are known. Child is inactive and its component is disabled, yet it must still
// be found as a target. The last marker is null, which stands for an empty reference and keeps its
// place in the list.
const char* kEveryKind = R"({"objects": [
  {"name": "Root", "id": "root", "tag": "Player", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
   "components": [{"type": "Everything", "fields": {
      "count": 7, "speed": 2.5, "on": true, "label": "hello", "mood": "Angry", "offset": [1, 0, -1],
      "tint": [1, 0.5, 0], "target": {"ref": "child"}, "peer": {"ref": "child", "component": "Everything"},
      "icon": "star", "jingle": "horn", "body": "bus", "numbers": [3, 1, 2],
      "markers": [{"ref": "child"}, {"ref": "root"}, null],
      "stop": {"seats": 4, "points": [[0, 0, 1]]}, "stops": [{"seats": 1}, {"seats": 2}],
      "onPing": [{"ref": "child", "component": "Everything", "method": "Add", "arg": 5},
                 {"ref": "child", "component": "Everything", "method": "Ping"}]}}],
   "children": [
     {"name": "Child", "id": "child", "active": false,
      "components": [{"type": "Everything", "enabled": false, "fields": {"mood": 0}}]}
   ]}
]})";

TEST_F(SceneLoading, EveryFieldKindLoads) {
    std::string error;
    ASSERT_TRUE(add(kEveryKind, &error)) << error;
    Everything* root = everything("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->awokenWithCount, 7) << "fields are set before the creation call";
    EXPECT_EQ(root->object().tag(), "Player");
    EXPECT_NEAR(root->object().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root->object().position(), (engine::Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(root->speed, 2.5f);
    EXPECT_TRUE(root->on);
    EXPECT_EQ(root->label, "hello");
    EXPECT_EQ(root->mood, Mood::Angry);
    EXPECT_EQ(root->offset, (engine::Vec3{1, 0, -1}));
    // The scene gives three numbers for tint, and alpha comes out as 1.
    EXPECT_EQ(root->tint, (engine::Color{1, 0.5f, 0, 1}));
    auto* child = root->object().child(0);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(root->target.get(), child);
    EXPECT_EQ(root->peer.get(), child->getComponent<Everything>());
    EXPECT_FALSE(root->peer->enabled());
    EXPECT_EQ(root->icon.name, "star");
    EXPECT_EQ(root->jingle.name, "horn");
    EXPECT_EQ(root->body.name, "bus");
    EXPECT_THAT(root->numbers, ::testing::ElementsAre(3, 1, 2));
    ASSERT_EQ(root->markers.size(), 3u);
    EXPECT_EQ(root->markers[1].get(), &root->object());
    EXPECT_FALSE(root->markers[2]);
    EXPECT_EQ(root->stop.seats, 4);
    EXPECT_EQ(root->stop.points.at(0), (engine::Vec3{0, 0, 1}));
    EXPECT_EQ(root->stops.at(1).seats, 2);
    // The calls reach the child's component in list order: Add(5) takes pings from 0 to 5, then
    // Ping takes it to 6. They run even though the child is inactive and the component disabled.
    engine::invokeAll(root->onPing);
    EXPECT_EQ(root->peer->pings, 6) << "fixed argument, then no argument";
}

TEST_F(SceneLoading, FieldTextShowsValuesAsScriptsReadThem) {
    ASSERT_TRUE(add(kEveryKind));
    Everything* root = everything("Root");
    // Looks the field up by its registered name and formats what root currently holds, so these
    // are the loaded values written back as text, not the JSON itself.
    auto text = [&](const char* field) { return engine::fieldText(*root, *root->type().findField(field)); };
    EXPECT_EQ(text("count"), "7");
    EXPECT_EQ(text("speed"), "2.5");
    EXPECT_EQ(text("on"), "true");
    EXPECT_EQ(text("mood"), "Angry");
    EXPECT_EQ(text("offset"), "1 0 -1");
    // A reference shows the name of the object it points to, "Child", and not the id "child" used
    // in the scene.
    EXPECT_EQ(text("target"), "Child");
    EXPECT_EQ(text("numbers"), "[3, 1, 2]");
    EXPECT_EQ(text("stop"), "{seats: 4, points: [0 0 1]}");
    EXPECT_EQ(text("onPing"), "[Everything.Add(5), Everything.Ping()]");
}

struct BadScene {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters and digits.
    const char* label;
    // A plain pointer that the case doesn't own: the text must live as long as the tests run.
    // Literals do, and so do the long generated strings kept at namespace scope.
    const char* text;
    const char* expected;  // Part of the one error line.
};

class BadScenes : public SceneLoading, public ::testing::WithParamInterface<BadScene> {};

// `levels` copies of `open`, then as many of `close`: shapes no hand writes, deeper than any stack.
std::string nested(const std::string& open, const std::string& middle, const std::string& close,
                   int levels = 100000) {
    // For example, nested("[", "", "]", 3) gives "[[[]]]". With a longer `open` such as an array
    // holding an object, each level adds two to the JSON depth.
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += middle;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Each level opens an array and an object, so the 100,000 levels nest about 200,000 deep and meet
// the general limit of 256.
const std::string kChildrenTooDeep =
    R"({"objects": )" + nested(R"([{"name": "a", "children": )", "[]", "}]") + "}";
// 65 levels give a JSON depth of 132: the outer object, 65 pairs of array and object, and the
// empty array in the middle. That stays under 256, so the separate limit of 64 levels of children
// has to be the one that refuses it.
const std::string kChildrenJustTooDeep =
    R"({"objects": )" + nested(R"([{"name": "a", "children": )", "[]", "}]", 65) + "}";
// Puts the deep array where a component's name belongs. The expected message is the one about
// depth, so the text has to be refused before that value is treated as a name.
const std::string kComponentNamedByADeepArray =
    R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Everything", "fields": {"peer": {"ref": "a", "component": )" +
    nested("[", "", "]") + "}}}]}]}";

TEST_P(BadScenes, GiveOneClearErrorAndLeaveNothingBehind) {
    // Compared with the count before the load and not with zero, so the test doesn't depend on
    // what the fixture's world holds at the start.
    std::size_t before = engine.world().objectCount();
    std::string error;
    EXPECT_FALSE(add(GetParam().text, &error));
    EXPECT_THAT(error, ::testing::StartsWith("test.json: "));
    EXPECT_THAT(error, ::testing::HasSubstr(GetParam().expected));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(engine.world().objectCount(), before);
    // Counted again after a frame, to catch objects whose creation or removal was put off until
    // the frame ran.
    frame();
    EXPECT_EQ(engine.world().objectCount(), before);
}

// Expected messages give the path of object names, then the component and field, then an index in
// brackets where a list is involved: "A/B: Everything.cuont" or "Everything.numbers[1]". The
// number cases sit just outside each type: 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits,
// 1e300 fits a double but not a float, and 1e999 fits neither, so the JSON parser itself refuses
// it. Names holding line breaks come back escaped, which keeps the error on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(
        BadScene{"MalformedJson", R"({"objects": [)", "malformed JSON"},
        BadScene{"NotAScene", R"([1, 2])", "\"objects\" array"},
        BadScene{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "A: Nope: unknown component type"},
        BadScene{
            "UnknownField",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Everything", "fields": {"cuont": 1}}]}]}]})",
            "A/B: Everything.cuont: unknown field"},
        BadScene{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": 1}]})",
                 "A: colour: unknown field"},
        BadScene{
            "DanglingReference",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"target": {"ref": "ghost"}}}]}]})",
            "A: Everything.target: no object with id ghost"},
        BadScene{
            "ComponentMissing",
            R"({"objects": [{"name": "A", "id": "a"}, {"name": "B", "components": [{"type": "Everything", "fields": {"peer": {"ref": "a", "component": "Everything"}}}]}]})",
            "B: Everything.peer: A has no Everything"},
        BadScene{
            "WrongKind",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": "seven"}}]}]})",
            "A: Everything.count: expected a whole number"},
        BadScene{
            "WrongKindInArray",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"numbers": [1, 2.5]}}]}]})",
            "A: Everything.numbers[1]: expected a whole number"},
        BadScene{
            "UnknownEnumName",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"mood": "Sleepy"}}]}]})",
            "no Mood named Sleepy"},
        BadScene{
            "UnknownAsset",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"icon": "moon"}}]}]})",
            "A: Everything.icon: unknown sprite moon"},
        BadScene{
            "UnknownOperation",
            R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Everything", "fields": {"onPing": [{"ref": "a", "component": "Everything", "method": "Pong"}]}}]}]})",
            "A: Everything.onPing[0]: Everything has no operation Pong"},
        BadScene{
            "ArgumentOfWrongKind",
            R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Everything", "fields": {"onPing": [{"ref": "a", "component": "Everything", "method": "Add", "arg": "x"}]}}]}]})",
            "does not take that argument"},
        BadScene{
            "WholeNumberBeyondAnInt",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": 4294967297}}]}]})",
            "A: Everything.count: expected a whole number"},
        BadScene{
            "NumberBeyondAFloat",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": 1e300}}]}]})",
            "A: Everything.speed: expected a number"},
        BadScene{
            "NumberBeyondADouble",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": 1e999}}]}]})",
            "malformed JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        BadScene{"PositionBeyondAFloat",
                 R"({"objects": [{"name": "A", "transform": {"position": [0, 1e300, 0]}}]})",
                 "A: transform.position: expected [x, y, z]"},
        BadScene{
            "ArgumentBeyondAnInt",
            R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Everything", "fields": {"onPing": [{"ref": "a", "component": "Everything", "method": "Add", "arg": 4294967297}]}}]}]})",
            "A: Everything.onPing[0]: the argument must be"},
        BadScene{"LineBreaksInNames",
                 R"({"objects": [{"name": "A\nB", "children": [{"name": "C\r\u0007", "tag": 1}]}]})",
                 "A\\nB/C\\r\\u0007: tag: expected a text"},
        BadScene{"LineBreakInAKey", R"({"objects": [{"name": "A", "col\nour": 1}]})",
                 "A: col\\nour: unknown field"},
        BadScene{"ChildrenNestedTooDeep", kChildrenTooDeep.c_str(),
                 "nests deeper than 256 arrays and objects"},
        BadScene{"ChildrenJustTooDeep", kChildrenJustTooDeep.c_str(), "children nest deeper than 64 levels"},
        BadScene{"ComponentNamedByADeepArray", kComponentNamedByADeepArray.c_str(),
                 "nests deeper than 256 arrays and objects"},
        BadScene{"DuplicateId", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
                 "B: id x is used twice"},
        BadScene{
            "UnknownRecordField",
            R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"stops": [{"chairs": 1}]}}]}]})",
            "A: Everything.stops[0].chairs: unknown field"}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(SceneLoading, LoadTakesEffectAtTheEndOfTheFrameAndUnloadsTheOldScene) {
    sceneList({R"({"objects": [{"name": "First"}]})", R"({"objects": [{"name": "Second"}]})"});
    std::string error;
    ASSERT_TRUE(scenes().loadSceneNow(0, &error)) << error;
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
    // This only asks for the switch. Both the removal of the old scene and the arrival of the new
    // one are seen after the next frame.
    scenes().loadScene(1);
    EXPECT_NE(engine.world().find("First"), nullptr) << "not before the frame ends";
    frame();
    EXPECT_EQ(engine.world().find("First"), nullptr);
    EXPECT_NE(engine.world().find("Second"), nullptr);
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    // Counts from the active scene, so -1 from scene 1 leads back to scene 0.
    scenes().loadSceneRelative(-1);
    frame();
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
}

TEST_F(SceneLoading, BrokenSceneLeavesTheRunningSceneAsItWas) {
    sceneList({R"({"objects": [{"name": "Good"}]})",
               R"({"objects": [{"name": "Bad", "components": [{"type": "Nope"}]}]})"});
    std::string error;
    ASSERT_TRUE(scenes().loadSceneNow(0, &error));
    // loadScene takes no error text, so the reason for the failure is looked for in the log. The
    // broken scene must neither remove Good nor become the active one.
    scenes().loadScene(1);
    frame();
    EXPECT_NE(engine.world().find("Good"), nullptr);
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
    EXPECT_TRUE(logLines.contains("scene1.json: Bad: Nope: unknown component type"));
}

TEST_F(SceneLoading, AsynchronousLoadRisesAndSwitchesOnceWhenBuilt) {
    std::string big = R"({"objects": [)";
    // The comma goes before each item but the first, where i is 0. The names run from N0 to N999,
    // so finding N999 later shows the build got to the end of the list.
    for (int i = 0; i < 1000; ++i)
        big += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) + R"("})";
    big += "]}";
    sceneList({R"({"objects": [{"name": "Menu"}]})", big});
    std::string error;
    ASSERT_TRUE(scenes().loadSceneNow(0, &error));
    auto load = scenes().loadSceneAsync(1);
    std::vector<float> progress;
    int switches = 0;
    bool menuGone = false;
    // The bound of 200 frames turns a load that never finishes into a failed assertion below
    // instead of an endless loop.
    for (int i = 0; i < 200 && !load->isDone(); ++i) {
        frame();
        progress.push_back(load->progress());
        // Looks for the first frame in which Menu is gone. By then the load must already be done,
        // since a gap would leave the player with neither scene.
        if (!menuGone && engine.world().find("Menu") == nullptr) {
            menuGone = true;
            ++switches;
            EXPECT_TRUE(load->isDone()) << "the old scene stays until the new one is built";
        }
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Takes more than two samples strictly between 0 and 1, so at least three frames ended with
    // the load partly done. A load that jumped straight from 0 to 1 would fail here.
    EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 1; }), 2)
        << "built over several frames";
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(engine.world().find("N999"), nullptr);
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
}

TEST_F(SceneLoading, PersistentObjectKeepsItsStateAcrossTwoLoads) {
    sceneList({R"({"objects": [{"name": "Keep", "components": [{"type": "Keeper"}]}, {"name": "Temp"}]})",
               R"({"objects": [{"name": "Other"}]})"});
    std::string error;
    ASSERT_TRUE(scenes().loadSceneNow(0, &error));
    auto* keeper = engine.world().find("Keep")->getComponent<Keeper>();
    keeper->value = 42;
    // Taken before the loads and tested after them: it converts to true only while the component
    // is still alive, so the value is not read through a dangling pointer.
    engine::Ref<Keeper> ref(keeper);
    scenes().loadScene(1);
    frame();
    // Loads scene 1 again while it is the active one, so Keep has to survive a reload as well as
    // the switch away from the scene it came from.
    scenes().loadScene(1);
    frame();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->value, 42);
    EXPECT_EQ(engine.world().find("Temp"), nullptr);
}

TEST_F(SceneLoading, TemplatesInstantiateWithTheirCreationCallsAtOnce) {
    write("figure.json",
          R"({"objects": [{"name": "Figure", "components": [{"type": "Everything", "fields": {"count": 3}}],
                              "children": [{"name": "Head"}]}]})");
    // The catalogue ties the name "figure" to the file, and instantiate asks by that name. The
    // object it builds carries the name from the file, "Figure".
    scenes().assets().add(AssetKind::Template, {"figure", folder / "figure.json", 0, {}});
    auto& parent = object("Crowd");
    engine::SceneObject* a = scenes().instantiate({"figure"}, {5, 0, 0}, engine::Quat::identity(), &parent);
    engine::SceneObject* b = scenes().instantiate({"figure"}, &parent);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // No frame has run since instantiate, so a count of 3 shows that the fields were filled and
    // the creation call was made before it returned.
    EXPECT_EQ(a->getComponent<Everything>()->awokenWithCount, 3);
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_EQ(a->position(), (engine::Vec3{5, 0, 0}));
    EXPECT_NE(a->findChild("Head"), nullptr);
    // An unknown template gives null and a line in the log, so callers that may name a missing
    // template have to check the result.
    EXPECT_EQ(scenes().instantiate({"ghost"}), nullptr);
    EXPECT_TRUE(logLines.contains("unknown template ghost"));
}

TEST_F(SceneLoading, SceneListRejectsEmptyLinesAndMissingFiles) {
    // Neither a.json nor b.json is written, yet the error expected is the one about the empty
    // second line.
    write("scenes.txt", "a.json\n\nb.json\n");
    std::string error;
    EXPECT_FALSE(scenes().setSceneList(folder / "scenes.txt", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("line 2 is empty"));
    // The same error string is used again without being cleared, so the second failure has to put
    // its own reason there.
    EXPECT_FALSE(scenes().setSceneList(folder / "none.txt", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("cannot be read"));
}

}  // namespace
}  // namespace enginetest
