#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/script/script_command_set.h"

namespace apptest {
namespace {

using ::testing::HasSubstr;

// A command a tester cannot find in --help-script might as well not exist.
TEST(ScriptHelp, EveryCommandIsListedWithWhatItDoes) {
    app::ScriptCommands commands = app::allScriptCommands();
    std::string help = app::scriptLanguageHelp();
    ASSERT_EQ(commands.addedOrder().size(), commands.names().size());
    for (const auto& name : commands.addedOrder()) {
        const auto* command = commands.find(name);
        EXPECT_FALSE(command->meaning.empty()) << name;
        EXPECT_THAT(help, HasSubstr("  " + command->usage + " ")) << name;
        EXPECT_THAT(help, HasSubstr(command->meaning)) << name;
    }
}

}  // namespace
}  // namespace apptest
