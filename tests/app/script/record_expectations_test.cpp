/*
 * Checks the script expectations that read records of what the run did: clips played and links
 * opened. A successful expect-sound or expect-link moves a mark forward, and later checks of that
 * kind see only what came after it. The negative checks read from the same mark, so their result
 * depends on where they stand in the script.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/case_names.h"
#include "app/script_ending.h"
#include "app/script_run_fixture.h"
#include "platform/engine/core/link_opener.h"

namespace apptest {
namespace {

class Records : public ScriptRun {
  protected:
    // Goes through the engine's own opener, so its rules on which links to accept apply here too.
    void open(const char* url) { host.engine().system<engine::LinkOpener>().open(url); }
};

TEST_F(Records, NoSoundLooksSinceTheLastExpectSound) {
    // Pressing Play plays click. The last check passes although click was played, because
    // expect-sound has just used it up.
    pass(
        "expect-no-sound click\npress Play\nexpect-no-sound horn\nexpect-sound click\nexpect-no-sound click");
    auto outcome = run("press Play\nexpect-no-sound click");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_THAT(outcome.err,
                ::testing::HasSubstr("expected clip click not played, found played since the last "
                                     "expect-sound"));
}

TEST_F(Records, LinkChecksSeeExactlyWhatTheOpenerWasAskedForSinceTheLastExpectLink) {
    pass("expect-no-link");
    open("https://example.org/privacy?lang=en");
    pass("expect-link 'https://example.org/privacy?lang=en'\nexpect-no-link");
    open("https://example.org/a");
    open("https://example.org/b");
    // Matching b moves the mark past a as well, although a was opened first and never checked.
    // That is why the next line fails.
    pass("expect-link https://example.org/b");
    EXPECT_EQ(run("expect-link https://example.org/a").status, app::kExitFailed)
        << "a link counts for one expect-link only";
    open("javascript:alert(1)");
    pass("expect-no-link");  // Refused: never handed to the opener.
}

TEST_F(Records, ALinkMustMatchWhole) {
    open("https://example.org/privacy?lang=en");
    // The address without its query is only the beginning of the opened link, and a beginning is
    // not a match.
    auto outcome = run("expect-link https://example.org/privacy");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_THAT(outcome.err,
                ::testing::HasSubstr("expected the link https://example.org/privacy opened, found "
                                     "only https://example.org/privacy?lang=en"));
}

class RecordEnding : public EndingTable<Records> {};

TEST_P(RecordEnding, SaysWhatWasExpectedAndFound) {
    // Opened before the row's script runs, so the rows have one link to find. The second row uses
    // it up with its first check and fails on the repeat.
    open("https://example.org/more");
    expectEnding();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RecordEnding,
    ::testing::Values(Ending{"expect-no-link", kFailed,
                             "expected no link opened, found https://example.org/more"},
                      Ending{"expect-link https://example.org/more\nexpect-link https://example.org/more",
                             kFailed, "found no link opened since the last expect-link"},
                      Ending{"expect-no-link now", kUnreadable, "usage: expect-no-link"},
                      Ending{"expect-no-sound", kUnreadable, "usage: expect-no-sound CLIP"}),
    CaseNumber());

}  // namespace
}  // namespace apptest
