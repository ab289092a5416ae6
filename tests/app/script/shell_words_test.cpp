/*
 * Checks how one script line is split into words under shell-like quoting, escaping and comment
 * rules. One table lists lines with the words they yield, the other malformed lines with their
 * exact error. Each row becomes a test of its own, and the PrintTo overloads tell GoogleTest how
 * to show it.
 */
#include "app/script/shell_words.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iomanip>

#include "app/case_names.h"

namespace {

using app::ShellWords;
using ::testing::ElementsAreArray;

// A line and the words expected from it, in order; an empty list means the line holds nothing to
// run.
struct Split {
    const char* line;
    std::vector<std::string> words;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Split.
void PrintTo(const Split& s, std::ostream* os) {
    *os << s.line;
}

class ShellWordsSplits : public ::testing::TestWithParam<Split> {};

// Success is asserted first so that a rejected line reports its error instead of a confusing word
// mismatch.
TEST_P(ShellWordsSplits, AsAShellWould) {
    auto result = ShellWords::split(GetParam().line);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_THAT(result.words, ElementsAreArray(GetParam().words));
}

// Adjoining quoted and bare pieces form one word, so ab"cd"'ef'\g is abcdefg, and empty quotes
// still make an empty word. A # opens a comment only where a word would start: Button#2 keeps it,
// and so does a quoted one. The trailing \r row lets files with Windows line endings work.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShellWordsSplits,
    ::testing::Values(Split{"", {}}, Split{"   \t ", {}}, Split{"frames 10", {"frames", "10"}},
                      Split{"  press\t Canvas/Play  ", {"press", "Canvas/Play"}},
                      Split{"expect-text Title 'Bus  Depot'", {"expect-text", "Title", "Bus  Depot"}},
                      Split{R"(expect-text T "say \"hi\" \\ \$x")", {"expect-text", "T", R"(say "hi" \ $x)"}},
                      // Inside double quotes a backslash before an ordinary character stays.
                      Split{R"(a "c:\dir\n")", {"a", R"(c:\dir\n)"}},
                      // Single quotes take everything literally, backslashes too.
                      Split{R"(a 'it\'s)", {"a", R"(it\s)"}}, Split{R"(one\ word two)", {"one word", "two"}},
                      Split{R"(x "" '' y)", {"x", "", "", "y"}}, Split{R"(ab"cd"'ef'\g)", {"abcdefg"}},
                      Split{"frames 3 # then look", {"frames", "3"}}, Split{"# only a comment", {}},
                      Split{"press Button#2 '#kept' \"#too\"", {"press", "Button#2", "#kept", "#too"}},
                      Split{"a\r", {"a"}}),
    apptest::CaseNumber());

struct Malformed {
    const char* line;
    const char* error;
};

// Quoted: a line ending in a backslash, printed bare, would join the next line of the test listing and
// hide the tests listed after it from ctest.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << std::quoted(m.line);
}

class ShellWordsRejects : public ::testing::TestWithParam<Malformed> {};

TEST_P(ShellWordsRejects, WithAReason) {
    auto result = ShellWords::split(GetParam().line);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_TRUE(result.words.empty()) << "a malformed line yields no half-split words";
}

// In the second row the last quote is escaped, so it belongs to the text and the string stays
// open.
INSTANTIATE_TEST_SUITE_P(Lines, ShellWordsRejects,
                         ::testing::Values(Malformed{"expect-text T 'open", "unterminated single quote"},
                                           Malformed{"expect-text T \"open \\\"",
                                                     "unterminated double quote"},
                                           Malformed{"frames 1 \\", "backslash at the end of the line"}),
                         apptest::CaseNumber());

}  // namespace
