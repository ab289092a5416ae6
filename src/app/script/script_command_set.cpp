#include "app/script/script_command_set.h"

#include "app/script/ad_commands.h"
#include "app/script/analytics_expectations.h"
#include "app/script/driving_commands.h"
#include "app/script/dump_commands.h"
#include "app/script/frame_commands.h"
#include "app/script/input_commands.h"
#include "app/script/record_expectations.h"
#include "app/script/state_expectations.h"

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
