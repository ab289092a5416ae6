/*
 * Compares the game's present state with values written in a script: stored preferences, the
 * active scene, and objects, labels and fields found through SceneLookup. Handlers that parse an
 * argument do so before they read the state, and a mismatch is reported as an expected and a found
 * text. The context's marks are not used here, so one of these checks does not change what the
 * next one sees. The argument counts given in addStateExpectations are why the handlers index args
 * without testing its size.
 */
#include "app/script/state_expectations.h"

#include <cmath>
#include <optional>

#include "app/host/headless_host.h"
#include "app/host/number_text.h"
#include "app/host/preference_dump.h"
#include "app/script/scene_lookup.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/field_text.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/text.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;
using ValueType = engine::Preferences::ValueType;

// An absolute bound, inclusive: against 0.5 a stored 0.50005 passes and 0.5002 fails.
constexpr double kPreferenceTolerance = 1e-4;
constexpr double kFieldTolerance = 1e-3;

// Matches the lower-case words exactly; expectPref turns nullopt into a bad-argument result.
std::optional<ValueType> valueType(std::string_view word) {
    if (word == "int") return ValueType::Int;
    if (word == "float") return ValueType::Float;
    if (word == "text") return ValueType::Text;
    return std::nullopt;
}

// Scans for the exact key and returns a copy of its entry, or nullopt when the key is not stored.
std::optional<engine::Preferences::Entry> storedEntry(ScriptContext& context, std::string_view key) {
    for (auto& entry : context.engine().preferences().entries()) {
        if (entry.key == key) return entry;
    }
    return std::nullopt;
}

std::string describe(const engine::Preferences::Entry& entry) {
    return std::string(preferenceTypeName(entry.type)) + " " + entry.value;
}

// Has to hold before storedEquals is called, which dereferences the parsed float without a test.
bool readableAs(ValueType type, const std::string& word) {
    switch (type) {
        case ValueType::Int:
            return parseInt(word).has_value();
        case ValueType::Float:
            return parseReal(word).has_value();
        case ValueType::Text:
            return true;
    }
    return false;
}

// Compared through the typed reads, so a float is not judged by how its text was rounded.
bool storedEquals(const engine::Preferences& prefs, const std::string& key, ValueType type,
                  const std::string& word) {
    switch (type) {
        case ValueType::Int:
            return prefs.getInt(key) == parseInt(word);
        case ValueType::Float:
            return std::fabs(prefs.getFloat(key) - *parseReal(word)) <= kPreferenceTolerance;
        case ValueType::Text:
            return prefs.getString(key) == word;
    }
    return false;
}

CommandResult expectPref(ScriptContext& context, const Args& args) {
    const std::string& key = args[0];
    auto type = valueType(args[1]);
    if (!type) return CommandResult::badArgument(args[1], "int, float or text");
    if (!readableAs(*type, args[2])) return CommandResult::badArgument(args[2], "a value of type " + args[1]);
    std::string expected = args[1] + " " + args[2];
    // Looked up before the typed reads, so that a missing key reports "no value" instead of being
    // judged by whatever those reads give for it.
    auto entry = storedEntry(context, key);
    if (!entry) return CommandResult::failed(expected, "no value");
    // The type has to match as well: a value stored as a float fails an int check even when the
    // numbers agree, and && then skips the typed read. The found text names the stored type, which
    // makes such a mismatch visible.
    bool same = entry->type == *type && storedEquals(context.engine().preferences(), key, *type, args[2]);
    return same ? CommandResult::ok() : CommandResult::failed(expected, describe(*entry));
}

CommandResult expectNoPref(ScriptContext& context, const Args& args) {
    auto entry = storedEntry(context, args[0]);
    return entry ? CommandResult::failed("no value", describe(*entry)) : CommandResult::ok();
}

CommandResult expectScene(ScriptContext& context, const Args& args) {
    auto index = parseInt(args[0]);
    if (!index) return CommandResult::badArgument(args[0], "a scene index");
    int active = context.engine().system<engine::SceneManager>().activeSceneIndex();
    if (active == *index) return CommandResult::ok();
    return CommandResult::failed("scene " + args[0], "scene " + std::to_string(active));
}

std::string activity(bool active) {
    return active ? "active" : "inactive";
}

CommandResult expectActive(ScriptContext& context, const Args& args) {
    auto want = parseBool(args[1]);
    if (!want) return CommandResult::badArgument(args[1], "true or false");
    // The lookup accepts inactive objects, so false can be checked. A name shared by one active
    // object and some inactive ones resolves to the active one; checking a hidden one then takes
    // its full path.
    auto object = SceneLookup(context.engine().world()).object(args[0]);
    if (!object) return object.failure;
    bool active = object.value->activeInHierarchy();
    if (active == *want) return CommandResult::ok();
    return CommandResult::failed(activity(*want), activity(active));
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

CommandResult expectText(ScriptContext& context, const Args& args) {
    auto object = SceneLookup(context.engine().world()).object(args[0]);
    if (!object) return object.failure;
    const auto* label = object.value->getComponent<engine::Text>();
    // The object was found but carries no Text, which is reported apart from a failed lookup.
    if (!label) return CommandResult::failed("a Text at '" + args[0] + "'", "an object without one");
    // Compared exactly, case and blanks included; a label with spaces has to be quoted in the
    // script to arrive as one argument.
    if (label->text == args[1]) return CommandResult::ok();
    return CommandResult::failed(inQuotes(args[1]), inQuotes(label->text));
}

CommandResult expectField(ScriptContext& context, const Args& args) {
    auto target = SceneLookup(context.engine().world()).target(args[0]);
    if (!target) return target.failure;
    // Taken from the component itself, which may be of a type derived from the one the script
    // names.
    const engine::TypeInfo& type = target.value->type();
    const engine::FieldInfo* field = type.findField(args[1]);
    // A wrong field name is a mistake in the script rather than a failed expectation, so the run
    // ends with the unreadable status.
    if (!field) return CommandResult::unreadable(type.name + " has no field '" + args[1] + "'");
    std::string found = engine::fieldText(*target.value, *field);
    // Both sides are texts, and the tolerance lets the script write a float shorter than the
    // field's own text, such as 0.333 for 0.3333333.
    if (sameWithTolerance(args[2], found, kFieldTolerance)) return CommandResult::ok();
    return CommandResult::failed(inQuotes(args[2]), inQuotes(found));
}

}  // namespace

void addStateExpectations(ScriptCommands& commands) {
    commands.add({"expect-pref", "expect-pref KEY int|float|text VALUE", 3, 3, expectPref,
                  "the stored value (floats to 1e-4)"});
    commands.add(
        {"expect-no-pref", "expect-no-pref KEY", 1, 1, expectNoPref, "no value is stored under KEY"});
    commands.add({"expect-scene", "expect-scene INDEX", 1, 1, expectScene, "the scene loaded"});
    commands.add({"expect-active", "expect-active PATH true|false", 2, 2, expectActive,
                  "the object is (not) active in the hierarchy"});
    commands.add({"expect-text", "expect-text PATH TEXT", 2, 2, expectText, "a Text widget's label"});
    commands.add({"expect-field", "expect-field TARGET FIELD VALUE", 3, 3, expectField,
                  "a registered field's value in its text form (floats to 1e-3)"});
}

}  // namespace app
