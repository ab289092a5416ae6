/*
 * Runs short scripts in-process against the sample scenes and checks how they end, what they
 * change in the engine and what they print. Two tables pair a script with its exit status and part
 * of its error text; the other tests use pass() for scripts that must succeed and run() where the
 * status itself is checked. Successive calls within one test share the host, the Probe and the log
 * and sound records, so a later script starts where the earlier one stopped. Two derived fixtures
 * rerun the same machinery with a time limit and with verbose output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/case_names.h"
#include "app/script_ending.h"
#include "app/script_run_fixture.h"
#include "platform/engine/ui/slider.h"

namespace apptest {
namespace {

using ::testing::HasSubstr;

// --- How a run ends --------------------------------------------------------------------------------

class ScriptEnding : public EndingTable<ScriptRun> {};

// GoogleTest builds a fresh fixture for each row, so a row that needs a stored coin count or a
// played clip has to bring it about in its own script.
TEST_P(ScriptEnding, SaysWhatWasExpectedAndFound) {
    expectEnding();
}

// These scripts can be read but meet a check or target that does not hold. Reported line numbers
// count comments and blank lines: in the first row the comment is 1 and the blank is 2, so
// expect-scene 1 is reported at 4. Preferences are compared by type as well as value, so a stored
// int 3 does not match float 3. Floats get a small tolerance: 0.2502 is too far from a stored
// 0.25, while 0.25004 passes in CallFitsTheArgumentToTheOperation.
INSTANTIATE_TEST_SUITE_P(
    Failures, ScriptEnding,
    ::testing::Values(
        Ending{"# a comment\n\nexpect-scene 0\nexpect-scene 1\nexpect-scene 0", kFailed,
               "test.script:4: expect-scene 1: expected scene 1, found scene 0"},
        Ending{"press Canvas/Locked", kFailed,
               "expected a pressable button, found not pressable: not interactable"},
        Ending{"press Canvas/Dialogues/Pause", kFailed, "not pressable: the object is inactive"},
        Ending{"press Pause", kFailed, "not pressable: the object is inactive"},
        Ending{"press Label", kFailed,
               "expected one object at 'Label', found 2: Canvas/Play/Label, Canvas/Locked/Label"},
        Ending{"press Canvas/Nowhere", kFailed, "expected one object at 'Canvas/Nowhere', found none"},
        Ending{"press Title", kFailed, "expected a Button at 'Title', found an object without one"},
        Ending{"slide Canvas/Locked 1", kFailed, "a Slider at 'Canvas/Locked'"},
        Ending{"expect-text Title 'Bus Garage'", kFailed, R"(expected "Bus Garage", found "Bus Depot")"},
        Ending{"expect-active Canvas/Dialogues true", kFailed, "expected active, found inactive"},
        Ending{"expect-active Pause true", kFailed, "expected active, found inactive"},
        Ending{"expect-active Canvas/Play false", kFailed, "expected inactive, found active"},
        Ending{"expect-pref coins int 3", kFailed, "expected int 3, found no value"},
        Ending{"call Probe SetCoins 3\nexpect-pref coins int 4", kFailed, "expected int 4, found int 3"},
        Ending{"call Probe SetCoins 3\nexpect-pref coins float 3", kFailed, "expected float 3, found int 3"},
        Ending{"call Probe SetVolume 0.25\nexpect-pref volume float 0.2502", kFailed,
               "expected float 0.2502"},
        Ending{"call Probe SetName Ada\nexpect-pref name text ada", kFailed,
               "expected text ada, found text Ada"},
        Ending{"call Probe SetCoins 3\nexpect-no-pref coins", kFailed, "expected no value, found int 3"},
        Ending{"expect-field Probe count 1", kFailed, R"(expected "1", found "0")"},
        Ending{"expect-field Probe offset '1 2.6 -3'", kFailed, R"(found "1 2.5 -3")"},
        Ending{"expect-field Canvas/Volume:Slider value 4", kFailed, R"(expected "4", found "5")"},
        Ending{"expect-field Title:Slider value 4", kFailed,
               "expected a Slider on 'Canvas/Title', found none"},
        Ending{"expect-log hello", kFailed, R"(expected a log line containing "hello", found none)"},
        Ending{"call Probe Say hi\nexpect-no-log hi", kFailed,
               "expected no log line containing \"hi\", found one since the last expect-log"},
        Ending{"expect-sound click", kFailed, "expected clip click played, found no clip played"},
        Ending{"call AudioSource Play\nexpect-sound horn", kFailed, "found only click"}),
    CaseNumber());

// These stop because a line makes no sense, not because the game is in the wrong state. The row
// with \x1b pins down that control bytes are echoed as visible escapes, since a raw ESC [2J would
// clear the terminal showing the error; the carriage return in it also separates words, so the
// unknown command ends before the 3. Numbers must be in range as well as well formed: 1e9 seconds
// is more than a day's 86400, and nan is refused although number parsers commonly accept it.
INSTANTIATE_TEST_SUITE_P(
    Unreadable, ScriptEnding,
    ::testing::Values(
        Ending{"frames 2\nfram 3", kUnreadable, "test.script:2: fram 3: unknown command 'fram'"},
        Ending{"frames", kUnreadable, "usage: frames N"},
        Ending{"fr\x1b[2Jam\r3", kUnreadable,
               "test.script:1: fr\\x1b[2Jam\\x0d3: unknown command 'fr\\x1b[2Jam'"},
        Ending{"call Probe", kUnreadable, "usage: call TARGET OPERATION [ARG]"},
        Ending{"expect-text Title 'open", kUnreadable, "unterminated single quote"},
        Ending{"frames x", kUnreadable, "'x' is not a number of frames, 0 or more"},
        Ending{"frames -1", kUnreadable, "'-1' is not a number of frames"},
        Ending{"wait soon", kUnreadable, "'soon' is not a number of seconds"},
        Ending{"wait 1e9", kUnreadable, "'1e9' is not a number of seconds from 0 to a day"},
        Ending{"utc-advance 1e308", kUnreadable,
               "'1e308' is not a number of seconds from 0 to a hundred years"},
        Ending{"utc-advance nan", kUnreadable, "'nan' is not a number of seconds"},
        Ending{"rig-random 0.5 half", kUnreadable, "'half' is not a number"},
        Ending{"expect-pref coins long 3", kUnreadable, "'long' is not int, float or text"},
        Ending{"expect-pref coins int three", kUnreadable, "'three' is not a value of type int"},
        Ending{"expect-active Title yes", kUnreadable, "'yes' is not true or false"},
        Ending{"call Nobody Bump", kUnreadable, "no registered type named 'Nobody'"},
        Ending{"call Probe:Nobody Bump", kUnreadable, "no registered type named 'Nobody'"},
        Ending{"call Probe Jump", kUnreadable, "Probe has no operation 'Jump' (it has: Bump, Roll"},
        Ending{"call Probe SetCoins many", kUnreadable, "Probe.SetCoins takes a whole number, not 'many'"},
        Ending{"call Probe SetCoins 2.5", kUnreadable, "Probe.SetCoins takes a whole number, not '2.5'"},
        Ending{"call Probe Silence 1", kUnreadable, "Probe.Silence takes true or false, not '1'"},
        Ending{"call Probe SetCoins", kUnreadable, "Probe.SetCoins takes a whole number; none given"},
        Ending{"call Probe Bump 3", kUnreadable, "Probe.Bump takes no argument, not '3'"},
        Ending{"expect-field Probe weight 3", kUnreadable, "Probe has no field 'weight'"}),
    CaseNumber());

TEST_F(ScriptRun, NothingRunsWhenALaterLineCannotBeRead) {
    auto outcome = run("call Probe Bump\nframes 1\nexpect-scene 'open");
    EXPECT_EQ(outcome.status, app::kExitUnreadable);
    EXPECT_EQ(probe().count, 0);
    EXPECT_EQ(probe().frames, 0);
}

// One path does not exist; the other exists but is a directory, so a check for existence alone
// would not be enough.
TEST_F(ScriptRun, AScriptThatCannotBeReadSaysWhy) {
    for (const char* path : {"/no/such.script", "/"}) {
        auto loaded = runner.read(path);
        EXPECT_THAT(loaded.error, HasSubstr(std::string("cannot read the script ") + path)) << path;
    }
}

// A count of 1 shows that the first Bump ran and the one after the failed check did not; 2 would
// mean the run carried on.
TEST_F(ScriptRun, StopsAtTheFirstFailure) {
    auto outcome = run("call Probe Bump\nexpect-scene 3\ncall Probe Bump");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_EQ(probe().count, 1);
}

// --- Time ------------------------------------------------------------------------------------------

TEST_F(ScriptRun, FramesAndWaitRunWholeFramesOfHostTime) {
    // A frame is 1/60 s and wait rounds up to whole frames. After the first 3 frames, 0.5 s adds
    // 30 to make 33, 0.001 s still costs one full frame to make 34, and 0 adds none. Host time
    // therefore ends at 34/60 s.
    pass("frames 0\nexpect-field Probe frames 0\nframes 3\nexpect-field Probe frames 3");
    pass("wait 0.5\nexpect-field Probe frames 33");
    pass("wait 0.001\nexpect-field Probe frames 34");
    pass("wait 0\nexpect-field Probe frames 34");
    EXPECT_NEAR(host.hostSeconds(), 34 / 60.0, 1e-9);
}

// The jump adds 3600 s to the UTC clock while Probe still counts one frame; the extra 1/60 s in
// the expected time is that frame. The next frame would see a gap of about an hour, so its
// unscaled delta is cut to kMaxDeltaTime.
TEST_F(ScriptRun, UtcAdvanceMovesTheClocksWithoutFrames) {
    double utc = host.engine().time().utcNow();
    pass("frames 1\nutc-advance 3600\nexpect-field Probe frames 1");
    EXPECT_NEAR(host.engine().time().utcNow(), utc + 3600 + 1 / 60.0, 1e-6);
    pass("frames 1");
    EXPECT_FLOAT_EQ(host.engine().time().unscaledDeltaTime(), engine::Time::kMaxDeltaTime)
        << "the frame after time away sees the clamped gap";
}

// Roll stores what it draws in count. Reading 42 and then 7 shows that the rigged values are used
// up first in, first out.
TEST_F(ScriptRun, RiggedDrawsComeInOrder) {
    pass(
        "rig-random 42 7\ncall Probe Roll\nexpect-field Probe count 42\ncall Probe Roll\nexpect-field Probe "
        "count 7");
}

// No frames line stands between the commands and the checks, so the pause callback has to reach
// Probe while the command itself runs.
TEST_F(ScriptRun, PauseAndResumeReachTheGame) {
    pass("pause\nexpect-field Probe paused true\nresume\nexpect-field Probe paused false");
}

// --- Input and calls -------------------------------------------------------------------------------

TEST_F(ScriptRun, PressClicksTheButtonAtOnce) {
    // The click is checked without running a frame. The first expect-sound uses up the first
    // click, so the second one passes only if pressing by the short name Play clicks again.
    pass("press Canvas/Play\nexpect-sound click\npress Play\nexpect-sound click");
}

// The listener is added directly to the component, so it hears what game code would hear. 7.4 is
// rounded to 7 and reported once; the second slide asks for the value already set and must add
// nothing to the list.
TEST_F(ScriptRun, SlideSetsTheValueAndTellsListeners) {
    engine::Slider* slider = nullptr;
    host.engine().world().forEachObject([&](engine::SceneObject& o) {
        if (o.name() == "Volume") slider = o.getComponent<engine::Slider>();
    });
    // Stops the test here if the scene has no Volume slider, before the pointer is used.
    ASSERT_NE(slider, nullptr);
    std::vector<float> heard;
    slider->addListener([&](float v) { heard.push_back(v); });
    pass("slide Canvas/Volume 7.4\nexpect-field Canvas/Volume:Slider value 7\nslide Volume 7");
    EXPECT_EQ(heard, std::vector<float>{7}) << "whole numbers, and no event when the value stays";
}

// The operation's parameter type decides how the word is read: 3 becomes a float for SetSpeed.
// Probe:Probe names an object and then a component type on it. Quotes keep the two spaces inside
// the name, and 0.25004 lies within the tolerance for a stored 0.25.
TEST_F(ScriptRun, CallFitsTheArgumentToTheOperation) {
    pass("call Probe SetSpeed 3\nexpect-field Probe speed 3");
    pass("call Probe:Probe SetSpeed -1.25\nexpect-field Probe speed -1.25");
    pass("call Probe SetName 'Ada  Lovelace'\nexpect-pref name text 'Ada  Lovelace'");
    pass("call Probe SetVolume 0.25\nexpect-pref volume float 0.25004");
    pass("call Probe Bump\ncall Probe Bump\nexpect-field Probe count 2");
}

// Two objects are called Label, one under Play and one under Locked, and with both showing the
// short name is refused as ambiguous. Hiding Locked leaves one candidate, whose text is Play.
TEST_F(ScriptRun, ANameSharedWithHiddenObjectsMeansTheOneShowing) {
    host.engine().world().find("Canvas/Locked")->setActive(false);
    pass("expect-text Label Play");
}

// A bare type name as a call target looks for an active instance, so the call fails once the
// object is off. Naming the object first, as in Probe:Probe, still reaches the inactive component.
TEST_F(ScriptRun, ATypeNameFindsOnlyAnActiveInstance) {
    probe().object().setActive(false);
    auto outcome = run("call Probe Bump");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_THAT(outcome.err, HasSubstr("expected an active Probe, found none"));
    pass("expect-field Probe:Probe count 0\nexpect-active Probe false");
}

// --- Scenes ----------------------------------------------------------------------------------------

TEST_F(ScriptRun, SceneLoadsLandAtTheEndOfTheFrame) {
    // The load is only requested by the call: scene 0 is still current until a frame has run.
    // Probe marked itself persistent in awake(), which is why its frame count of 1 can still be
    // read in scene 1.
    pass("call Probe LoadScene 1\nexpect-scene 0\nframes 1\nexpect-scene 1\nexpect-text Canvas/Title Garage");
    pass("expect-field Probe frames 1\npress Canvas/Back");
}

// --- Records since the last check ------------------------------------------------------------------

TEST_F(ScriptRun, LogChecksLookOnlySinceTheLastExpectLog) {
    // A successful expect-log moves the starting point for later checks past the line it matched,
    // whereas expect-no-log leaves it alone. The starting point lives in the shared context, so it
    // carries over between these separate scripts.
    pass("call Probe Say 'first line'\nexpect-no-log second\nexpect-log first\nexpect-no-log first");
    pass("call Probe Say second\nexpect-no-log first\nexpect-log second");
    auto outcome = run("expect-log second");
    EXPECT_EQ(outcome.status, app::kExitFailed) << "a line counts for one expect-log only";
}

// The second script fails because the first expect-sound already used up the one click that was
// played.
TEST_F(ScriptRun, SoundChecksLookOnlySinceTheLastExpectSound) {
    pass("call Sound:AudioSource Play\nexpect-sound click");
    EXPECT_EQ(run("expect-sound click").status, app::kExitFailed);
}

// --- Dumps -----------------------------------------------------------------------------------------

TEST_F(ScriptRun, DumpsShowStateForWritingScripts) {
    // The name holds a real tab, which the dump must write as \t because tabs separate its name,
    // type and value columns. In the tree, an object's own flag is shown apart from its parent's:
    // Pause is active itself but sits under the inactive Dialogues.
    pass(
        "call Probe SetCoins 12\ncall Probe SetName 'two\twords'\ncall Probe Say "
        "noted\ndump-prefs\ndump-tree\ndump-log");
    std::string dump = out.str();
    EXPECT_THAT(dump, HasSubstr("coins\tint\t12\nname\ttext\ttwo\\twords\n"));
    EXPECT_THAT(dump, HasSubstr("Canvas [active] Canvas\n  Title [active] Text\n"));
    EXPECT_THAT(dump, HasSubstr("  Dialogues [inactive]\n    Pause [active, parent inactive] Button\n"));
    EXPECT_THAT(dump, HasSubstr("Probe [active] Probe\n"));
    EXPECT_THAT(dump, HasSubstr("noted\n"));
}

// --- Host limits -----------------------------------------------------------------------------------

class LimitedScriptRun : public ScriptRun {
  protected:
    // At 60 frames a second, 0.25 s allows 15 frames.
    static app::HostSettings limited() {
        auto s = sampleSettings();
        s.maxSeconds = 0.25;
        return s;
    }
    LimitedScriptRun() : ScriptRun(limited()) {}
};

// Reaching the limit is not a failure: frames 100 ends after 15 frames, and the lines after it
// still run.
TEST_F(LimitedScriptRun, NoFrameRunsPastTheTimeLimit) {
    pass("frames 100\nexpect-field Probe frames 15\ncall Probe Bump\nexpect-field Probe count 1");
}

// Both frames and wait become no-ops after Quit, so the count stays at 2, yet the script goes on
// to its last check and passes.
TEST_F(ScriptRun, NoFrameRunsAfterTheGameQuits) {
    pass("frames 2\ncall Probe Quit\nframes 5\nwait 1\nexpect-field Probe frames 2");
}

// The game can switch its log output off; the script still reads every line, and --verbose keeps the
// output on.
class VerboseScriptRun : public ScriptRun {
  protected:
    // Differs from the sample settings in verbose alone, so the two silence tests can be compared
    // directly.
    static app::HostSettings verbose() {
        auto s = sampleSettings();
        s.verbose = true;
        return s;
    }
    VerboseScriptRun() : ScriptRun(verbose()) {}
};

// The script's own record and the output sink are separate: expect-log finds the hidden line
// although quiet did not receive it. Logging is still off for the second script, where
// expect-no-log must see the new line and fail.
TEST_F(ScriptRun, ASilencedLogIsStillReadByTheScriptButNotOutput) {
    pass("call Probe Silence true\ncall Probe Say hidden\nexpect-log hidden");
    EXPECT_FALSE(quiet.contains("hidden")) << "the output follows the game's switch";
    EXPECT_EQ(run("call Probe Say again\nexpect-no-log again").status, app::kExitFailed);
}

// The same switch is thrown as in the test above, but here the line must also reach the sink.
TEST_F(VerboseScriptRun, VerboseKeepsTheOutputOn) {
    pass("call Probe Silence true\ncall Probe Say kept\nexpect-log kept");
    EXPECT_TRUE(quiet.contains("kept"));
}

}  // namespace
}  // namespace apptest
