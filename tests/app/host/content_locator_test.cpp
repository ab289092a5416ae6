/*
 * Checks where the game's content folder is found: first under share beside the executable's bin
 * folder, then in the source tree. Each test builds a small folder tree under the system's
 * temporary directory and places list files in it, since a folder counts only when it holds the
 * list. The answer carries the folder and its origin, from which describe makes one line.
 */
#include "app/host/content_locator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using app::ContentLocator;

class ContentLocatorTest : public ::testing::Test {
  protected:
    // The process number keeps test programs running side by side apart, and the removal clears
    // what an earlier run with the same number left behind.
    ContentLocatorTest()
        : root(fs::temp_directory_path() / ("content_locator_" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
        fs::create_directories(root / "source" / "content");
    }
    ~ContentLocatorTest() override { fs::remove_all(root); }

    void addList(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / ContentLocator::kListFile) << "scenes/00_splash.json\n";
    }

    fs::path root;
    fs::path executable() const { return root / "prefix" / "bin" / "busgame"; }
    fs::path installed() const { return root / "prefix" / "share" / "busgame"; }
    fs::path sourceTree() const { return root / "source" / "content"; }
};

TEST_F(ContentLocatorTest, InstalledContentComesFirstThenTheSourceTree) {
    struct Case {
        bool installedList, sourceList;
        const char* origin;
    };
    for (const Case c : {Case{true, true, "installed"}, Case{true, false, "installed"},
                         Case{false, true, "source tree"}, Case{false, false, ""}}) {
        // The cases share one tree, so both lists are taken away before each case adds its own.
        fs::remove_all(root / "prefix" / "share");
        fs::remove(sourceTree() / ContentLocator::kListFile);
        if (c.installedList) addList(installed());
        if (c.sourceList) addList(sourceTree());
        const auto found = ContentLocator(executable(), sourceTree()).locate();
        EXPECT_EQ(found.origin, c.origin) << c.installedList << c.sourceList;
        // With no list anywhere the origin is empty, but the folder is still the source tree.
        EXPECT_EQ(found.folder, std::string(c.origin) == "installed" ? installed() : sourceTree());
    }
}

TEST_F(ContentLocatorTest, AFolderNamedLikeTheListIsNoList) {
    // Creates a directory with the list's name, so a test for mere existence would wrongly settle
    // on the installed folder.
    fs::create_directories(installed() / ContentLocator::kListFile);
    addList(sourceTree());
    EXPECT_EQ(ContentLocator(executable(), sourceTree()).locate().origin, "source tree");
}

TEST_F(ContentLocatorTest, VerboseLineNamesFolderAndOrigin) {
    addList(sourceTree());
    EXPECT_EQ(ContentLocator({}, sourceTree()).locate().describe(),
              "content: " + sourceTree().string() + " (source tree)");
    EXPECT_EQ(ContentLocator({}, root / "none").locate().describe(),
              "content: no scene list found; looked in " + (root / "none").string());
}

TEST(RunningExecutable, IsThisTestProgram) {
    // Tied to the name of the built test program; renaming that target breaks this line.
    EXPECT_EQ(ContentLocator::runningExecutable().filename(), "tests_e2e");
}

}  // namespace
