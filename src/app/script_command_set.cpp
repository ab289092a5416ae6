/*
 * Builds the script command table by handing one new ScriptCommands to the add function of each
 * group in turn. It is returned by value, so each call gives the caller a table of its own.
 */
#include "app/script_command_set.h"

#include "app/ad_commands.h"
#include "app/analytics_expectations.h"
#include "app/driving_commands.h"
#include "app/dump_commands.h"
#include "app/frame_commands.h"
#include "app/input_commands.h"
#include "app/record_expectations.h"
#include "app/state_expectations.h"

namespace app {

ScriptCommands allScriptCommands() {
    ScriptCommands commands;
    addFrameCommands(commands);
    addInputCommands(commands);
    addStateExpectations(commands);
    addRecordExpectations(commands);
    addDrivingCommands(commands);
    addAdCommands(commands);
    addAnalyticsExpectations(commands);
    addDumpCommands(commands);
    return commands;
}

}  // namespace app
