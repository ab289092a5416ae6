/*
 * Checks that a data folder has one lock holder at a time and that the lock ends with its object.
 * The tests work in a temporary folder named after the process id. To see the lock from outside, a
 * forked child tries to take it and hands back the state it got as its exit code.
 */
#include "platform/engine/prefs/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using State = DataFolderLock::State;

class DataFolderLockTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bus_folder_lock_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The state a freshly forked process finds, as a second copy of the game would.
    State stateInAnotherProcess() const {
        const pid_t child = ::fork();
        // _exit skips the exit handlers and the buffered output that the child copied from the
        // test runner. An exit code carries eight bits, so the state has to fit in them.
        if (child == 0) _exit(static_cast<int>(DataFolderLock(dir_).state()));
        int status = 0;
        ::waitpid(child, &status, 0);
        return static_cast<State>(WEXITSTATUS(status));
    }

    fs::path dir_;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeAgainAfterwards) {
    {
        const DataFolderLock first(dir_);
        EXPECT_EQ(first.state(), State::Held);
        EXPECT_TRUE(fs::is_directory(dir_)) << "a missing folder is made, as the game would";
        EXPECT_EQ(stateInAnotherProcess(), State::InUse);
        EXPECT_EQ(DataFolderLock(dir_).state(), State::InUse) << "a second lock in the same process too";
        EXPECT_TRUE(fs::is_empty(dir_)) << "nothing is written into the folder";
    }
    // The scope above has ended, so first has let go and the child gets the lock. The child's exit
    // then frees the folder for the next line.
    EXPECT_EQ(stateInAnotherProcess(), State::Held);
    EXPECT_EQ(DataFolderLock(dir_).state(), State::Held);
}

TEST_F(DataFolderLockTest, WhatCannotBeLockedDoesNotStopTheGame) {
    fs::create_directories(dir_);
    const fs::path file = dir_ / "a file";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    const DataFolderLock onAFile(file);
    EXPECT_EQ(onAFile.state(), State::Unlockable);
    EXPECT_NE(onAFile.problem(), "");
    EXPECT_EQ(DataFolderLock(fs::path()).state(), State::Held);
}

}  // namespace
}  // namespace engine
