/*
 * Checks set-field, which writes a component's field from a script using the value syntax of scene
 * files. Accepted values are read back through expect-field or expect-text, so parsing, storing
 * and printing are covered together. Refused values are checked twice: for leaving the field
 * unchanged, and in a table for their error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/case_names.h"
#include "app/script_ending.h"
#include "app/script_run_fixture.h"

namespace apptest {
namespace {

// Values a scene file could hold, written as it writes them.
TEST_F(ScriptRun, SetFieldWritesSceneFileValues) {
    // The script's word splitting removes the outer single quotes first, so '"Bus Garage"' reaches
    // the field as a quoted string and '[1, 0, 0]' as one word despite its spaces. A colour given
    // three parts gets an alpha of 1.
    pass("set-field Probe speed 5\nexpect-field Probe speed 5");
    pass("set-field Probe count -3\nexpect-field Probe count -3");
    pass("set-field Probe offset '[0.5, 0, -2]'\nexpect-field Probe offset '0.5 0 -2'");
    pass("set-field Probe paused true\nexpect-field Probe paused true");
    pass("set-field Canvas/Title:Text text '\"Bus Garage\"'\nexpect-text Title 'Bus Garage'");
    pass("set-field Canvas/Title:Text alignment '\"Right\"'\nexpect-field Title:Text alignment Right");
    pass("set-field Canvas/Play:Button color '[1, 0, 0]'\nexpect-field Play:Button color '1 0 0 1'");
}

TEST_F(ScriptRun, SetFieldReadsABareWordAsTextWhereTheFieldTakesText) {
    pass("set-field Title:Text text 'Bus Garage'\nexpect-text Title 'Bus Garage'");
    pass("set-field Title:Text alignment Center\nexpect-field Title:Text alignment Center");
}

// The first script's opening line has already taken effect when the second is refused, so speed
// reads 2, not 0. In the colour, two good parts come before the bad one, and neither may be
// written.
TEST_F(ScriptRun, ARefusedValueLeavesTheFieldAsItWas) {
    EXPECT_EQ(run("set-field Probe speed 2\nset-field Probe speed fast").status, app::kExitUnreadable);
    pass("expect-field Probe speed 2");
    EXPECT_EQ(run("set-field Canvas/Play:Button color '[1, 0, \"red\"]'").status, app::kExitUnreadable);
    pass("expect-field Play:Button color '1 1 1 1'");
}

class SetFieldEnding : public EndingTable<ScriptRun> {};

TEST_P(SetFieldEnding, SaysWhyTheValueWasRefused) {
    expectEnding();
}

// Most refusals are unreadable, but a missing object counts as a failed run. 9999999999 is whole
// yet exceeds a 32-bit int, whose maximum is 2147483647, so it gets the same message as 2.5.
INSTANTIATE_TEST_SUITE_P(
    Refused, SetFieldEnding,
    ::testing::Values(
        Ending{"set-field Probe speed fast", kUnreadable, "Probe.speed: 'fast' is no value"},
        Ending{"set-field Probe count 2.5", kUnreadable, "Probe.count: expected a whole number"},
        Ending{"set-field Probe count 9999999999", kUnreadable, "Probe.count: expected a whole number"},
        Ending{"set-field Probe offset '[1, 2]'", kUnreadable, "Probe.offset: expected a vector [x, y, z]"},
        Ending{"set-field Title:Text alignment Diagonal", kUnreadable, "Text.alignment"},
        Ending{"set-field Play:Button onClick '[]'", kUnreadable,
               "Button.onClick: holds object references or event bindings, which only a scene file can set"},
        Ending{"set-field Play:Button sprite no_such_sprite", kUnreadable, "Button.sprite"},
        Ending{"set-field Probe weight 3", kUnreadable, "Probe has no field 'weight'"},
        Ending{"set-field Nobody speed 3", kUnreadable, "no registered type named 'Nobody'"},
        Ending{"set-field Canvas/Nowhere:Text text a", kFailed, "expected one object at 'Canvas/Nowhere'"},
        Ending{"set-field Probe speed", kUnreadable, "usage: set-field TARGET FIELD VALUE"}),
    CaseNumber());

}  // namespace
}  // namespace apptest
