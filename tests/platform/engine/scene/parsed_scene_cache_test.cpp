#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/core/world.h"
#include "platform/engine/scene/scene_files_fixture.h"

namespace {

// Scene files are parsed once and the parse reused while the file stays as it was written; a file
// written again is read again. The cases tell the two apart by rewriting a file with text of the same
// length and putting its old write time back: only a kept parse still builds the old object.
class SceneParseReuse : public enginetest::SceneFiles {
  protected:
    static std::string sceneWith(const std::string& name) {
        return R"({"objects": [{"name": ")" + name + R"("}]})";
    }

    void rewriteKeepingItsTime(const std::string& name) {
        const auto file = folder / "scene1.json";
        const auto written = std::filesystem::last_write_time(file);
        write("scene1.json", sceneWith(name));
        std::filesystem::last_write_time(file, written);
    }

    void loadNow(int index) {
        std::string error;
        ASSERT_TRUE(scenes().loadSceneNow(index, &error)) << error;
    }

    void loadAsync(int index) {
        auto load = scenes().loadSceneAsync(index);
        for (int i = 0; i < 10 && !load->isDone(); ++i)
            frame();
        ASSERT_TRUE(load->isDone());
        ASSERT_FALSE(load->failed()) << load->error();
    }

    bool has(const char* name) { return engine.world().find(name) != nullptr; }
};

TEST_F(SceneParseReuse, ALoadOfAnUnchangedFileReusesItsParseEitherWay) {
    sceneList({sceneWith("Menu"), sceneWith("Blue")});
    loadNow(1);
    rewriteKeepingItsTime("Gold");
    loadNow(0);
    loadNow(1);
    EXPECT_TRUE(has("Blue"));
    loadNow(0);
    loadAsync(1);
    EXPECT_TRUE(has("Blue")) << "an asynchronous load takes the kept parse too";
}

TEST_F(SceneParseReuse, AnAsynchronousParseIsKeptForTheNextLoad) {
    sceneList({sceneWith("Menu"), sceneWith("Blue")});
    loadAsync(1);
    rewriteKeepingItsTime("Gold");
    loadNow(0);
    loadNow(1);
    EXPECT_TRUE(has("Blue"));
}

TEST_F(SceneParseReuse, AFileWrittenAgainIsParsedAgain) {
    sceneList({sceneWith("Menu"), sceneWith("Blue")});
    loadNow(1);
    write("scene1.json", sceneWith("Green"));
    std::filesystem::last_write_time(
        folder / "scene1.json",
        std::filesystem::last_write_time(folder / "scene1.json") + std::chrono::seconds(5));
    loadNow(0);
    loadAsync(1);
    EXPECT_TRUE(has("Green"));
}

TEST_F(SceneParseReuse, ALoadWithTheSameFramesWhetherParsedOrKept) {
    sceneList({sceneWith("Menu"), sceneWith("Blue")});
    auto framesToLoad = [&] {
        auto load = scenes().loadSceneAsync(1);
        int frames = 0;
        while (!load->isDone() && frames < 10) {
            frame();
            ++frames;
        }
        return frames;
    };
    const int parsed = framesToLoad();
    loadNow(0);
    EXPECT_EQ(framesToLoad(), parsed);
}

}  // namespace
