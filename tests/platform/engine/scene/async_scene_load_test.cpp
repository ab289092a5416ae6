#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/routine.h"
#include "platform/engine/scene/scene_files_fixture.h"

namespace enginetest {
namespace {

// Asks for an asynchronous load from one of its own calls, as a scene's scripts do.
class LoadStarter : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<LoadStarter>& t) {
        t.name("LoadStarter").field("on", &LoadStarter::on).field("scene", &LoadStarter::scene);
    }
    void awake() override { startIf("awake"); }
    void onDestroy() override { startIf("destroy"); }

    static std::shared_ptr<engine::AsyncSceneLoad>& started() {
        static std::shared_ptr<engine::AsyncSceneLoad> load;
        return load;
    }

    std::string on;
    int scene = 0;

  private:
    void startIf(const std::string& call) {
        if (on == call) started() = engine().system<engine::SceneManager>().loadSceneAsync(scene);
    }
};

// The loading screen's way: on its first frame a routine loads the next scene and waits for it.
class NextSceneLoader : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<NextSceneLoader>& t) { t.name("NextSceneLoader"); }
    void start() override { startRoutine(loadNext()); }

  private:
    engine::Routine loadNext() {
        auto& scenes = engine().system<engine::SceneManager>();
        auto load = scenes.loadSceneAsync(scenes.activeSceneIndex() + 1);
        LoadStarter::started() = load;
        engine::RoutineWait loaded = engine::waitUntil([load] { return load->isDone(); });
        co_await loaded;
    }
};

class AsyncLoads : public SceneFiles {
  protected:
    AsyncLoads() {
        engine::TypeRegistry::instance().add<LoadStarter>();
        engine::TypeRegistry::instance().add<NextSceneLoader>();
        engine::TypeRegistry::instance().add<Journal>();
        LoadStarter::started().reset();
        Journal::entries().clear();
    }
    ~AsyncLoads() override { LoadStarter::started().reset(); }

    void start(int index) {
        std::string error;
        ASSERT_TRUE(scenes().loadSceneNow(index, &error)) << error;
    }
    // Frames until the load is done, at most `bound`; the count, or bound + 1 when it never finished.
    int framesUntilDone(const engine::AsyncSceneLoad& load, int bound) {
        int n = 0;
        while (!load.isDone() && n <= bound) {
            frame();
            ++n;
        }
        return n;
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::ranges::count(Journal::entries(), entry));
    }
};

std::string starterScene(const std::string& name, const std::string& on, int scene) {
    return R"({"objects": [{"name": ")" + name +
           R"(", "components": [{"type": "LoadStarter", "fields": {"on": ")" + on + R"(", "scene": )" +
           std::to_string(scene) + "}}]}]}";
}

std::string journalScene(const std::string& name) {
    return R"({"objects": [{"name": ")" + name +
           R"(", "components": [{"type": "Journal", "fields": {"label": ")" + name + R"("}}]}]})";
}

struct LoadFromACall {
    const char* label;
    const char* on;  // Which call of which scene asks for the load of scene 2.
    bool inIncomingScene;
};

class LoadsStartedWhileSwitching : public AsyncLoads, public ::testing::WithParamInterface<LoadFromACall> {};

// Two loads in flight; the first one's switch runs a call that asks for a third. The third must join
// the list without disturbing the walk over the other two, and arrive in its turn.
TEST_P(LoadsStartedWhileSwitching, AreKeptAndFinish) {
    const LoadFromACall& c = GetParam();
    const std::string starter = starterScene("Starter", c.on, 2);
    sceneList({c.inIncomingScene ? journalScene("Menu") : starter,
               c.inIncomingScene ? starter : journalScene("Hub"), journalScene("End"), journalScene("Side")});
    start(0);
    auto first = scenes().loadSceneAsync(1);
    auto other = scenes().loadSceneAsync(3);
    ASSERT_LE(framesUntilDone(*first, 5), 5);
    auto third = LoadStarter::started();
    ASSERT_NE(third, nullptr) << "the switch to scene 1 asked for scene 2";
    EXPECT_EQ(third->sceneIndex(), 2);
    ASSERT_LE(framesUntilDone(*third, 5), 5);
    EXPECT_TRUE(other->isDone());
    EXPECT_FALSE(third->failed()) << third->error();
    EXPECT_EQ(scenes().activeSceneIndex(), 2);
    EXPECT_NE(engine.world().find("End"), nullptr);
    EXPECT_EQ(count("Side.awake"), 1) << "the other load still switched once";
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadsStartedWhileSwitching,
                         ::testing::Values(LoadFromACall{"FromTheIncomingScenesCreation", "awake", true},
                                           LoadFromACall{"FromTheOutgoingScenesDestroy", "destroy", false}),
                         [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(AsyncLoads, ASecondRequestForASceneOnItsWayGetsThatLoad) {
    sceneList({journalScene("Menu"), journalScene("Hub")});
    start(0);
    auto first = scenes().loadSceneAsync(1);
    auto second = scenes().loadSceneAsync(1);
    EXPECT_EQ(first.get(), second.get());
    ASSERT_LE(framesUntilDone(*first, 5), 5);
    frames(3);
    EXPECT_EQ(count("Hub.awake"), 1) << "built and switched to once";
    EXPECT_EQ(count("Menu.onDestroy"), 1);
    auto later = scenes().loadSceneAsync(1);
    EXPECT_NE(later.get(), first.get()) << "once done, a new request loads again";
}

TEST_F(AsyncLoads, AnUnknownSceneFailsAtOnce) {
    sceneList({journalScene("Menu")});
    start(0);
    auto load = scenes().loadSceneAsync(5);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(logLines.contains("no scene with index 5"));
    frame();
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
}

// A scene large enough to be built over several frames.
std::string bigScene(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i)
        text += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) + R"("})";
    return text + "]}";
}

// After the frame that asks, one slice of building a frame; the parse lands at the start of the first.
constexpr int kSlices = 3;
constexpr int kBigObjects = kSlices * static_cast<int>(engine::SceneManager::kObjectsPerSlice);

// The loading screen's pattern, from its first frame: with the wait the load takes the same frames in
// every run; without it, it takes no more than those once its parser is through, however long that was.
TEST_F(AsyncLoads, TheLoadingScreensLoadTakesFixedFramesWithTheWait) {
    sceneList({R"({"objects": [{"name": "Loading", "components": [{"type": "NextSceneLoader"}]}]})",
               bigScene(kBigObjects)});
    start(0);
    frame();  // First frame: the loader's routine asks for scene 1.
    auto load = LoadStarter::started();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(framesUntilDone(*load, 20), kSlices);
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
}

TEST_F(AsyncLoads, TheLoadingScreensLoadFinishesWithoutTheWait) {
    scenes().setWaitForParsing(false);
    sceneList({R"({"objects": [{"name": "Loading", "components": [{"type": "NextSceneLoader"}]}]})",
               bigScene(kBigObjects)});
    start(0);
    frame();
    auto load = LoadStarter::started();
    ASSERT_NE(load, nullptr);
    load->waitForParse();
    EXPECT_LE(framesUntilDone(*load, 20), kSlices) << "once the parse is in, no later than with the wait";
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed()) << load->error();
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    EXPECT_NE(engine.world().find("N" + std::to_string(kBigObjects - 1)), nullptr);
}

}  // namespace
}  // namespace enginetest
