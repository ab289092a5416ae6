/*
 * Drives the simulated ad network on a clock the tests move by hand, and checks when each load
 * answers, what it answers and on which thread. The fixture tests script fills and latencies on
 * the network, ask for ads through the service, and let runFor pass frames until the answers are
 * due. One test wires engine, delivery and network itself, to look at the moment between a result
 * being handed over and being run. The last test takes its script from a file, which has to be
 * written before the service is first used.
 */
#include "platform/ads_sdk/simulated_ad_network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/ad_network_fixture.h"
#include "platform/ads_sdk/main_thread_ad_delivery.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

struct FillCase {
    const char* label;
    // May be empty: the test body looks before calling it, so a row that needs no script passes
    // nullptr.
    std::function<void(SimulatedAdNetwork&)> setUp;
    AdKind kind;
    const char* unitId;
    const char* failure;  // nullptr: fills.
};

class FillTest : public AdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, EachUnitFillsOrFailsWithItsMessage) {
    const FillCase& c = GetParam();
    if (c.setUp) c.setUp(network());
    std::vector<LoadResult> results;
    loadKind(service(), c.kind, c.unitId, recordInto(results));
    // Well past the default latency of 0.3 s, so a load still unanswered here is not just slow.
    runFor(1.0);

    ASSERT_EQ(results.size(), 1u);
    if (c.failure) {
        EXPECT_EQ(results[0].ad, nullptr);
        // ASSERT, not EXPECT: the next line reads through failure, which must hold a value by
        // then.
        ASSERT_TRUE(results[0].failure);
        EXPECT_EQ(results[0].failure->message, c.failure);
    } else {
        EXPECT_FALSE(results[0].failure);
        ASSERT_NE(results[0].ad, nullptr);
        EXPECT_EQ(results[0].ad->kind(), c.kind);
        EXPECT_EQ(results[0].ad->unitId(), c.unitId);
    }
    EXPECT_EQ(offMainThread, 0);
}

// The lambda at the end makes each label part of a test name, so labels must be unique and use
// only characters GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(
    Units, FillTest,
    ::testing::Values(
        FillCase{"EveryKindFillsByDefault", nullptr, AdKind::AppOpen, "open-1", nullptr},
        FillCase{"KindOffWithMessage", [](auto& n) { n.setFill("rewarded", false, "No inventory"); },
                 AdKind::Rewarded, "rew-1", "No inventory"},
        FillCase{"KindOffWithoutMessage", [](auto& n) { n.setFill("rewarded-interstitial", false); },
                 AdKind::RewardedInterstitial, "ri-1", "No fill."},
        FillCase{"KindOffLeavesOtherKinds", [](auto& n) { n.setFill("interstitial", false); },
                 AdKind::RewardedInterstitial, "ri-1", nullptr},
        FillCase{"UnitOff", [](auto& n) { n.setFill("broken-unit", false, "Unit paused"); },
                 AdKind::Interstitial, "broken-unit", "Unit paused"},
        FillCase{"UnitOffLeavesOtherUnits", [](auto& n) { n.setFill("broken-unit", false, "Unit paused"); },
                 AdKind::Interstitial, "other-unit", nullptr},
        FillCase{"UnitOnWinsOverItsKindOff",
                 [](auto& n) {
                     // The unit's own setting decides before its kind's, so this load fills while
                     // other app-open units would fail.
                     n.setFill("app-open", false, "Kind off");
                     n.setFill("favoured-unit", true);
                 },
                 AdKind::AppOpen, "favoured-unit", nullptr},
        FillCase{"UnitMessageKeptAcrossToggles",
                 [](auto& n) {
                     // The third call gives no message, yet the load must fail with "Timeout": the
                     // text from the first call outlives being switched on and off again.
                     n.setFill("flaky", false, "Timeout");
                     n.setFill("flaky", true);
                     n.setFill("flaky", false);
                 },
                 AdKind::Rewarded, "flaky", "Timeout"},
        FillCase{"EmptyUnitId", nullptr, AdKind::Interstitial, "", "No ad unit id given."}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(AdNetworkTest, LoadsCompleteOnlyOnceTheirLatencyHasPassedOnTheEngineClock) {
    network().setLatency("interstitial", 0.5);
    network().setLatency("slow-unit", 1.5);
    std::vector<LoadResult> fast, kind, slow;
    service().loadRewarded("fast-unit", {}, recordInto(fast));  // the default, 0.3 s
    service().loadInterstitial("any", {}, recordInto(kind));
    service().loadRewarded("slow-unit", {}, recordInto(slow));

    // Answers so far (fast, kind, slow) after each further stretch of frames.
    const struct {
        // Time since the previous row, not since the start. The sums are 0.28, 0.33, 0.48, 0.53,
        // 1.48 and 1.53 s, so the rows close in on 0.3, 0.5 and 1.5 s from both sides.
        double seconds;
        std::vector<std::size_t> answered;
    } timeline[] = {{0.28, {0, 0, 0}}, {0.05, {1, 0, 0}}, {0.15, {1, 0, 0}},
                    {0.05, {1, 1, 0}}, {0.95, {1, 1, 0}}, {0.05, {1, 1, 1}}};
    for (const auto& [seconds, answered] : timeline) {
        runFor(seconds);
        EXPECT_EQ((std::vector{fast.size(), kind.size(), slow.size()}), answered) << "at " << clock.seconds();
    }
}

TEST_F(AdNetworkTest, LatencyCountsFromTheRequestAlsoWhenTheNetworkIsMadeLate) {
    // Puts the clock far ahead before this test first uses the service. If the due time were
    // counted from zero, 0.3 s would be long past and the load would answer too early.
    runFor(100);
    std::vector<LoadResult> results;
    service().loadInterstitial("late", {}, recordInto(results));
    runFor(0.25);
    EXPECT_THAT(results, IsEmpty());
    runFor(0.1);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdNetworkTest, InitializationReportsEveryAdapterAfterItsLatencyOncePerCall) {
    std::vector<StartupReport> reports;
    const auto record = [&](const StartupReport& report) {
        noteMainThread();
        reports.push_back(report);
    };
    service().initialize(record);
    // Asked again while the first call is still waiting: each call gets its own report, hence two
    // equal ones below.
    service().initialize(record);
    runFor(0.25);
    EXPECT_THAT(reports, IsEmpty());
    runFor(0.1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], reports[1]);
    // An empty report would let the loop below pass without checking anything.
    EXPECT_FALSE(reports[0].empty());
    for (const auto& [name, adapter] : reports[0]) {
        EXPECT_TRUE(adapter.ready) << name;
        EXPECT_FALSE(adapter.description.empty()) << name;
    }
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(AdNetworkTest, TestDevicesAndConsentAreKeptAndNotLogged) {
    EXPECT_THAT(network().requestSettings().testDeviceIds, IsEmpty());
    EXPECT_EQ(network().partnerConsent(), std::nullopt);

    service().setRequestSettings({{"device-4f1c", "device-77aa"}});
    service().setPartnerConsent(true);
    service().initialize([](const StartupReport&) {});
    runFor(1.0);

    EXPECT_THAT(network().requestSettings().testDeviceIds, ElementsAre("device-4f1c", "device-77aa"));
    EXPECT_THAT(network().partnerConsent(), Optional(true));
    // Both ids begin with this prefix, so one search covers them both.
    EXPECT_FALSE(logLines.contains("device-"));
}

TEST_F(AdNetworkTest, ScriptSettingsRejectBadValuesAndKeepTheOldOnes) {
    EXPECT_THROW(network().setLatency("interstitial", -1), std::invalid_argument);
    // NaN compares false with every number, so a test for "less than zero" alone would let it in.
    EXPECT_THROW(network().setLatency("interstitial", std::nan("")), std::invalid_argument);
    EXPECT_THROW(network().setFill("", false), std::invalid_argument);
    std::vector<LoadResult> results;
    service().loadInterstitial("unit", {}, recordInto(results));
    // Just past the default of 0.3 s, so the load is due in this stretch as if the rejected calls
    // had not been made.
    runFor(0.35);
    EXPECT_EQ(results.size(), 1u) << "the default latency still holds";
}

// Hands each callback on to the engine's delivery, noting the thread it was handed over on.
class ThreadNotingDelivery : public AdDelivery {
  public:
    explicit ThreadNotingDelivery(AdDelivery& next) : next_(next) {}

    void deliver(std::function<void()> callback) override {
        // Noted before handing on, so the thread is on record by the time the callback can run.
        note();
        next_.deliver(std::move(callback));
    }
    void coverApp(bool covered) override {
        note();
        next_.coverApp(covered);
    }
    std::vector<std::thread::id> threads() const {
        // The copy is made under the lock, so the caller can read it while further callbacks come
        // in.
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    void note() {
        // Callbacks are handed over on the network's thread while the test reads the list on its
        // own, so both sides take the lock.
        std::lock_guard lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
    }

    // Borrowed: the wrapped delivery has to outlive this one.
    AdDelivery& next_;
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

TEST(SimulatedAdNetworkThreads, ResultsLeaveTheNetworkThreadAndRunOnTheMainThreadOnlyInAFrame) {
    // The order of these locals matters: they are destroyed in reverse, so the network goes first,
    // while the deliveries and the engine it leads to still exist.
    engine::ManualClock clock;
    engine::Engine engine(clock);
    MainThreadAdDelivery toMain(engine);
    ThreadNotingDelivery noting(toMain);
    SimulatedAdNetwork network(noting);

    std::vector<std::thread::id> ranOn;
    network.loadInterstitial("unit", {}, [&](auto, auto) { ranOn.push_back(std::this_thread::get_id()); });
    // Brings the network's own time exactly to the moment the load is due. The answer is made on
    // another thread, so settle has to come before the checks or they would race with it.
    network.advanceTo(AdNetworkConfig::kDefaultLatency);
    network.settle();

    ASSERT_EQ(noting.threads().size(), 1u);
    EXPECT_NE(noting.threads()[0], std::this_thread::get_id());
    EXPECT_THAT(ranOn, IsEmpty()) << "handed over, not yet run";
    EXPECT_EQ(engine.mainThread().pending(), 1u);
    engine.step();
    EXPECT_THAT(ranOn, ElementsAre(std::this_thread::get_id()));
}

TEST_F(AdNetworkTest, ThousandLoadsWithRandomLatenciesEachAnswerOnceOnTheMainThread) {
    constexpr int kLoads = 1000;
    constexpr double kLongest = 2.0;
    // A fixed seed, so a failing run can be repeated with the same latencies and fills.
    std::mt19937 random(20270101);
    std::uniform_real_distribution<double> latency(0, kLongest);
    std::bernoulli_distribution fills(0.7);
    // Counts rather than flags, so a load answered twice shows as 2.
    std::vector<int> answers(kLoads, 0);
    std::vector<bool> expectFill(kLoads);
    std::vector<bool> gotFill(kLoads);

    // Spread over frames, so requests come in while the network's thread is answering earlier ones.
    for (int i = 0; i < kLoads; ++i) {
        const std::string unit = "unit-" + std::to_string(i);
        network().setLatency(unit, latency(random));
        expectFill[i] = fills(random);
        network().setFill(unit, expectFill[i], "failed " + unit);
        loadKind(service(), kFullScreenKinds[i % 4], unit,
                 [this, i, &answers, &gotFill](auto ad, auto failure) {
                     noteMainThread();
                     ++answers[i];
                     // vector<bool> packs neighbours into shared words, so writes from two threads
                     // could clash even at different indexes. This relies on the callbacks all
                     // running on the main thread, which the last check confirms.
                     gotFill[i] = ad && !failure;
                 });
        // One frame after every tenth request, 100 in all, so short latencies run out while later
        // loads are still being asked for.
        if (i % 10 == 9) frame();
    }
    runFor(kLongest + 0.1);
    // The loads are all overdue by now; the extra second gives a repeated answer the chance to
    // show.
    runFor(1.0);

    for (int i = 0; i < kLoads; ++i) {
        ASSERT_EQ(answers[i], 1) << "load " << i;
        ASSERT_EQ(gotFill[i], expectFill[i]) << "load " << i;
    }
    EXPECT_EQ(offMainThread, 0);
}

// The scratch folder comes first, so the engine can live in it.
class SettingsFileTest : protected ScratchDir, public AdNetworkTest {
  protected:
    SettingsFileTest() : AdNetworkTest(engine::EngineOptions{path()}) {}
};

TEST_F(SettingsFileTest, TheNetworkAnswersAsTheFileInTheDataDirectorySays) {
    const fs::path file = path() / AdNetworkConfig::kFileName;
    {
        // The stream lives in its own block so that the file is flushed and closed before the
        // service is used.
        std::ofstream out(file, std::ios::trunc);
        out << R"({"kinds": {"interstitial": {"fill": false, "failure": "Off from the file"}},
                   "units": {"slow": {"latency": 2}}})";
    }
    std::vector<LoadResult> inter, slow;
    service().loadInterstitial("any", {}, recordInto(inter));
    service().loadRewarded("slow", {}, recordInto(slow));
    // The file gives the interstitial kind no latency, so it has failed by now, while the 2 s unit
    // still waits. The next 0.2 s takes it to 2.1 s.
    runFor(1.9);
    ASSERT_EQ(inter.size(), 1u);
    EXPECT_EQ(inter[0].failure->message, "Off from the file");
    EXPECT_THAT(slow, IsEmpty());
    runFor(0.2);
    EXPECT_EQ(slow.size(), 1u);
}

}  // namespace
}  // namespace adstest
