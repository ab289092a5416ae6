/*
 * Checks how command-line arguments become the settings of a window or test run. Each test passes
 * a list of arguments through one parser and reads back either the filled options or a one-line
 * error. Scripted clicks, drags, presses and keys share one list in the order given, which matters
 * because an input without a time takes its time from the one before it.
 */
#include "app/host/options.h"

#include <gtest/gtest.h>

namespace {

using app::Options;

// The environment lookup gives the same answer for whatever name is asked, so the results do not
// depend on the machine running the tests.
Options::Parsed parse(std::vector<std::string_view> args) {
    return Options::parse(
        args, {"/src/content", [](std::string_view) -> std::optional<std::string> { return "/home/ada"; }});
}

TEST(WindowOptions, TheWindowAndTestRunFlagsAreRead) {
    auto parsed = parse({"--size", "1600x900", "--fullscreen", "--fixed-frames", "--frame-time", "0.02",
                         "--screenshot", "/tmp/s.png", "--after", "2.5", "--click", "640,427@0.75", "--drag",
                         "10,20,30,40", "--press", "Canvas/Play", "--no-draw", "--pass-times"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& w = parsed.options.window;
    EXPECT_EQ(parsed.options.mode, Options::Mode::Play);
    EXPECT_EQ(w.width, 1600);
    EXPECT_EQ(w.height, 900);
    EXPECT_TRUE(w.fullscreen);
    EXPECT_TRUE(w.fixedFrames);
    EXPECT_FALSE(w.draw);
    EXPECT_TRUE(w.passTimes);
    EXPECT_EQ(w.screenshot, "/tmp/s.png");
    EXPECT_EQ(w.after, 2.5);
    // The click gives its own time, 0.75; the drag and the press give none and follow at 0.75 +
    // 0.5 = 1.25 and 1.25 + 0.5 = 1.75.
    ASSERT_EQ(w.inputs.size(), 3u);
    EXPECT_EQ(w.inputs[0].kind, desktop::ScriptedInput::Kind::Click);
    EXPECT_EQ(w.inputs[0].at, 0.75);
    EXPECT_EQ(w.inputs[0].y, 427);
    EXPECT_EQ(w.inputs[1].kind, desktop::ScriptedInput::Kind::Drag);
    EXPECT_EQ(w.inputs[1].toX, 30);
    EXPECT_EQ(w.inputs[1].at, 1.25) << "untimed inputs follow the one before, half a second on";
    EXPECT_EQ(w.inputs[2].button, "Canvas/Play");
    EXPECT_EQ(w.inputs[2].at, 1.75);
}

TEST(WindowOptions, KeysAreTappedOrHeldAtTheirTime) {
    auto parsed = parse({"--fixed-frames", "--key", "Escape@2", "--key", "Up@3+1.5", "--key", "P"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& in = parsed.options.window.inputs;
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[0].kind, desktop::ScriptedInput::Kind::Key);
    EXPECT_EQ(in[0].key, "Escape");
    EXPECT_EQ(in[0].at, 2);
    // A hold of 0 is a tap. The number after the plus sign is how long the key stays down, not a
    // second point in time.
    EXPECT_EQ(in[0].hold, 0);
    EXPECT_EQ(in[1].key, "Up");
    EXPECT_EQ(in[1].hold, 1.5);
    // Counted from the moment Up goes down, 3 + 0.5, and not from its release at 4.5, so inputs
    // may overlap a held key.
    EXPECT_EQ(in[2].at, 3.5) << "untimed, half a second after the one before";
}

TEST(WindowOptions, DefaultsToALandscapeWindowOnTheRealClock) {
    auto parsed = parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const auto& w = parsed.options.window;
    EXPECT_EQ(w.width, 1280);
    EXPECT_EQ(w.height, 720);
    EXPECT_FALSE(w.fullscreen);
    EXPECT_FALSE(w.fixedFrames);
    EXPECT_TRUE(w.draw);
    EXPECT_TRUE(w.inputs.empty());
}

TEST(WindowOptions, BadValuesAreNamedOnOneLine) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    // Each case breaks one rule. The malformed clicks and keys come with --fixed-frames, so that
    // the complaint is about the value and not about a missing test run; the last case gives a
    // well-formed click without it to get that very message. Likewise 800x600 is a valid size,
    // refused only because of --headless.
    const Case cases[] = {
        {{"--size", "720x1280"}, "--size needs a landscape WIDTHxHEIGHT of at least 320x180, not '720x1280'"},
        {{"--size", "big"}, "--size needs a landscape WIDTHxHEIGHT of at least 320x180, not 'big'"},
        {{"--click", "1,2,3", "--fixed-frames"},
         "--click needs X,Y in window units, then @SECONDS if wanted, not '1,2,3'"},
        {{"--click", "1,2@-1", "--fixed-frames"},
         "--click needs X,Y in window units, then @SECONDS if wanted, not '1,2@-1'"},
        {{"--after", "soon"}, "--after needs a number of seconds, 0 or more, not 'soon'"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--key", "Up@1+x", "--fixed-frames"},
         "--key needs a key's name, then @SECONDS and +HOLD seconds if wanted, not 'Up@1+x'"},
        {{"--key", "@1", "--fixed-frames"},
         "--key needs a key's name, then @SECONDS and +HOLD seconds if wanted, not '@1'"},
        {{"--headless", "--size", "800x600"},
         "--size is for the window; it takes no --headless, --script or --dump-prefs"},
        {{"--click", "1,2"},
         "--press, --click and --drag are for test runs: give --fixed-frames or --screenshot too"},
    };
    // The whole message is compared, so rewording an error in the parser means changing it here
    // too.
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.args).error, c.error);
}

}  // namespace
