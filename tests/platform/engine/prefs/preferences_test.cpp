/*
 * Runs the preferences store through typed round trips, commits, failed saves and damaged files,
 * and looks at it from three sides: its own getters, a second SQLite connection that sees just
 * what was committed, and a log sink that collects the reported lines. Destroying a Preferences
 * object saves what is pending, so many tests end a scope and reopen the file to prove that values
 * came from disk. The damaged cases build a bad file first, keep its bytes, and compare them with
 * the copy moved aside.
 */
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/core/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Type = Preferences::ValueType;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection to the same file, to see what has really been written.
class RawDb {
  public:
    explicit RawDb(const fs::path& path) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
        db_.reset(db);
    }

    void exec(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

    // Returns the first column of the first row, with markers in angle brackets for no row and for
    // NULL so that neither looks like an empty string. The text belongs to the statement, so it is
    // copied into the result before the statement is finalized.
    std::string text(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sql;
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
        if (sqlite3_step(raw) != SQLITE_ROW) return "<no row>";
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        return value ? value : "<null>";
    }

    int rows(const std::string& key) {
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(
            sqlite3_prepare_v2(db_.get(), "SELECT count(*) FROM prefs WHERE key = ?1", -1, &raw, nullptr),
            SQLITE_OK);
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
        sqlite3_bind_text(raw, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(raw), SQLITE_ROW);
        return sqlite3_column_int(raw, 0);
    }

    int allRows() { return std::stoi(text("SELECT count(*) FROM prefs")); }

  private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, &sqlite3_close};
};

class PreferencesTest : public testing::Test {
  protected:
    // The process id and the counter keep folders apart between parallel runs and between repeats
    // in one process. Parameterized tests have slashes in their names, which would turn into
    // nested folders.
    void SetUp() override {
        static int counter = 0;
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = fs::temp_directory_path() /
               ("bus_prefs_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        log_.setSink(&sink_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path store() const { return dir_ / "prefs.db"; }

    // Lists the stores moved aside, without their -wal and -shm companions, so that the size of
    // the result is the number of damaged stores. Folder iteration has no fixed order, hence the
    // sort.
    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("prefs.db.corrupt-") && !companion) found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    Log log_;
    CapturingLogSink sink_;
    Preferences::ErrorReport report_ = log_.errorReport();
};

// Compares bit patterns because == calls 0.0f and -0.0f equal, and a lost sign would go unseen.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST_F(PreferencesTest, EveryTypeSurvivesReopenExactly) {
    const std::vector<int> ints = {0, 1, -1, 42, INT_MAX, INT_MIN};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 and that
    // is the value to get back.
    const std::vector<float> floats = {0.0f,     -0.0f,     0.1f,        1.0f / 3.0f,  2.0f,
                                       -1e-7f,   FLT_MIN,   -FLT_MAX,    FLT_TRUE_MIN, FLT_MAX,
                                       INFINITY, -INFINITY, 16777217.0f, 123456.789f};
    const std::vector<std::string> texts = {"",
                                            "Bus 12",
                                            "line\nbreak",
                                            "ünïcødé 🚌",
                                            "tab\tquote'",
                                            std::string(100000, 'x'),
                                            std::string("nul\0mid", 7)};
    {
        Preferences prefs(store(), report_);
        for (std::size_t i = 0; i < ints.size(); ++i) {
            prefs.setInt("i" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            prefs.setFloat("f" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            prefs.setString("t" + std::to_string(i), texts[i]);
        }
        // SQLite stores a bound NaN double as NULL, and NaN equals nothing, so this value is kept
        // out of the list and checked with isnan.
        prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.commit();
    }
    Preferences prefs(store(), report_);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(prefs.getInt("i" + std::to_string(i), 7), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float back = prefs.getFloat("f" + std::to_string(i), 7.0f);
        EXPECT_TRUE(sameBits(back, floats[i])) << floats[i] << " came back as " << back;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(prefs.getString("t" + std::to_string(i)), texts[i]);
    }
    EXPECT_TRUE(std::isnan(prefs.getFloat("nan")));
    EXPECT_TRUE(sink_.lines().empty());

    // The dump text of a float must read back as the same float.
    for (const auto& entry : prefs.entries()) {
        if (entry.type != Type::Float || entry.key == "nan") continue;
        float parsed = 0;
        const auto [end, ec] =
            std::from_chars(entry.value.data(), entry.value.data() + entry.value.size(), parsed);
        EXPECT_EQ(ec, std::errc()) << entry.value;
        EXPECT_TRUE(sameBits(parsed, prefs.getFloat(entry.key))) << entry.key << " dumped as " << entry.value;
    }
}

TEST_F(PreferencesTest, MissingKeyOrOtherTypeReadsAsFallback) {
    Preferences prefs(store(), report_);
    prefs.setInt("int", 5);
    prefs.setFloat("float", 2.5f);
    prefs.setString("text", "hello");

    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.getString("missing"), "");
    EXPECT_FALSE(prefs.hasKey("missing"));

    // The key exists but holds another type, and nothing is converted: the float 2.5 read as an
    // int gives the fallback -3, not 2.
    EXPECT_EQ(prefs.getInt("float", -3), -3);
    EXPECT_EQ(prefs.getInt("text", -3), -3);
    EXPECT_EQ(prefs.getFloat("int", -3.5f), -3.5f);
    EXPECT_EQ(prefs.getFloat("text", -3.5f), -3.5f);
    EXPECT_EQ(prefs.getString("int", "none"), "none");
    EXPECT_EQ(prefs.getString("float", "none"), "none");
    EXPECT_TRUE(prefs.hasKey("int") && prefs.hasKey("float") && prefs.hasKey("text"));
}

TEST_F(PreferencesTest, SetWithAnotherTypeReplacesTheTypeInMemoryAndOnDisk) {
    // The index of a setter doubles as the numeric value of its type, 0 for Int, 1 for Float and 2
    // for Text, which the check on entries() below relies on.
    const std::function<void(Preferences&)> setters[] = {
        [](Preferences& p) { p.setInt("k", 9); },
        [](Preferences& p) { p.setFloat("k", 9.5f); },
        [](Preferences& p) { p.setString("k", "nine"); },
    };
    const auto expectOnly = [](const Preferences& p, int type) {
        EXPECT_EQ(p.getInt("k", -1), type == 0 ? 9 : -1);
        EXPECT_EQ(p.getFloat("k", -1.0f), type == 1 ? 9.5f : -1.0f);
        EXPECT_EQ(p.getString("k", "-"), type == 2 ? "nine" : "-");
    };
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            if (from == to) continue;
            SCOPED_TRACE("type " + std::to_string(from) + " then " + std::to_string(to));
            {
                Preferences prefs(store(), report_);
                setters[from](prefs);
                // Saving the first type puts its row on disk, so the second commit has to replace
                // a stored row rather than a pending change.
                prefs.commit();
                setters[to](prefs);
                expectOnly(prefs, to);
                prefs.commit();
            }
            Preferences reopened(store(), report_);
            expectOnly(reopened, to);
            ASSERT_EQ(reopened.entries().size(), 1u);
            EXPECT_EQ(static_cast<int>(reopened.entries()[0].type), to);
            // Empties the store for the next pair; the destructor at the end of the loop body
            // saves that.
            reopened.deleteAll();
        }
    }
    EXPECT_TRUE(sink_.lines().empty());
}

TEST_F(PreferencesTest, ChangesReachTheFileOnlyOnCommit) {
    Preferences prefs(store(), report_);
    RawDb raw(store());
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");

    prefs.setInt("a", 1);
    prefs.setString("b", "two");
    EXPECT_TRUE(prefs.hasPendingChanges());
    EXPECT_EQ(prefs.getInt("a"), 1);
    EXPECT_EQ(raw.allRows(), 0);
    prefs.commit();
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_EQ(raw.rows("a"), 1);
    EXPECT_EQ(raw.rows("b"), 1);

    // Nothing new to save must not touch the file: the engine commits every frame.
    const std::string version = raw.text("PRAGMA data_version");
    prefs.setInt("a", 1);
    prefs.deleteKey("never-set");
    EXPECT_FALSE(prefs.hasPendingChanges());
    prefs.commit();
    EXPECT_EQ(raw.text("PRAGMA data_version"), version);

    prefs.deleteKey("a");
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_EQ(raw.rows("a"), 1);
    prefs.commit();
    EXPECT_EQ(raw.rows("a"), 0);

    prefs.setInt("c", 3);
    prefs.commit();
    // At this point b and c are on disk. The other connection goes on seeing those two rows until
    // the commit replaces them with d alone.
    prefs.deleteAll();
    prefs.setFloat("d", 4.0f);
    EXPECT_EQ(raw.allRows(), 2);
    prefs.commit();
    EXPECT_EQ(raw.allRows(), 1);
    EXPECT_EQ(raw.rows("d"), 1);
    EXPECT_TRUE(sink_.lines().empty());
}

TEST_F(PreferencesTest, DestructorCommitsPendingChanges) {
    {
        Preferences prefs(store(), report_);
        prefs.setInt("gone", 1);
        prefs.setInt("kept", 1);
        prefs.commit();
        prefs.deleteKey("gone");
        prefs.setInt("kept", 2);
        prefs.setString("new", "yes");
    }
    Preferences reopened(store(), report_);
    EXPECT_FALSE(reopened.hasKey("gone"));
    EXPECT_EQ(reopened.getInt("kept"), 2);
    EXPECT_EQ(reopened.getString("new"), "yes");
}

TEST_F(PreferencesTest, FailedCommitKeepsChangesPendingAndLogsOnce) {
    // With no busy wait a locked file fails at once, so the test does not sleep.
    Preferences prefs(store(), report_, {.busyWait = std::chrono::milliseconds(0)});
    prefs.setInt("old", 1);
    prefs.commit();

    RawDb other(store());
    other.exec("BEGIN IMMEDIATE");  // holds the write lock, so our commit cannot write
    prefs.deleteAll();
    prefs.setInt("level", 4);
    prefs.setString("bus", "articulated");
    // The first commit tries and fails. The second falls inside the pause between retries, and
    // together they may log just one line.
    prefs.commit();
    prefs.commit();
    EXPECT_TRUE(prefs.hasPendingChanges());
    EXPECT_EQ(prefs.getInt("level"), 4);
    EXPECT_NE(prefs.saveProblem(), "");
    ASSERT_EQ(sink_.lines().size(), 1u);
    EXPECT_EQ(sink_.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(sink_.contains(store().string()));

    other.exec("ROLLBACK");
    // Commits after the failed one are counted up to kRetryEvery before the disk is tried again.
    // One was used above, this loop makes kRetryEvery - 2 more, and the commit after it is the one
    // that tries. If kRetryEvery were 60, that would be 1 + 58 + 1 = 60.
    for (int frame = 1; frame < Preferences::kRetryEvery - 1; ++frame) {
        prefs.commit();
    }
    EXPECT_TRUE(prefs.hasPendingChanges()) << "a frame does not wait on the disk at every retry";
    prefs.commit();
    EXPECT_FALSE(prefs.hasPendingChanges());
    // The deletion of old must survive the failed attempts just as the new values do.
    EXPECT_EQ(other.rows("old"), 0);
    EXPECT_EQ(other.rows("level"), 1);
    EXPECT_EQ(other.rows("bus"), 1);
    EXPECT_EQ(prefs.saveProblem(), "");
    ASSERT_EQ(sink_.lines().size(), 2u);
    EXPECT_TRUE(sink_.contains("works again"));
}

TEST_F(PreferencesTest, KeysAndValuesThatLookLikeSqlRoundTrip) {
    // The keys hold quotes, placeholders and wildcards that would change a statement if pasted
    // into it. The last two differ only after the nul byte, so cutting keys there would merge
    // them.
    const std::vector<std::string> keys = {"'; DROP TABLE prefs; --",
                                           "Robert'); DELETE FROM prefs;--",
                                           "\" OR 1=1 --",
                                           "?1",
                                           ":key",
                                           "@x",
                                           "$y",
                                           "%",
                                           "_",
                                           "",
                                           "with spaces",
                                           std::string("nul\0key", 7),
                                           std::string("nul\0kez", 7)};
    {
        Preferences prefs(store(), report_);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            prefs.setString(keys[i], keys[i]);
            // A second entry under each key with # added brings the 13 keys to 26 entries and
            // shows that similar keys stay apart.
            prefs.setInt(keys[i] + "#", static_cast<int>(i));
        }
        prefs.commit();
    }
    Preferences prefs(store(), report_);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(prefs.getString(keys[i]), keys[i]);
        EXPECT_EQ(prefs.getInt(keys[i] + "#", -1), static_cast<int>(i));
    }
    EXPECT_EQ(prefs.entries().size(), 2 * keys.size());
    EXPECT_EQ(RawDb(store()).allRows(), static_cast<int>(2 * keys.size()));
}

TEST_F(PreferencesTest, EntriesAreSortedWithTypedText) {
    Preferences prefs({}, report_);  // also shows the in-memory store behaves the same
    prefs.setString("c.name", "Bus 12");
    // Expected to be dumped as 0.1, the shortest text that reads back as the same float, rather
    // than 0.100000001.
    prefs.setFloat("b.speed", 0.1f);
    prefs.setInt("a.level", -7);
    prefs.setFloat("d.big", 1e20f);
    prefs.commit();
    EXPECT_FALSE(prefs.hasPendingChanges());

    const auto entries = prefs.entries();
    ASSERT_EQ(entries.size(), 4u);
    const struct {
        const char* key;
        Type type;
        const char* value;
    } expected[] = {{"a.level", Type::Int, "-7"},
                    {"b.speed", Type::Float, "0.1"},
                    {"c.name", Type::Text, "Bus 12"},
                    {"d.big", Type::Float, "1e+20"}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].type, expected[i].type) << entries[i].key;
        EXPECT_EQ(entries[i].value, expected[i].value);
    }
    EXPECT_TRUE(prefs.file().empty());
}

TEST_F(PreferencesTest, CreatesMissingFolders) {
    const fs::path nested = dir_ / "a" / "b" / "prefs.db";
    {
        Preferences prefs(nested, report_);
        prefs.setInt("x", 1);
    }
    EXPECT_EQ(Preferences(nested, report_).getInt("x"), 1);
    EXPECT_TRUE(sink_.lines().empty());
}

TEST_F(PreferencesTest, AFolderInTheWayIsLeftAloneAndTheStoreLivesInMemory) {
    // The inner folder makes the obstacle non-empty, and finding it afterwards shows that nothing
    // was moved or deleted.
    fs::create_directories(store() / "inside");
    Preferences prefs(store(), report_);
    prefs.setInt("x", 1);
    prefs.commit();
    EXPECT_EQ(prefs.getInt("x"), 1);
    ASSERT_EQ(sink_.lines().size(), 1u);
    EXPECT_TRUE(sink_.contains(store().string()));
    EXPECT_TRUE(fs::is_directory(store() / "inside"));
    EXPECT_TRUE(movedAside().empty());
}

// One way to damage a store. make builds the bad file at the given path, and keepsSomeValues tells
// whether the store is expected to rescue rows from it.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool keepsSomeValues = false;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// A real store spanning many pages, closed so that everything is in the main file.
void makeStore(const fs::path& file) {
    // A log of its own, switched off, keeps the making of the file out of the lines that the test
    // counts.
    Log quiet;
    quiet.setEnabled(false);
    Preferences prefs(file, quiet.errorReport());
    for (int i = 0; i < 200; ++i) {
        // 200 values of 400 bytes make 80,000 bytes, some twenty pages of 4096 bytes.
        prefs.setString("key" + std::to_string(i), std::string(400, 'a' + i % 26));
    }
}

const DamagedCase kDamaged[] = {
    {"Garbage",
     [](const fs::path& f) {
         std::string bytes;
         for (int i = 0; i < 300; ++i) {
             bytes += "not a database, only bytes. ";
         }
         writeFile(f, bytes);
         // A log beside the bad file has to move along with it. If it stayed, it would sit next to
         // the fresh store as though it were that store's own log.
         writeFile(f.string() + "-wal", "stray log");
     }},
    {"Zeroed", [](const fs::path& f) { writeFile(f, std::string(8192, '\0')); }},
    {"Truncated",
     [](const fs::path& f) {
         makeStore(f);
         // Cuts within a page: 100 pages of 4096 bytes are 409600 bytes, and three fifths of that
         // plus 123 is 245883, or 60 whole pages and 123 bytes.
         fs::resize_file(f, fs::file_size(f) * 3 / 5 + 123);
     }},
    {"HeaderZeroed",
     [](const fs::path& f) {
         makeStore(f);
         std::string bytes = readFile(f);
         // The first 100 bytes are the SQLite file header. Without it the file is no longer
         // recognized as a database, though the rest of its bytes are intact.
         std::fill(bytes.begin(), bytes.begin() + 100, '\0');
         writeFile(f, bytes);
     }},
    {"PageOverwritten",
     [](const fs::path& f) {
         makeStore(f);
         std::string bytes = readFile(f);
         // The header holds the page size at offset 16, high byte first: 0x10 and 0x00 give 4096.
         // The casts keep a byte of 0x80 or more from turning negative.
         const auto pageSize = static_cast<std::size_t>(static_cast<unsigned char>(bytes[16]) << 8 |
                                                        static_cast<unsigned char>(bytes[17]));
         // With 4096-byte pages this starts at 5 * 4096 + 8 = 20488, eight bytes into the sixth
         // page. Only 64 bytes are hit, so rows on other pages remain to be rescued.
         std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(5 * pageSize + 8), 64, '\xff');
         writeFile(f, bytes);
     },
     true},
    {"FreeListMiscounted",  // every row still reads; only the integrity check notices
     [](const fs::path& f) {
         makeStore(f);
         std::string bytes = readFile(f);
         // Byte 39 is the low byte of the header's count of free pages, so the file now claims
         // seven.
         bytes[39] = 7;
         writeFile(f, bytes);
     },
     true},
    {"SomeoneElsesDatabase",
     [](const fs::path& f) {
         // A sound database, but without a prefs table. It has to be moved aside unaltered rather
         // than gain one.
         RawDb db(f);
         db.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);");
     }},
    {"PrefsTableOfAnotherShape",
     [](const fs::path& f) {
         RawDb db(f);
         db.exec(
             "CREATE TABLE prefs (k TEXT, v); PRAGMA application_id = 1112888144; PRAGMA user_version = 1;");
     }},
};

class DamagedStoreTest : public PreferencesTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithOneErrorLineAndAFreshStoreStarts) {
    GetParam().make(store());
    // Read before the store is opened, because opening it moves the file.
    const std::string original = readFile(store());
    const bool hadLog = fs::exists(store().string() + "-wal");
    const std::string originalLog = hadLog ? readFile(store().string() + "-wal") : "";
    {
        Preferences prefs(store(), report_);
        EXPECT_EQ(!prefs.entries().empty(), GetParam().keepsSomeValues);
        prefs.setInt("fresh", 1);
    }
    ASSERT_EQ(sink_.lines().size(), 1u);
    EXPECT_EQ(sink_.contains("readable values"), GetParam().keepsSomeValues);
    EXPECT_EQ(sink_.lines()[0].level, LogLevel::Error);
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    const std::string& line = sink_.lines()[0].text;
    EXPECT_NE(line.find(store().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_EQ(readFile(aside[0]), original);
    if (hadLog) {
        EXPECT_EQ(readFile(aside[0].string() + "-wal"), originalLog);
        // The fresh store may have a log of its own at this path, so only a log with the old bytes
        // counts as left behind.
        EXPECT_FALSE(fs::exists(store().string() + "-wal") &&
                     readFile(store().string() + "-wal") == originalLog);
    }

    sink_.clear();
    EXPECT_EQ(Preferences(store(), report_).getInt("fresh"), 1);
    EXPECT_TRUE(sink_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, testing::ValuesIn(kDamaged),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PreferencesTest, ADamagedStoreIsNeverMovedOverAnEarlierOne) {
    writeFile(store(), "first damaged store");
    // The temporary moves the first file aside, starts a fresh store and saves into it, all before
    // the next line overwrites that store with new damage.
    Preferences(store(), report_).setInt("between", 1);
    writeFile(store(), "second damaged store");
    { Preferences prefs(store(), report_); }

    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readFile(aside[0]), readFile(aside[1])};
    // Sorted because the order of the names need not be the order in which the files were moved.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged store", "second damaged store"}));
    EXPECT_EQ(sink_.lines().size(), 2u);
}

TEST_F(PreferencesTest, ReadableValuesOfADamagedStoreAreKept) {
    {
        Preferences prefs(store(), report_);
        prefs.setInt("level", 3);
        prefs.setFloat("volume", 0.75f);
        prefs.setString("bus", "city");
    }
    {
        RawDb raw(store());
        // Turning off CHECK constraints lets rows in that break the table's rules. The columns are
        // key, type, int, float and text: 'seven' is text in the int column, 1e300 is beyond the
        // float range of about 3.4e38, one row fills two value columns, and 9 is not a type.
        raw.exec(
            "PRAGMA ignore_check_constraints = ON;"
            "INSERT INTO prefs VALUES ('word-in-int', 0, 'seven', NULL, NULL);"
            "INSERT INTO prefs VALUES ('too-big', 1, NULL, 1e300, NULL);"
            "INSERT INTO prefs VALUES ('two-values', 2, 5, NULL, 'five');"
            "INSERT INTO prefs VALUES ('no-type', 9, 5, NULL, NULL);");
    }
    {
        Preferences prefs(store(), report_);
        EXPECT_EQ(prefs.getInt("level"), 3);
        EXPECT_EQ(prefs.getFloat("volume"), 0.75f);
        EXPECT_EQ(prefs.getString("bus"), "city");
        EXPECT_EQ(prefs.entries().size(), 3u);
    }
    ASSERT_EQ(sink_.lines().size(), 1u);
    EXPECT_TRUE(sink_.contains("keeping 3 readable values")) << sink_.lines()[0].text;
    const auto aside = movedAside();
    ASSERT_EQ(aside.size(), 1u);
    // The three good rows and the four bad ones are all in the copy moved aside.
    EXPECT_EQ(RawDb(aside[0]).allRows(), 7);

    sink_.clear();
    Preferences reopened(store(), report_);
    EXPECT_EQ(reopened.getInt("level"), 3);
    EXPECT_EQ(reopened.getString("bus"), "city");
    EXPECT_FALSE(reopened.hasKey("word-in-int"));
    EXPECT_TRUE(sink_.lines().empty());
}

}  // namespace
}  // namespace engine
