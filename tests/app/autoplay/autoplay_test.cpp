#include "app/autoplay/autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/host/exit_status.h"
#include "app/host/headless_host.h"
#include "app/host/options.h"
#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/prefs/preferences.h"

namespace {

using ::testing::HasSubstr;

const std::filesystem::path kContent = std::filesystem::path(BUS_SOURCE_DIR) / "content/scenes.txt";

// Long enough for the menus, the store's videos and the first level, far too short for the career.
constexpr double kFirstLevelSeconds = 100;

// A run on the real content, started and stopped by the host's clock after the first level.
class FirstLevelRun : public ::testing::Test {
  protected:
    static app::HostSettings settings() {
        app::HostSettings settings;
        settings.sceneList = kContent;
        settings.maxSeconds = kFirstLevelSeconds;
        return settings;
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.start(&error)) << error;
    }

    app::HeadlessHost host{settings()};
};

TEST_F(FirstLevelRun, DrivesTheFirstLevelToItsEndThroughTheGamesOwnControls) {
    std::ostringstream out;

    EXPECT_EQ(app::Autoplay(host, out).run(), app::kExitFailed) << "the career cannot be complete yet";

    EXPECT_THAT(out.str(), HasSubstr("level 0: time needed"));
    EXPECT_THAT(out.str(), HasSubstr("career not complete"));
    const engine::Preferences& prefs = host.engine().preferences();
    EXPECT_EQ(prefs.getInt("Level"), 1);
    EXPECT_GE(prefs.getInt("Medal 0"), 1);
    EXPECT_EQ(prefs.getInt("UnlockedPlayer1"), 1) << "the store's videos paid for a bus";
    EXPECT_EQ(prefs.getInt("currentSelectedPlayer"), 1);
}

// The rewarded unit reloads only after one of its own videos was shown, so a network that never fills
// one leaves the store without videos for the rest of the run: the run drives on with the bus it has
// instead of tapping a video button that does nothing, for ever.
TEST_F(FirstLevelRun, DrivesOnWithTheBusItOwnsWhenNoVideoCanPayForTheNext) {
    const std::string rewarded(engine::ads::kindName(engine::ads::AdKind::Rewarded));
    host.engine().system<engine::ads::SimulatedAdNetworkSystem>().network().setFill(rewarded, false,
                                                                                    "no fill");
    std::ostringstream out;

    app::Autoplay(host, out).run();

    const engine::Preferences& prefs = host.engine().preferences();
    EXPECT_EQ(prefs.getInt("Level"), 1) << out.str();
    EXPECT_EQ(prefs.getInt("UnlockedPlayer1"), 0);
    EXPECT_EQ(prefs.getInt("currentSelectedPlayer"), 0);
}

TEST(Autoplay, IsAHeadlessRunThatTakesNoScript) {
    app::Options::Defaults defaults{"content",
                                    [](std::string_view) { return std::optional<std::string>("/h"); }};
    std::vector<std::string_view> alone{"--autoplay"};
    auto parsed = app::Options::parse(alone, defaults);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options.mode, app::Options::Mode::Headless);
    EXPECT_TRUE(parsed.options.autoplay);

    std::vector<std::string_view> withScript{"--autoplay", "--script", "x.script"};
    EXPECT_THAT(app::Options::parse(withScript, defaults).error, HasSubstr("--autoplay"));
}

}  // namespace
