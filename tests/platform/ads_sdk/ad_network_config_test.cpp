/*
 * Exercises how the network's settings file is created, read and refused. Tests on the fixture
 * point `file` into a fresh scratch folder, call load(), then look at the config it returned and
 * at the error lines caught by the log's sink. What a test puts on disk has to be there before
 * load() runs, since the config is read once into a value. Bad content is driven by a table that
 * pairs a file text with the words its error must hold. The test of the names for ad kinds and
 * placements needs no file.
 */
#include "platform/ads_sdk/ad_network_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/ad_network_fixture.h"
#include "platform/engine/core/log.h"

namespace adstest {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps the bytes as they are, so the result can be compared exactly with the text
// written. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content, and the stream closes on return, so a load straight after sees all
// of it. The parent folder must exist already: opening a stream creates no folders, and a failure
// here goes unnoticed.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class ConfigFileTest : public ::testing::Test {
  protected:
    ConfigFileTest() { log.setSink(&lines); }

    AdNetworkConfig load() { return AdNetworkConfig::loadOrCreate(file, log); }
    // Filters by level, so lines of other levels do not upset the checks for exactly one error.
    std::vector<std::string> errors() const {
        std::vector<std::string> found;
        for (const auto& line : lines.lines()) {
            if (line.level == engine::LogLevel::Error) found.push_back(line.text);
        }
        return found;
    }

    ScratchDir scratch;
    // Built from scratch, so it must stay declared after it. The "data" folder does not exist yet,
    // which makes loadOrCreate create it on a first run.
    fs::path file = scratch.path() / "data" / AdNetworkConfig::kFileName;
    engine::Log log;
    engine::CapturingLogSink lines;
};

// Compares the serialized forms, so one check covers each setting that toJson writes.
bool isDefault(const AdNetworkConfig& config) {
    return config.toJson() == AdNetworkConfig().toJson();
}

TEST_F(ConfigFileTest, FirstRunWritesTheDefaultsWhereEveryUnitFillsSoon) {
    const auto config = load();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(errors().empty());
    for (AdKind kind : kAllKinds) {
        const auto answer = config.answer(kind, "any-unit");
        EXPECT_TRUE(answer.fill) << kindName(kind);
        EXPECT_EQ(answer.latency, AdNetworkConfig::kDefaultLatency) << kindName(kind);
        // Banners have no play time; the file even refuses a "playSeconds" entry for them.
        if (kind != AdKind::Banner) {
            EXPECT_GT(config.playSeconds(kind), 0) << kindName(kind);
        }
    }
    EXPECT_FALSE(config.adapters().empty());
    // The file on disk must read back as the defaults too, not just the config in memory.
    EXPECT_TRUE(isDefault(AdNetworkConfig::fromJson(readFile(file))));
}

TEST_F(ConfigFileTest, AnEditedFileIsReadBackWithTheRestAtItsDefaults) {
    // This first load creates the "data" folder, without which writeFile could not open the file.
    load();
    writeFile(file, R"({
        "startup": {"latency": 1.5, "adapters": {"partner": {"ready": false, "description": "timed out"}}},
        "kinds": {"rewarded": {"fill": false, "failure": "No video", "playSeconds": 3}},
        "units": {"rew-vip": {"fill": true, "latency": 0.05}, "banner-slow": {"latency": 4}}
    })");
    const auto config = load();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(config.startupLatency(), 1.5);
    // The defaults hold at least one adapter; with a list in the file, "partner" is the only one
    // left.
    ASSERT_EQ(config.adapters().size(), 1u);
    EXPECT_FALSE(config.adapters().at("partner").ready);
    EXPECT_EQ(config.adapters().at("partner").description, "timed out");
    // "rew-1" has no entry under "units", so the answer of its kind applies: no fill, "No video".
    const auto plain = config.answer(AdKind::Rewarded, "rew-1");
    EXPECT_FALSE(plain.fill);
    EXPECT_EQ(plain.failure, "No video");
    // A unit's own entry wins over its kind: rewarded says no fill, "rew-vip" says fill.
    const auto vip = config.answer(AdKind::Rewarded, "rew-vip");
    EXPECT_TRUE(vip.fill);
    EXPECT_EQ(vip.latency, 0.05);
    EXPECT_EQ(config.answer(AdKind::Banner, "banner-slow").latency, 4);
    EXPECT_EQ(config.playSeconds(AdKind::Rewarded), 3);
    // The file does not mention interstitials, so they keep the default latency.
    EXPECT_EQ(config.answer(AdKind::Interstitial, "x").latency, AdNetworkConfig::kDefaultLatency);
    EXPECT_EQ(AdNetworkConfig::fromJson(config.toJson()).toJson(), config.toJson()) << "round trip";
}

// One row of the table. The label becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct BadFile {
    const char* label;
    const char* text;
    const char* says;  // Part of the one error line.
};

// Takes the parameter through WithParamInterface because ConfigFileTest already brings in
// ::testing::Test, which may be a base only once.
class BadFileTest : public ConfigFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, GivesOneErrorLineUsesTheDefaultsAndLeavesTheFileAlone) {
    // No load has run yet in this test, so the folder has to be made by hand.
    fs::create_directories(file.parent_path());
    writeFile(file, GetParam().text);
    const auto config = load();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], HasSubstr(file.string()));
    EXPECT_THAT(errors()[0], HasSubstr(GetParam().says));
    EXPECT_THAT(errors()[0], HasSubstr("using the defaults"));
    // One bad entry discards the whole file; the good parts are not kept.
    EXPECT_TRUE(isDefault(config));
    // The defaults must not be written over a broken file, or a user's edits would be lost to a
    // typing slip.
    EXPECT_EQ(readFile(file), GetParam().text);
}

// The expected words start with the path to the bad entry where there is one: "fill" inside "u1"
// inside "units" gives "units.u1.fill". An empty file counts as a parse error, not as a missing
// file that would be created anew.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFile{"Syntax", R"({"kinds": {)", "parse error"}, BadFile{"Empty", "", "parse error"},
        BadFile{"NotAnObject", "[1, 2]", "the whole file: expected an object"},
        BadFile{"UnknownSection", R"({"kind": {}})", "kind: unknown entry"},
        BadFile{"UnknownKind", R"({"kinds": {"video": {}}})", "kinds.video: unknown kind of ad"},
        BadFile{"NegativeLatency", R"({"kinds": {"banner": {"latency": -1}}})",
                "kinds.banner.latency: expected seconds"},
        BadFile{"FillAsText", R"({"units": {"u1": {"fill": "no"}}})",
                "units.u1.fill: expected true or false"},
        BadFile{"BannerPlayTime", R"({"kinds": {"banner": {"playSeconds": 5}}})",
                "kinds.banner.playSeconds: unknown entry"},
        BadFile{"UnitNotAnObject", R"({"units": {"u1": 3}})", "units.u1: expected an object"},
        BadFile{"EmptyUnitId", R"({"units": {"": {}}})", "units: a name must not be empty"},
        BadFile{"AdapterReadyAsNumber", R"({"startup": {"adapters": {"partner": {"ready": 1}}}})",
                "startup.adapters.partner.ready: expected true or false"}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(ConfigFileTest, AFileThatCannotBeReadOrWrittenGivesOneErrorLineAndTheDefaults) {
    fs::create_directories(file);  // A folder where the file should be.
    EXPECT_TRUE(isDefault(load()));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], HasSubstr("cannot be read"));

    // Drops the first error, so that the count below is again for one load.
    lines.clear();
    const fs::path plain = scratch.path() / "plain-file";
    writeFile(plain, "");
    // A regular file stands where the parent folder should be, so nothing can be created beneath
    // it and the write fails.
    EXPECT_TRUE(isDefault(AdNetworkConfig::loadOrCreate(plain / AdNetworkConfig::kFileName, log)));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_THAT(errors()[0], HasSubstr("could not be written"));
}

TEST(AdNames, ScriptNamesRoundTripAndUnknownNamesAreRefused) {
    for (AdKind kind : kAllKinds)
        EXPECT_EQ(parseKind(kindName(kind)), kind);
    // The round trip would pass with any consistent spelling; these literals pin the names that
    // scripts use.
    EXPECT_EQ(parseKind("rewarded-interstitial"), AdKind::RewardedInterstitial);
    EXPECT_EQ(parseKind("app-open"), AdKind::AppOpen);
    // Matching is case-sensitive.
    EXPECT_EQ(parseKind("Interstitial"), std::nullopt);
    for (auto placement : {BannerPlacement::Top, BannerPlacement::BottomLeft, BannerPlacement::BottomRight}) {
        EXPECT_EQ(parsePlacement(placementName(placement)), placement);
    }
    EXPECT_EQ(parsePlacement("bottom-left"), BannerPlacement::BottomLeft);
    EXPECT_EQ(parsePlacement("none"), std::nullopt);
}

}  // namespace
}  // namespace adstest
