/*
 * Checks the rule that coins may change only by a watched reward, a bus purchase or the starting
 * grant. Each table row is a series of frames: the fixture writes a frame's values into the
 * preferences, reports its rewards and then asks the check to compare them with the frame before.
 * A broken rule comes back as a line of text, and a frame that holds gives nothing.
 */
#include "app/autoplay/wallet_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/case_names.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"

namespace {

using ::testing::HasSubstr;

// One frame as the check sees it: what the store holds after it and the rewards watched in it.
struct Frame {
    // The defaults describe a quiet frame after the grant, with no reward, no bus and no time
    // passing, so rows list only what matters to them.
    int wallet = 0;
    int rewardsWatched = 0;
    bool bus1Owned = false;
    bool granted = true;
    double hostSeconds = 0;
};

struct WalletCase {
    const char* what;
    std::vector<Frame> frames;
    bool holds;
};

void PrintTo(const WalletCase& c, std::ostream* os) {
    *os << c.what;
}

// Indexed by bus number: bus 1 costs 700, which is why buying it takes 1000 down to 300.
const std::vector<int> kPrices = {0, 700, 2000};

class WalletRules : public ::testing::TestWithParam<WalletCase> {
  protected:
    // The failure line of the first frame that broke the rules, if any.
    std::optional<std::string> play(const std::vector<Frame>& frames) {
        long number = 0;
        for (const Frame& f : frames) {
            prefs.setInt("TotalCoinsEarned", f.wallet);
            prefs.setInt("UnlockedPlayer1", f.bus1Owned ? 1 : 0);
            prefs.setInt("FirstTimeComing_1", f.granted ? 1 : 0);
            // Rewards are reported before the frame is judged. The coins may follow in a later
            // frame, as in 1000, 1000 with a reward, 1500.
            for (int i = 0; i < f.rewardsWatched; ++i)
                check.rewardEarned(f.hostSeconds);
            if (auto failure = check.afterFrame(++number, f.hostSeconds, prefs, kPrices)) return failure;
        }
        return std::nullopt;
    }

    // Declared before prefs, which is built with this log's error report.
    engine::Log log;
    engine::Preferences prefs{{}, log.errorReport()};
    app::WalletCheck check;
};

TEST_P(WalletRules, AcceptOnlyTheGamesOwnMovements) {
    auto failure = play(GetParam().frames);
    EXPECT_EQ(!failure.has_value(), GetParam().holds) << failure.value_or("every frame held");
}

// A reward and a purchase can meet in one step: 1000 + 500 - 700 = 800. The late payment is
// watched at second 1 and paid at second 5, too long a wait to be accepted. The grant is the frame
// where FirstTimeComing_1 turns from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Movements, WalletRules,
    ::testing::Values(
        WalletCase{"a watched reward pays 500", {{1000}, {1000, 1}, {1500}}, true},
        WalletCase{"500 with no reward watched", {{1000}, {1500}}, false},
        WalletCase{"a reward pays only once", {{1000}, {1000, 1}, {1500}, {2000}}, false},
        WalletCase{"two rewards in one frame pay 1000", {{0}, {0, 2}, {1000}}, true},
        WalletCase{"a reward that pays 499", {{0}, {0, 1}, {499}}, false},
        WalletCase{"a reward paid long after it was watched",
                   {{0, 0, false, true, 0}, {0, 1, false, true, 1}, {500, 0, false, true, 5}},
                   false},
        WalletCase{"a bus bought for its price", {{1000}, {300, 0, true}}, true},
        WalletCase{"a bus owned without paying", {{1000}, {1000, 0, true}}, false},
        WalletCase{"coins taken without a bus", {{1000}, {300}}, false},
        WalletCase{"a reward and a purchase in one frame", {{1000}, {1000, 1}, {800, 0, true}}, true},
        WalletCase{"the starting grant replaces the wallet", {{300, 0, false, false}, {1000}}, true},
        WalletCase{"the grant's frame is the only one that may set any amount",
                   {{300, 0, false, false}, {1000}, {1234}},
                   false}),
    apptest::CaseNumber());

TEST(WalletCheck, NamesTheFrameAndBothValuesWhenTheRuleBreaks) {
    engine::Log log;
    engine::Preferences prefs({}, log.errorReport());
    app::WalletCheck check;
    prefs.setInt("FirstTimeComing_1", 1);
    prefs.setInt("TotalCoinsEarned", 1000);
    // The first frame has nothing before it to compare with, so it passes and sets the 1000 that
    // the next one is measured against.
    ASSERT_FALSE(check.afterFrame(41, 1, prefs, kPrices));
    prefs.setInt("TotalCoinsEarned", 1700);
    EXPECT_THAT(check.afterFrame(42, 1, prefs, kPrices).value_or(""),
                HasSubstr("frame 42: TotalCoinsEarned went from 1000 to 1700"));
}

}  // namespace
