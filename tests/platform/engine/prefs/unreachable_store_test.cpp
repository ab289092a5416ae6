// A sound store that cannot be written for a while (a full disk, another program's lock, a read-only
// folder) must come through exactly as it was: read, played on, and saved once it can be.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of its own, on a small tmpfs where this process may mount one, so that a disk can fill up and a
// folder can turn read-only even for root.
class Folder {
  public:
    // The mount needs privileges, and when it fails the class falls back to a plain folder with
    // mounted_ left false. The 1 MiB size keeps filling the disk quick.
    explicit Folder(fs::path path) : path_(std::move(path)) {
        fs::create_directories(path_);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~Folder() {
        // A lazy unmount works even if some file on it is still open.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return path_; }
    bool mounted() const { return mounted_; }

  private:
    fs::path path_;
    bool mounted_ = false;
};

// Blocks the store in `folder` and returns what lifts the block again; an empty function means the machine
// cannot make this obstacle (no mount, and root ignores file modes).
using Lift = std::function<void()>;
// block sets up the obstacle on a store that is already closed, and the function it returns takes
// it down.
struct Obstacle {
    const char* name;
    std::function<Lift(const Folder& folder, const fs::path& file)> block;
};

void PrintTo(const Obstacle& o, std::ostream* out) {
    *out << o.name;
}

Lift fillDisk(const Folder& folder, const fs::path&) {
    if (!folder.mounted()) {
        // No tmpfs here: a file-size limit fails every write that would grow a file, as a full disk does.
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Going over the limit raises SIGXFSZ, which ends the process by default. It must be
        // ignored before the limit is set, so that writes fail with an error instead.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old;
        // Only the soft limit drops; lowering the hard limit would keep an unprivileged process
        // from restoring it.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        return [old, previous] {
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, previous);
        };
    }
    const fs::path filler = folder.path() / "filler";
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    // Each block is flushed so that a full disk shows at once instead of staying hidden in the
    // stream's buffer. At 4096 bytes a block, 1 MiB is full after at most 256.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
    return [filler] { fs::remove(filler); };
}

Lift makeReadOnly(const Folder& folder, const fs::path&) {
    if (folder.mounted()) {
        // Linux refuses a read-only remount while a file there is open for writing, so the store
        // has to be closed first.
        const int rc = ::mount(nullptr, folder.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        EXPECT_EQ(rc, 0);
        return [path = folder.path()] { ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT, nullptr); };
    }
    if (::geteuid() == 0) return {};
    // Files can still be listed and read, but none can be created, which stops SQLite from making
    // a -wal file.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    return [path = folder.path()] { fs::permissions(path, fs::perms::owner_all); };
}

// Another program keeps the file to itself, as the sqlite3 shell does in exclusive locking mode.
Lift holdExclusiveLock(const Folder&, const fs::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.string().c_str(), &raw);
    // std::function needs a copyable callable, so the connection is shared rather than held by a
    // unique_ptr. It stays open, and the lock with it, until the returned function is called or
    // destroyed.
    std::shared_ptr<sqlite3> db(raw, &sqlite3_close);
    const int rc = sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs;",
                                nullptr, nullptr, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(raw);
    return [db]() mutable {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // In exclusive locking mode the end of a transaction does not release the file lock;
        // closing the connection does.
        db.reset();
    };
}

Lift logIsAFolder(const Folder&, const fs::path& file) {
    const fs::path log = file.string() + "-wal";
    // The inner folder keeps a plain delete from clearing the name that SQLite needs for its log.
    fs::create_directories(log / "inside");
    return [log] { fs::remove_all(log); };
}

const Obstacle kObstacles[] = {
    {"FullDisk", fillDisk},
    {"ReadOnlyFolder", makeReadOnly},
    {"ExclusiveLockOfAnotherProgram", holdExclusiveLock},
    {"LogIsAFolder", logIsAFolder},
};

class UnreachableStoreTest : public testing::TestWithParam<Obstacle> {
  protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root_ = fs::temp_directory_path() / ("bus_unreachable_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        folder_ = std::make_unique<Folder>(root_ / "data");
        log_.setSink(&sink_);
        // Fills the store and closes it at the end of SetUp, so the obstacle meets a finished file
        // and not an open one.
        Preferences prefs(file(), log_.errorReport());
        prefs.setInt("Level", 4);
        prefs.setInt("TotalCoins", 2000);
        prefs.setFloat("BestTime0", 61.5f);
        prefs.setString("Bus", "articulated");
    }
    void TearDown() override {
        // The mount has to go first, since a mount point cannot be removed.
        folder_.reset();
        fs::remove_all(root_);
    }

    fs::path file() const { return folder_->path() / "prefs.db"; }
    bool anythingMovedAside() const {
        for (const auto& entry : fs::directory_iterator(folder_->path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
        }
        return false;
    }

    fs::path root_;
    std::unique_ptr<Folder> folder_;
    Log log_;
    CapturingLogSink sink_;
};

TEST_P(UnreachableStoreTest, KeepsTheFileReadsItPlaysOnAndSavesOnceItCan) {
    const std::string before = readFile(file());
    Lift lift = GetParam().block(*folder_, file());
    if (!lift) GTEST_SKIP() << "this machine cannot make the obstacle";
    {
        Preferences prefs(file(), log_.errorReport(), {.busyWait = 0ms});
        EXPECT_EQ(prefs.getInt("Level"), 4);
        EXPECT_EQ(prefs.getInt("TotalCoins"), 2000);
        EXPECT_EQ(prefs.getFloat("BestTime0"), 61.5f);
        EXPECT_EQ(prefs.getString("Bus"), "articulated");

        prefs.setInt("TotalCoins", 2500);
        // Twice kRetryEvery commits cover the first failure and at least one retry, which must not
        // add a second log line.
        for (int frame = 0; frame < 2 * Preferences::kRetryEvery; ++frame) {
            prefs.commit();
        }
        EXPECT_TRUE(prefs.hasPendingChanges());
        EXPECT_NE(prefs.saveProblem(), "") << "the player is told";
        ASSERT_EQ(sink_.lines().size(), 1u) << "one line for the whole run of failures";
        EXPECT_EQ(sink_.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(sink_.contains(file().string()));
        EXPECT_FALSE(anythingMovedAside());
        EXPECT_EQ(readFile(file()), before);

        lift();
        // Emptied so that the check after this block does not lift the obstacle a second time.
        lift = {};
        // After a failure commit tries the disk only once in kRetryEvery calls, while this single
        // call has to save at once.
        prefs.commitNow();
        EXPECT_FALSE(prefs.hasPendingChanges());
        EXPECT_EQ(prefs.saveProblem(), "");
    }
    if (lift) lift();
    // Drops the earlier lines so that the check below covers the reopening alone.
    sink_.clear();
    Preferences reopened(file(), log_.errorReport());
    EXPECT_EQ(reopened.getInt("Level"), 4);
    EXPECT_EQ(reopened.getInt("TotalCoins"), 2500);
    EXPECT_EQ(reopened.getString("Bus"), "articulated");
    EXPECT_TRUE(sink_.lines().empty()) << sink_.lines()[0].text;
    EXPECT_FALSE(anythingMovedAside());
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnreachableStoreTest, testing::ValuesIn(kObstacles),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(ReadOnlyPreferences, ReadsADamagedFileWithoutMovingOrChangingIt) {
    const fs::path dir = fs::temp_directory_path() / ("bus_readonly_prefs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";
    { std::ofstream(file, std::ios::binary) << std::string(4096, 'z'); }
    Log log;
    CapturingLogSink sink;
    log.setSink(&sink);
    {
        Preferences prefs(file, log.errorReport(), {.access = Preferences::Access::ReadOnly});
        EXPECT_FALSE(prefs.readable());
        // The change has nowhere to go: neither this call nor the destructor may write to the
        // file.
        prefs.setInt("x", 1);
    }
    EXPECT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(readFile(file), std::string(4096, 'z'));
    // prefs.db is the only entry, so no copy was moved aside and no SQLite side file was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
