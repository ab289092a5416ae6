/*
 * Holds the source tree to the layering table, and the table to the answers expected of it. One
 * test runs the project's rules over the real src/ folder; the others hand checkText short texts
 * under chosen paths, so no file has to be written for them. Both ways yield a list of violations,
 * empty when all is allowed, and the reasons are compared word for word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layering/include_rules.h"

namespace {

using layering::IncludeRules;

TEST(Layering, EveryIncludeOfTheTreeIsAllowed) {
    // BUS_SOURCE_DIR has to be a string literal, as it is joined to "/src" by literal
    // concatenation. All violations go into one message, so a failing run shows the whole list at
    // once.
    const auto violations = IncludeRules::project().checkTree(BUS_SOURCE_DIR "/src");
    std::string listed;
    for (const auto& violation : violations)
        listed += violation.text() + "\n";
    EXPECT_TRUE(violations.empty()) << listed;
}

// The path only selects the folder rule, so it need not exist on disk. The reason must equal the
// whole of Violation::reason, so rewording a message means changing these rows too.
struct Case {
    const char* file;
    const char* line;
    const char* reason;  // empty: allowed
};

// Includes as they would stand in a file of the tree; every quoted one names an existing file.
const Case kCases[] = {
    {"level/task.cpp", "#include <SDL.h>", "level may not use SDL"},
    {"vehicle/dual_control.cpp", "#include <btBulletDynamicsCommon.h>", "vehicle may not use Bullet"},
    {"progress/data_storage.cpp", "#include <sqlite3.h>", "progress may not use SQLite"},
    {"frontend/main_menu.cpp", "#include <nlohmann/json.hpp>", "frontend may not use JSON"},
    {"ads/banner_ad.cpp", "  #  include <epoxy/gl.h>", "ads may not use OpenGL"},
    {"platform/engine/core/world.cpp", "#include \"level/task.h\"",
     "platform/engine/core may not include from level"},
    {"platform/engine/core/world.cpp", "#include \"platform/engine/scene/scene_manager.h\"",
     "platform/engine/core may not include from platform/engine/scene"},
    {"platform/engine/ui/button.cpp", "#include \"platform/engine/animation/animator.h\"",
     "platform/engine/ui may not include from platform/engine/animation"},
    {"platform/engine/scene/scene_parser.cpp", "#include <btBulletCollisionCommon.h>",
     "platform/engine/scene may not use Bullet"},
    {"progress/data_storage.cpp", "#include \"ads/ad_shower.h\"", "progress may not include from ads"},
    {"frontend/main_menu.cpp", "#include \"level/game_manager.h\"", "frontend may not include from level"},
    {"desktop/render/mat4.cpp", "#include \"frontend/main_menu.h\"",
     "desktop/render may not include from frontend"},
    {"app/host/options.cpp", "#include \"app/script/shell_words.h\"",
     "app/host may not include from app/script"},
    {"level/task.cpp", "#include \"task_type.h\"",
     "names no file under src/ (includes are written from src/)"},
    {"newfolder/thing.cpp", "#include <vector>", "lies in a folder that the layering table does not know"},
    // Allowed: downward, inside a module, the standard library, a platform header from game code.
    {"platform/engine/ui/button.cpp", "#include \"platform/engine/scene/asset_catalog.h\"", ""},
    {"level/task.cpp", "#include \"vehicle/dual_control.h\"", ""},
    {"level/task.cpp", "#include \"platform/vehicle_physics/vehicle_controller.h\"", ""},
    {"progress/data_storage.cpp", "#include <string_view>", ""},
    {"platform/engine/prefs/preferences.cpp", "#include <sqlite3.h>", ""},
    {"level/task.cpp", "// #include <SDL.h> in a comment is no include", ""},
};

TEST(Layering, TheTableRefusesWhatTheLayersForbidAndAllowsTheRest) {
    const IncludeRules rules = IncludeRules::project();
    // Stands in for a look at the tree: "level/task.h" has a slash and counts as existing, while
    // "task_type.h" has none and must be reported as naming no file.
    auto exists = [](std::string_view include) {
        return include.find('/') != std::string_view::npos;  // the cases' quoted includes name real files
    };
    for (const Case& c : kCases) {
        const std::string text = std::string("// first line\n") + c.line + "\n";
        const auto violations = rules.checkText(c.file, text, exists);
        if (*c.reason == '\0') {
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(violations.empty())
                << c.file << ": " << c.line << " -> " << violations.front().text();
            continue;
        }
        // An ASSERT, since the next lines read violations[0]; a wrong count ends the test here and
        // the remaining cases are not run.
        ASSERT_EQ(violations.size(), 1u) << c.file << ": " << c.line;
        EXPECT_EQ(violations[0].reason, c.reason) << c.line;
        EXPECT_EQ(violations[0].file, c.file);
        // An unknown folder is a fault of the file and not of one include, so no line number is
        // expected for it.
        if (std::string(c.reason).starts_with("lies")) continue;
        EXPECT_EQ(violations[0].line, 2) << c.line;
    }
}

TEST(Layering, AViolationNamesFileLineAndInclude) {
    auto exists = [](std::string_view) { return true; };
    const auto violations =
        IncludeRules::project().checkText("progress/a.cpp", "\n\n#include \"level/task.h\"\n", exists);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].text(),
              "progress/a.cpp:3: #include \"level/task.h\": progress may not include from level");
}

}  // namespace
