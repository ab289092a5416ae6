/*
 * Presses buttons, moves sliders, invokes operations and sets fields on behalf of a script. press
 * and slide go through touchableWidget, which can refuse a widget, whereas call and set-field
 * reach a component directly by its target name and its type information. Words that do not fit
 * the type, such as an unknown operation or field, come back as Unreadable.
 */
#include "app/script/input_commands.h"

#include "app/host/headless_host.h"
#include "app/host/number_text.h"
#include "app/script/scene_lookup.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "app/script/widget_lookup.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/scene/field_text_reader.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;

CommandResult press(ScriptContext& context, const Args& args) {
    auto button = touchableWidget<engine::Button>(context, args[0], "Button", "a pressable button");
    if (!button) return button.failure;
    button.value->click();
    return CommandResult::ok();
}

CommandResult slide(ScriptContext& context, const Args& args) {
    // The number is parsed before the widget is looked up, so a bad VALUE is reported first and
    // the slider is left alone.
    auto value = parseReal(args[1]);
    if (!value) return CommandResult::badArgument(args[1], "a number");
    auto slider = touchableWidget<engine::Slider>(context, args[0], "Slider", "a slider a finger can move");
    if (!slider) return slider.failure;
    slider.value->setValue(static_cast<float>(*value));
    return CommandResult::ok();
}

// The wording completes the "takes ..." message in call. The switch has no default, so a compiler
// that warns about unhandled enumerators can point here when ArgKind grows; the final return
// covers a value outside the enum.
const char* kindName(engine::ArgKind kind) {
    switch (kind) {
        case engine::ArgKind::None:
            return "no argument";
        case engine::ArgKind::Int:
            return "a whole number";
        case engine::ArgKind::Float:
            return "a number";
        case engine::ArgKind::Bool:
            return "true or false";
        case engine::ArgKind::Text:
            return "text";
    }
    return "?";
}

// The script's word read as the kind the operation takes; nullopt when it cannot be.
std::optional<engine::OpArg> argumentFor(engine::ArgKind kind, const std::string& word) {
    switch (kind) {
        // No word fits an operation without an argument, so an extra one gives nullopt and call
        // reports it.
        case engine::ArgKind::None:
            return std::nullopt;
        case engine::ArgKind::Int:
            if (auto v = parseInt(word)) return *v;
            return std::nullopt;
        case engine::ArgKind::Float:
            if (auto v = parseReal(word)) return static_cast<float>(*v);
            return std::nullopt;
        case engine::ArgKind::Bool:
            if (auto v = parseBool(word)) return *v;
            return std::nullopt;
        case engine::ArgKind::Text:
            return word;
    }
    return std::nullopt;
}

// Lists what the type does offer, so that the message for a misspelt operation shows the right
// spelling.
std::string operationNames(const engine::TypeInfo& type) {
    std::string out;
    for (const auto& op : type.operations)
        out += (out.empty() ? "" : ", ") + op.name;
    return out.empty() ? "none" : out;
}

CommandResult call(ScriptContext& context, const Args& args) {
    auto target = SceneLookup(context.engine().world()).target(args[0]);
    if (!target) return target.failure;
    engine::Component& component = *target.value;
    const engine::OperationInfo* op = component.type().findOperation(args[1]);
    if (!op) {
        return CommandResult::unreadable(component.type().name + " has no operation '" + args[1] +
                                         "' (it has: " + operationNames(component.type()) + ")");
    }
    // The command takes two or three words, so a size of three means that ARG is there.
    bool given = args.size() == 3;
    bool wanted = op->arg != engine::ArgKind::None;
    // With no ARG, arg holds a default OpArg and not nullopt, so an empty arg means just one
    // thing: a given word could not be read as the needed kind. For an Int operation, leaving ARG
    // out gives "takes a whole number; none given", and the word x gives "takes a whole number,
    // not 'x'".
    std::optional<engine::OpArg> arg = given ? argumentFor(op->arg, args[2]) : engine::OpArg{};
    if (given != wanted || !arg) {
        std::string gave = given ? ", not '" + args[2] + "'" : "; none given";
        return CommandResult::unreadable(component.type().name + "." + op->name + " takes " +
                                         kindName(op->arg) + gave);
    }
    // arg is certain to hold a value here, because the check above returned on nullopt. For an
    // operation of kind None it is the default OpArg.
    component.invoke(op->name, *arg);
    return CommandResult::ok();
}

// Scene data set from a script, for a rule that needs a value the content does not have; refused as the
// scene loader would refuse it.
CommandResult setField(ScriptContext& context, const Args& args) {
    auto target = SceneLookup(context.engine().world()).target(args[0]);
    if (!target) return target.failure;
    const engine::TypeInfo& type = target.value->type();
    const engine::FieldInfo* field = type.findField(args[1]);
    if (!field) return CommandResult::unreadable(type.name + " has no field '" + args[1] + "'");
    // An empty string means the value was accepted; any other text is the reason for refusal and
    // becomes the message. The scene manager's assets are handed over along with the text to be
    // read.
    std::string refused = engine::readFieldText(*target.value, *field, args[2],
                                                context.engine().system<engine::SceneManager>().assets());
    return refused.empty() ? CommandResult::ok() : CommandResult::unreadable(refused);
}

}  // namespace

void addInputCommands(ScriptCommands& commands) {
    commands.add({"press", "press PATH", 1, 1, press, "click a button as a finger does"});
    commands.add({"slide", "slide PATH VALUE", 2, 2, slide, "move a slider to a value as a finger does"});
    commands.add({"call", "call TARGET OPERATION [ARG]", 2, 3, call, "invoke a registered operation"});
    commands.add({"set-field", "set-field TARGET FIELD VALUE", 3, 3, setField,
                  "set a field, VALUE as a scene file writes it: 5, [1, 2], \"text\""});
}

}  // namespace app
