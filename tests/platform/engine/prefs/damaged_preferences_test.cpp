// A damaged preference file must not stop the game: the engine starts on it, says so in one line,
// and keeps every value the file still holds readably.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics_sdk/data_dir_engine.h"
#include "platform/engine/prefs/preferences.h"

namespace platformtest {
namespace {

using Stored = std::map<std::string, std::string>;  // key → "int|float|text value"

// The type's number picks the name, so kNames must keep the order of the enum's values. The key
// int3, filled with 3 * 7 - 100, becomes "int -79".
std::string typed(const engine::Preferences::Entry& entry) {
    static const char* const kNames[] = {"int", "float", "text"};
    return std::string(kNames[static_cast<int>(entry.type)]) + " " + entry.value;
}

Stored stored(const engine::Preferences& prefs) {
    Stored all;
    for (const auto& entry : prefs.entries())
        all[entry.key] = typed(entry);
    return all;
}

// Sixty keys of each type, the texts long enough that the rows span many pages.
void fill(engine::Preferences& prefs) {
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        prefs.setInt("int" + n, i * 7 - 100);
        // A quarter is exact in binary, so the values come back from the store without rounding.
        prefs.setFloat("float" + n, static_cast<float>(i) + 0.25f);
        prefs.setString("text" + n, std::string(300, static_cast<char>('a' + i % 26)));
    }
}

// Keys a plain SQLite reader still gets out of `file`, scanning until the first read error.
std::set<std::string> keysStillReadable(const fs::path& file) {
    std::set<std::string> keys;
    sqlite3* raw = nullptr;
    // SQLite can hand back a handle even when opening fails, so it goes into the owner below
    // without a check; closing a null handle does nothing.
    sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT key FROM prefs", -1, &select, nullptr) != SQLITE_OK) return keys;
    // Declared after db and so destroyed before it: sqlite3_close refuses to close a connection
    // that still has an open statement.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(select, &sqlite3_finalize);
    // A read error ends the loop just as the end of the table does, and the keys found so far are
    // kept.
    while (sqlite3_step(select) == SQLITE_ROW) {
        keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    }
    return keys;
}

void rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // Runs the statements one after another and stops at the first that fails. The ASSERT macros
    // return from the function they stand in, which is why this helper returns void.
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
}

// A final line break adds no empty line: "a\nb\n" gives two lines. A blank line in the middle does
// count.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // Whether rows are expected to survive. The test checks it both ways, so damage that hits too
    // little or too much is noticed.
    bool someReadable = false;
    std::set<std::string> malformed = {};  // Keys whose rows no longer hold what their type says.
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case rewrites the closed store file in its own way. SQLite's file header takes 100 bytes,
// so a cut at 60 leaves not even that whole, while the larger cut keeps the header and loses later
// pages.
const DamageCase kDamage[] = {
    {"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) * 3 / 5 + 123); }},
    {"CutInsideTheHeader", [](const fs::path& f) { fs::resize_file(f, 60); }},
    {"Zeroed", [](const fs::path& f) { writeFile(f, std::string(fs::file_size(f), '\0')); }},
    {"Garbage",
     [](const fs::path& f) {
         std::string bytes(fs::file_size(f), '\0');
         // A fixed start value and arithmetic that wraps at 32 bits give the same garbage on each
         // run. The top byte is used because the low bits of such a generator repeat after short
         // cycles.
         std::uint32_t state = 12345;
         for (char& byte : bytes) {
             state = state * 1664525u + 1013904223u;
             byte = static_cast<char>(state >> 24);
         }
         writeFile(f, bytes);
     }},
    // The integrity check fails on one page, yet the rows on the others still read.
    {"LeafPageHeaderZeroed",
     [](const fs::path& f) {
         std::string bytes = readFile(f);
         // SQLite stores the page size at offset 16 with the high byte first. The low byte is zero
         // for sizes from 512 to 32768, so the high byte is enough: 16 << 8 is 4096.
         const std::size_t pageSize = static_cast<unsigned char>(bytes[16]) << 8;
         // Pages count from zero here, so this is the start of the fifth; with pages of 4096
         // bytes, bytes 16384 to 16395 are cleared.
         std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(4 * pageSize), 12, '\0');
         writeFile(f, bytes);
     },
     true},
    {"KeyStoredWithTheWrongType",
     [](const fs::path& f) {
         rawExec(f,
                 "PRAGMA ignore_check_constraints = ON;"
                 "UPDATE prefs SET type = 1 WHERE key = 'int3';"
                 "UPDATE prefs SET type = 0 WHERE key = 'text4';"
                 "UPDATE prefs SET ivalue = 'seven' WHERE key = 'int5';"
                 "UPDATE prefs SET type = 2, tvalue = NULL WHERE key = 'float6';");
     },
     true,
     {"int3", "text4", "int5", "float6"}},
};

class DamagedPreferenceFile : public DataDirEngine, public testing::WithParamInterface<DamageCase> {
  protected:
    fs::path dataDir() const { return scratch / "data"; }
    fs::path storeFile() const { return dataDir() / engine::Engine::kPreferencesFile; }

    fs::path movedAside() const {
        for (const auto& entry : fs::directory_iterator(dataDir())) {
            // SQLite's side files may carry the same mark in their names, so they are skipped to
            // find the database itself. An empty path means nothing was moved aside.
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                return entry.path();
        }
        return {};
    }

    // Starts the engine on the data directory and runs a few frames; what reached stderr meanwhile.
    std::string startAndRun() {
        // Capturing starts before the engine is made, since the message is expected during its
        // construction. GetCapturedStderr also ends the capture, so the two calls must stay
        // paired.
        testing::internal::CaptureStderr();
        restart(dataDir());
        frames(3);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_P(DamagedPreferenceFile, EngineStartsSaysSoOnceAndKeepsWhatIsReadable) {
    fill(engine->preferences());
    // Taken before the damage, as the only record of what each key held.
    const Stored written = stored(engine->preferences());
    restart(scratch / "elsewhere");  // The first engine commits and closes the store.
    GetParam().damage(storeFile());

    const auto output = lines(startAndRun());
    // Counts stderr and the engine's log together, so the same complaint made in both places would
    // fail too.
    ASSERT_EQ(output.size() + logLines.lines().size(), 1u) << testing::PrintToString(output);
    ASSERT_EQ(output.size(), 1u) << "the line comes while the engine is being made";
    EXPECT_THAT(output[0], testing::StartsWith("error: preferences: "));
    EXPECT_THAT(output[0], testing::HasSubstr(storeFile().string()));

    const fs::path aside = movedAside();
    ASSERT_FALSE(aside.empty()) << "the damaged file is kept for a look, not overwritten";
    Stored expected;
    // The expectation comes from the file moved aside, read with plain SQLite, and not from a
    // fixed list. With the wrong types, 4 of the 180 filled keys drop out and 176 must have been
    // carried over.
    for (const auto& key : keysStillReadable(aside)) {
        if (!GetParam().malformed.contains(key)) expected[key] = written.at(key);
    }
    EXPECT_EQ(stored(engine->preferences()), expected);
    EXPECT_EQ(!expected.empty(), GetParam().someReadable) << "the case damages what it means to";
    // Shows that the new store takes writes; the next start then has to find this value beside the
    // rescued ones.
    engine->preferences().setInt("after", 1);

    // Restarting closes the store and opens it again. Any output would mean that the damage was
    // reported twice or carried into the new file.
    EXPECT_EQ(startAndRun(), "") << "the fresh store opens cleanly";
    expected["after"] = "int 1";
    EXPECT_EQ(stored(engine->preferences()), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferenceFile, testing::ValuesIn(kDamage),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace platformtest
