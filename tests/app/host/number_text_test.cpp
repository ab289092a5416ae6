/*
 * Checks text comparison that lets numbers differ slightly, and the strict parsers for single
 * values. The comparison treats numbers inside a text by value and requires the rest to match. The
 * parsers take the whole text or give nothing.
 */
#include "app/host/number_text.h"

#include <gtest/gtest.h>

#include "app/case_names.h"

namespace {

struct Comparison {
    const char* expected;
    const char* found;
    bool same;
};

void PrintTo(const Comparison& c, std::ostream* os) {
    *os << c.expected << " vs " << c.found;
}

class SameWithTolerance : public ::testing::TestWithParam<Comparison> {};

TEST_P(SameWithTolerance, ReadsNumbersInsideText) {
    const auto& c = GetParam();
    // With a tolerance of 0.001, 2.5004 passes for 2.5, being 0.0004 away, while 2.502 is 0.002
    // away and fails.
    EXPECT_EQ(app::sameWithTolerance(c.expected, c.found, 1e-3), c.same) << c.expected << " vs " << c.found;
}

// Spaces separate numbers, so 12 is not 1 2, and a missing or extra number fails. The pair info
// and inf guards against reading a word as infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, SameWithTolerance,
    ::testing::Values(Comparison{"2.5", "2.5004", true}, Comparison{"2.5", "2.502", false},
                      Comparison{"3", "3.0", true}, Comparison{"-0.5", "-.5", true},
                      Comparison{"1 2 3", "1 2.0009 3", true}, Comparison{"1 2 3", "1 2", false},
                      Comparison{"1 2", "1 2 3", false}, Comparison{"[0.5, 1]", "[0.5001, 1]", true},
                      Comparison{"[0.5, 1]", "[0.5; 1]", false}, Comparison{"{seats: 4}", "{seats: 4}", true},
                      Comparison{"Angry", "Angry", true}, Comparison{"Angry", "Calm", false},
                      Comparison{"Bus2", "Bus3", false}, Comparison{"info", "inf", false},
                      Comparison{"", "", true}, Comparison{"12", "1 2", false}, Comparison{"-", "-", true},
                      Comparison{"1e3", "1000", true}),
    apptest::CaseNumber());

TEST(NumberText, WholeWordOrNothing) {
    EXPECT_EQ(app::parseInt("-12"), -12);
    EXPECT_FALSE(app::parseInt("12.0"));
    EXPECT_FALSE(app::parseInt(" 12"));
    EXPECT_FALSE(app::parseInt("99999999999"));
    EXPECT_FALSE(app::parseInt(""));
    EXPECT_EQ(app::parseReal("1e-3"), 1e-3);
    EXPECT_FALSE(app::parseReal("nan"));
    EXPECT_FALSE(app::parseReal("1.5s"));
    // Compared with false and not merely tested, because an empty result would also look false.
    EXPECT_EQ(app::parseBool("false"), false);
    EXPECT_FALSE(app::parseBool("True"));
    EXPECT_FALSE(app::parseUnsigned("-1"));
}

}  // namespace
