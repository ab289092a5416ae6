/*
 * Starts the game without a window on small sample scene lists and checks start-up, frame timing,
 * the time limit and what is kept between runs. Settings are filled in first and handed to the
 * host's constructor, then start loads the content or gives an error, and frames are run by count,
 * by seconds or until the limit. Time is the number of frames times a fixed length, so results do
 * not depend on the machine's speed.
 */
#include "app/host/headless_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"

namespace {

using ::testing::HasSubstr;

const std::filesystem::path kSample = std::filesystem::path(BUS_SOURCE_DIR) / "tests/e2e/sample";

app::HostSettings settingsFor(const std::filesystem::path& list) {
    app::HostSettings s;
    s.sceneList = list;
    return s;
}

// A failed ASSERT leaves only this helper, not the test that called it, which carries on with a
// host that did not start.
void start(app::HeadlessHost& host) {
    std::string error;
    ASSERT_TRUE(host.start(&error)) << error;
}

TEST(HeadlessHost, StartsOnSceneZeroOfTheList) {
    app::HeadlessHost host(settingsFor(kSample / "scenes.txt"));
    start(host);
    EXPECT_EQ(host.scenes().activeSceneIndex(), 0);
    EXPECT_NE(host.engine().world().find("Canvas/Play"), nullptr);
}

TEST(HeadlessHost, ContentThatCannotBeReadIsOneLine) {
    struct Case {
        std::filesystem::path list;
        const char* says;
    };
    for (const Case& c : {Case{kSample / "missing.txt", "missing.txt: cannot be read"},
                          Case{kSample / "broken/scenes.txt", "nowhere"}}) {
        app::HeadlessHost host(settingsFor(c.list));
        std::string error;
        EXPECT_FALSE(host.start(&error));
        EXPECT_THAT(error, HasSubstr(c.says));
        // The message is meant to be shown as a single line, so it may not contain a line break.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(HeadlessHost, EachFrameIsOneFixedFrameTime) {
    auto settings = settingsFor(kSample / "scenes.txt");
    settings.frameTime = 0.05;
    app::HeadlessHost host(settings);
    start(host);
    // Four frames of 0.05 make 0.2 seconds, and running for 0.1 adds two more: six frames, 0.3
    // seconds.
    EXPECT_EQ(host.frames(4), 4);
    EXPECT_EQ(host.runFor(0.1), 2);
    EXPECT_EQ(host.frameCount(), 6);
    EXPECT_NEAR(host.hostSeconds(), 0.3, 1e-12);
    EXPECT_NEAR(host.engine().time().time(), 0.3, 1e-6);
    EXPECT_FLOAT_EQ(host.engine().time().deltaTime(), 0.05f);
}

TEST(HeadlessHost, APlainRunStopsAtTheTimeLimit) {
    auto settings = settingsFor(kSample / "scenes.txt");
    settings.maxSeconds = 1;
    app::HeadlessHost host(settings);
    start(host);
    // No frame time is set, so one second giving 60 frames also pins the default at a sixtieth of
    // a second.
    EXPECT_EQ(host.run(), 60);
    EXPECT_TRUE(host.stopped());
    EXPECT_FALSE(host.frame());
}

TEST(HeadlessHost, SeedAndDataDirectoryReachTheEngine) {
    auto dir = std::filesystem::temp_directory_path() / ("host-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto settings = settingsFor(kSample / "scenes.txt");
    settings.seed = 99;
    settings.dataDir = dir;
    int first = 0;
    {
        // The inner block ends this host before the next one opens the same directory, because the
        // preferences are committed when the host goes away.
        app::HeadlessHost host(settings);
        first = host.engine().random().range(0, 1000000);
        host.engine().preferences().setInt("runs", 1);
    }
    app::HeadlessHost again(settings);
    EXPECT_EQ(again.engine().random().range(0, 1000000), first);
    EXPECT_EQ(again.engine().preferences().getInt("runs"), 1) << "committed when the host ended";
    std::filesystem::remove_all(dir);
}

}  // namespace
