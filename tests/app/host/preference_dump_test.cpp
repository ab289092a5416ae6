/*
 * Writes preferences into a temporary folder and checks the text that the dump makes of them, one
 * tab-separated line of key, type and value for each. The folder is named but not created by the
 * fixture, which lets the second test show that dumping leaves no trace.
 */
#include "app/host/preference_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/engine/core/engine.h"

namespace {

class PreferenceDump : public ::testing::Test {
  protected:
    ~PreferenceDump() override { std::filesystem::remove_all(dir); }

    // The process id and test name keep parallel runs and neighbouring tests out of each other's
    // folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("prefs-dump-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PreferenceDump, EveryKeySortedWithItsTypeAndOneLineEach) {
    {
        // The block ends prefs before the dump, which is given only the folder and so sees just
        // what was stored. The log comes first because prefs uses its error report and must be
        // destroyed before it.
        engine::Log log;
        engine::Preferences prefs(dir / engine::Engine::kPreferencesFile, log.errorReport());
        // The value holds a real tab, backslash and newline. The dump must escape all three, or
        // the entry would break its columns or its line.
        prefs.setString("name", "Ada\tL\\\nx");
        prefs.setFloat("volume", 0.5f);
        prefs.setInt("TotalCoinsEarned", 250);
        prefs.setInt("coins", -3);
    }
    std::ostringstream out;
    app::dumpStoredPreferences(dir, out);
    // Capitals sort before small letters, so TotalCoinsEarned precedes coins.
    EXPECT_EQ(out.str(),
              "TotalCoinsEarned\tint\t250\n"
              "coins\tint\t-3\n"
              "name\ttext\tAda\\tL\\\\\\nx\n"
              "volume\tfloat\t0.5\n");
}

TEST_F(PreferenceDump, AFolderWithoutAStoreIsLeftAlone) {
    std::ostringstream out;
    app::dumpStoredPreferences(dir, out);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
