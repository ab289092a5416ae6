/*
 * Checks how a command line becomes run options: values, defaults, mode, data folder and the exact
 * error texts. The fixture hands Options::parse a fixed content folder and a lookup into a map
 * that stands for the environment, so a test changes the surroundings by editing the map between
 * calls. Accepted lines are judged by the parsed fields. Rejected lines run through a table that
 * pairs the words with the whole expected error.
 */
#include "app/host/options.h"

#include <gtest/gtest.h>

#include "app/case_names.h"

#include <map>

namespace {

using app::Options;
using Mode = Options::Mode;

class OptionsParse : public ::testing::Test {
  protected:
    Options::Parsed parse(std::vector<std::string_view> args) {
        // The lookup reads the map when it is called, so a change to environment takes effect at
        // the next parse.
        auto env = [this](std::string_view name) -> std::optional<std::string> {
            auto it = environment.find(std::string(name));
            // A missing name must come back as nullopt, not as an empty string. The second branch
            // spells out the optional because nullopt and a plain string have no common type for
            // the conditional.
            return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        return Options::parse(args, {"/src/content", env});
    }

    // HOME alone is enough to derive a data folder, so tests that don't care about it need not
    // pass --data-dir.
    std::map<std::string, std::string> environment{{"HOME", "/home/ada"}};
};

TEST_F(OptionsParse, EveryFlagTakesItsValue) {
    // The seed is 2^64 - 1, the largest 64-bit unsigned value, so parsing through a signed or
    // floating type would lose it.
    auto parsed =
        parse({"--headless", "--frame-time", "0.02", "--seed", "18446744073709551615", "--data-dir", "/tmp/d",
               "--scenes", "list.txt", "--max-seconds", "12.5", "--verbose", "--script", "a.script"});
    // Stops here when the parse failed, so the error is printed instead of a string of misleading
    // field mismatches.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_EQ(o.mode, Mode::Headless);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scenes, "list.txt");
    // maxSeconds is optional, and comparing it with a plain number also fails when it is empty.
    EXPECT_EQ(o.maxSeconds, 12.5);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.script, "a.script");
}

TEST_F(OptionsParse, DefaultsForAHeadlessRun) {
    auto parsed = parse({"--headless"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_DOUBLE_EQ(o.frameTime, 1.0 / 60.0);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.scenes, "/src/content/scenes.txt");
    EXPECT_EQ(o.dataDir, "/home/ada/.local/share/busgame");
    EXPECT_FALSE(o.maxSeconds.has_value()) << "a plain run goes on until the game quits";
    EXPECT_FALSE(o.verbose);
}

// Walks the sources in order of precedence. An absolute XDG_DATA_HOME gets /busgame appended, a
// relative one falls back to HOME plus .local/share, and --data-dir is taken as given with nothing
// appended. With none of them the parse fails, and its error has to point the user to --data-dir.
TEST_F(OptionsParse, DataDirectoryFollowsXdgRules) {
    environment["XDG_DATA_HOME"] = "/data/ada";
    EXPECT_EQ(parse({"--headless"}).options.dataDir, "/data/ada/busgame");
    environment["XDG_DATA_HOME"] = "relative/data";
    EXPECT_EQ(parse({"--headless"}).options.dataDir, "/home/ada/.local/share/busgame")
        << "a relative XDG_DATA_HOME is ignored";
    environment.clear();
    EXPECT_EQ(parse({"--headless", "--data-dir", "/d"}).options.dataDir, "/d");
    auto homeless = parse({"--headless"});
    EXPECT_NE(homeless.error.find("--data-dir"), std::string::npos) << homeless.error;
}

TEST_F(OptionsParse, ModeFromTheFlagsGiven) {
    EXPECT_EQ(parse({}).options.mode, Mode::Play);
    EXPECT_EQ(parse({"--script", "s"}).options.mode, Mode::Headless) << "a script always runs headless";
    EXPECT_EQ(parse({"--dump-prefs", "--data-dir", "/d"}).options.mode, Mode::DumpPrefs);
    // Help wins over a mode flag given earlier on the same line.
    EXPECT_EQ(parse({"--headless", "--help"}).options.mode, Mode::Help);
    EXPECT_EQ(parse({"--version"}).options.mode, Mode::Version);
    EXPECT_EQ(parse({"--help-script"}).options.mode, Mode::HelpScript);
    // With HOME gone no data folder can be derived, so the next two lines pass only if these modes
    // don't ask for one.
    environment.clear();
    EXPECT_TRUE(parse({"--version"}).ok()) << "the version needs no data folder";
    EXPECT_TRUE(parse({"--help-script"}).ok()) << "nor does the script language";
    EXPECT_FALSE(parse({"--help", "--no-such"}).ok()) << "a mistyped flag is reported even beside --help";
}

TEST_F(OptionsParse, ASoakIsAnAutoplayWithAMonkeyAndALevelCount) {
    auto parsed = parse({"--autoplay", "--monkey", "--levels", "200", "--seed", "9"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Nothing on the line says --headless; --autoplay alone selects that mode.
    EXPECT_EQ(parsed.options.mode, Mode::Headless);
    EXPECT_TRUE(parsed.options.monkey);
    EXPECT_EQ(parsed.options.levels, 200);
    EXPECT_EQ(parsed.options.seed, 9u) << "the monkey's moves follow the run's seed";
    auto plain = parse({"--autoplay"});
    EXPECT_FALSE(plain.options.monkey);
    EXPECT_FALSE(plain.options.levels.has_value()) << "a plain autoplay ends with free drive";
}

// One rejected command line and the complete error it must give.
struct BadLine {
    std::vector<std::string_view> args;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Without it a failing case would show the struct as raw bytes instead of the words.
void PrintTo(const BadLine& b, std::ostream* os) {
    for (auto arg : b.args)
        *os << arg << ' ';
}

// Takes parse() from the fixture and adds only the parameter interface. TestWithParam would bring
// in a second ::testing::Test base.
class OptionsReject : public OptionsParse, public ::testing::WithParamInterface<BadLine> {};

TEST_P(OptionsReject, WithOneLineNamingTheArgument) {
    auto parsed = parse(GetParam().args);
    // Compares the whole text, so rewording a message in the parser means changing its row here.
    EXPECT_EQ(parsed.error, GetParam().error);
}

// The rows cover unknown flags, missing values, values out of range and flags that don't go
// together. A flag that takes a value consumes the next word even if it starts with a dash:
// '--seed -1' complains about the value -1, while a lone '-v' is an unknown option. An empty word
// counts as a value that was given, so '--script' with "" gets a different message from a flag at
// the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsReject,
    ::testing::Values(
        BadLine{{"--headless", "--fast"}, "unknown option '--fast' (see --help)"},
        BadLine{{"--headless", "-v"}, "unknown option '-v' (see --help)"},
        BadLine{{"--headless", "--seed"}, "--seed needs a value"},
        BadLine{{"--seed", "-1"}, "--seed needs a whole number, 0 or more, not '-1'"},
        BadLine{{"--seed", "7x"}, "--seed needs a whole number, 0 or more, not '7x'"},
        BadLine{{"--frame-time", "0"}, "--frame-time needs seconds from 0.001 to 1, not '0'"},
        BadLine{{"--frame-time", "inf"}, "--frame-time needs seconds from 0.001 to 1, not 'inf'"},
        BadLine{{"--max-seconds", "-2"}, "--max-seconds needs a number of seconds, 0 or more, not '-2'"},
        BadLine{{"--script", ""}, "--script needs a path, not an empty word"},
        BadLine{{"--autoplay", "--levels", "0"},
                "--levels needs a whole number of levels, 1 or more, not '0'"},
        BadLine{{"--autoplay", "--levels", "many"},
                "--levels needs a whole number of levels, 1 or more, not 'many'"},
        BadLine{{"--autoplay", "--levels"}, "--levels needs a value"},
        BadLine{{"--headless", "--monkey"}, "--monkey plays beside the autopilot; it needs --autoplay"},
        BadLine{{"--script", "s", "--levels", "3"},
                "--levels counts the levels --autoplay plays; it needs --autoplay"},
        BadLine{{"--dump-prefs", "--script", "s"},
                "--dump-prefs only reads the stored preferences; it takes no --headless or --script"}),
    apptest::CaseNumber());

}  // namespace
