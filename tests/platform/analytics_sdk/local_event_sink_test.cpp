/*
 * Checks that analytics events end up both in memory and as JSON lines in a file of the data
 * directory, and that the dependency check reports back only in an engine frame. Each test puts a
 * sink on an engine with a manual clock and a scratch folder; events count only once collection is
 * switched on. A reader looks at one of the two stores, memory unless told otherwise, and a mark
 * is a position in that store from which later events can be asked for. A check result needs
 * waitForCheck and then a frame, in that order, before it can be seen.
 */
#include "platform/analytics_sdk/local_event_sink.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics_sdk/analytics_event_reader.h"
#include "platform/analytics_sdk/analytics_service.h"
#include "platform/analytics_sdk/data_dir_engine.h"

namespace analytics {
namespace {

using platformtest::fs::path;
using Source = AnalyticsEventReader::Source;

class LocalEventSinkTest : public platformtest::DataDirEngine {
  protected:
    // Right only while the engine runs on the fixture's usual data directory; after a restart
    // elsewhere the sink does not write here.
    path eventFile() const { return scratch / "data" / LocalEventSink::kEventFile; }

    // Leaves the times out, so tests can compare which events came and in what order.
    std::vector<std::string> names(const std::vector<AnalyticsEvent>& events) const {
        std::vector<std::string> found;
        for (const auto& e : events)
            found.push_back(e.name);
        return found;
    }
};

TEST_F(LocalEventSinkTest, DependencyCheckResultArrivesOnTheMainThreadAfterAFrame) {
    struct Case {
        const char* what;
        path dataDir;
        DependencyStatus expected;
        // Error lines expected in this row alone, as restart clears the captured log.
        std::size_t errors;
    };
    // Both notAFolder() calls rewrite the same empty file, so the last two rows share one
    // obstacle: the directory is that file, or would have to lie below it.
    const std::vector<Case> cases = {
        {"data dir not made yet", scratch / "new" / "data", DependencyStatus::Available, 0},
        {"no data dir: memory only", path(), DependencyStatus::Available, 0},
        {"data dir is a file", notAFolder(), DependencyStatus::UnavailablePermission, 1},
        {"data dir below a file", notAFolder() / "data", DependencyStatus::UnavailablePermission, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the engine. The previous row's sink is already gone, since it lives inside the
        // loop body, so it never outlasts the engine it was given.
        restart(c.dataDir);
        LocalEventSink sink(*engine);
        std::vector<std::pair<DependencyStatus, std::thread::id>> results;
        sink.checkAndFixDependencies(
            [&](DependencyStatus s) { results.emplace_back(s, std::this_thread::get_id()); });
        // The check is finished after this but no frame has run, so a result seen now would have
        // come outside the main loop.
        sink.waitForCheck();
        EXPECT_TRUE(results.empty()) << "delivered outside a frame";

        frame();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.expected) << statusName(results[0].first);
        EXPECT_EQ(results[0].second, std::this_thread::get_id());
        EXPECT_EQ(errorLines(), c.errors);
        if (c.errors) {
            EXPECT_TRUE(logLines.contains(c.dataDir.string()));
        }
        // The memory-only row is Available too but has no file to look at, hence the first
        // condition.
        if (sink.file() && c.expected == DependencyStatus::Available) {
            EXPECT_TRUE(platformtest::fs::exists(sink.file()->path()));
            EXPECT_EQ(platformtest::readFile(sink.file()->path()), "") << "the check writes no event";
        }
        frames(3);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(LocalEventSinkTest, ResultForASinkThatIsGoneIsDropped) {
    bool called = false;
    {
        LocalEventSink sink(*engine);
        sink.checkAndFixDependencies([&](DependencyStatus) { called = true; });
        // With the check finished before the sink goes, only the delivery in a frame is left, and
        // the sink's end must stop that.
        sink.waitForCheck();
    }
    frame();
    EXPECT_FALSE(called);
}

TEST_F(LocalEventSinkTest, EachEventIsOneValidJsonLineWithUtcTimeAndName) {
    // Names that would break a careless writer: quotes, line breaks, a backslash, control
    // characters, non-ASCII text and an empty name. The one with a NUL passes its length, 8,
    // because a plain literal would end at the NUL.
    const std::vector<std::string> sent = {"CareerLevel1start",         "say \"hi\"\nthen {go}",
                                           "back\\slash\ttab\r",        "ünïcødé 🚌",
                                           std::string("nul\0byte", 8), ""};
    LocalEventSink sink(*engine);
    sink.setCollectionEnabled(true);
    for (const auto& name : sent) {
        sink.logEvent(name);
        // Moves time without running a frame, so the events have to reach the file without one.
        clock.advance(1.25);
    }

    const std::string bytes = platformtest::readFile(eventFile());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    const auto lines = platformtest::readLines(eventFile());
    // A raw line feed from the second name would split its record in two and give more lines than
    // events.
    ASSERT_EQ(lines.size(), sent.size());
    // Event i is sent after i steps of 1.25 s, so the last, i = 5, falls 6.25 s after the clock's
    // start.
    const char* times[] = {"2027-01-01T00:00:00.000Z", "2027-01-01T00:00:01.250Z",
                           "2027-01-01T00:00:02.500Z", "2027-01-01T00:00:03.750Z",
                           "2027-01-01T00:00:05.000Z", "2027-01-01T00:00:06.250Z"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto json = nlohmann::json::parse(lines[i]);
        ASSERT_TRUE(json.is_object());
        EXPECT_EQ(json.size(), 2u);
        EXPECT_EQ(json.at("time"), times[i]);
        EXPECT_EQ(json.at("name"), sent[i]);
        EXPECT_EQ(sink.sent()[i], (AnalyticsEvent{times[i], sent[i]}));
    }
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(LocalEventSinkTest, NameThatIsNotUtf8StillMakesAValidLine) {
    LocalEventSink sink(*engine);
    sink.setCollectionEnabled(true);
    // The space after \xfe also ends the escape: a "b" right behind it would be read as one more
    // hex digit.
    sink.logEvent("bad \xff\xfe byte");
    const auto lines = platformtest::readLines(eventFile());
    ASSERT_EQ(lines.size(), 1u);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, here once for each bad
    // byte.
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("name"), "bad \xEF\xBF\xBD\xEF\xBF\xBD byte");
    EXPECT_EQ(sink.sent().at(0).name, "bad \xff\xfe byte") << "memory keeps what was sent";
}

TEST_F(LocalEventSinkTest, NothingIsRecordedWhileCollectionIsOff) {
    LocalEventSink sink(*engine);
    EXPECT_FALSE(sink.collectionEnabled());
    sink.logEvent("BeforeEnabled");
    sink.setCollectionEnabled(true);
    sink.logEvent("WhileOn");
    sink.setCollectionEnabled(false);
    sink.logEvent("AfterDisabled");

    EXPECT_EQ(names(sink.sent()), std::vector<std::string>{"WhileOn"});
    // The file is checked as well as memory, since the switch has to hold back both.
    EXPECT_EQ(names(AnalyticsEventReader(sink, Source::File).all()), std::vector<std::string>{"WhileOn"});
}

TEST_F(LocalEventSinkTest, EventThatCannotReachTheFileIsKeptForTheRunWithOneError) {
    restart(notAFolder());
    LocalEventSink sink(*engine);
    sink.setCollectionEnabled(true);
    sink.logEvent("Lost?");
    EXPECT_EQ(names(sink.sent()), std::vector<std::string>{"Lost?"});
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(logLines.contains(LocalEventSink::kEventFile));
}

TEST_F(LocalEventSinkTest, ReaderReportsWhatWasSentSinceAMark) {
    LocalEventSink sink(*engine);
    sink.setCollectionEnabled(true);
    const AnalyticsEventReader reader(sink);
    const auto start = reader.mark();
    sink.logEvent("A");
    sink.logEvent("B");
    EXPECT_EQ(names(reader.since(start)), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(reader.sentSince(start, "B"));

    const auto later = reader.mark();
    EXPECT_TRUE(reader.since(later).empty());
    EXPECT_FALSE(reader.sentSince(later, "A"));
    // The same name again: only the sending after the mark makes the next check true.
    sink.logEvent("A");
    EXPECT_TRUE(reader.sentSince(later, "A"));
    EXPECT_FALSE(reader.sentSince(later, "B"));
    // A mark beyond the end gives an empty list rather than an error.
    EXPECT_TRUE(reader.since(reader.mark() + 5).empty());
}

TEST_F(LocalEventSinkTest, FileReaderSeesEarlierRunsAndReportsLinesThatAreNotEvents) {
    {
        LocalEventSink first(*engine);
        first.setCollectionEnabled(true);
        first.logEvent("FromTheFirstRun");
    }
    platformtest::writeFile(eventFile(), "not json\n{\"time\":1,\"name\":\"x\"}\n[1]\n", true);
    restart(scratch / "data");
    LocalEventSink sink(*engine);
    sink.setCollectionEnabled(true);
    const AnalyticsEventReader file(sink, Source::File);
    const AnalyticsEventReader memory(sink);

    const auto start = file.mark();
    // Marks count events, not lines: the file has four lines here but one event.
    EXPECT_EQ(start, 1u);
    sink.logEvent("FromThisRun");
    EXPECT_EQ(names(file.since(start)), std::vector<std::string>{"FromThisRun"});
    EXPECT_EQ(names(file.all()), (std::vector<std::string>{"FromTheFirstRun", "FromThisRun"}));
    EXPECT_EQ(names(memory.all()), std::vector<std::string>{"FromThisRun"});
    const auto problems = file.problems();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("line 2: ", 0), 0u) << problems[0];
    EXPECT_EQ(problems[2].rfind("line 4: ", 0), 0u) << problems[2];
}

TEST_F(LocalEventSinkTest, StartUpPathThroughTheEngineService) {
    auto& service = engine->system<AnalyticsService>();
    // Were these two instances, collection could be switched on in one sink while the test reads
    // another.
    EXPECT_EQ(&engine->system<AnalyticsService>(), &service);
    std::optional<DependencyStatus> status;
    service.sdk().checkAndFixDependencies([&](DependencyStatus s) {
        status = s;
        // Collection is switched on from inside the callback, so an event logged before that frame
        // would be dropped.
        if (s == DependencyStatus::Available) service.sdk().setCollectionEnabled(true);
    });
    service.localSink().waitForCheck();
    frame();
    ASSERT_EQ(status, DependencyStatus::Available);
    service.sdk().logEvent("FirstEvent");
    EXPECT_TRUE(AnalyticsEventReader(service.localSink(), Source::File).sentSince(0, "FirstEvent"));
}

}  // namespace
}  // namespace analytics
