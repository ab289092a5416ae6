/*
 * Turns the PATH and TARGET words of a script line into a live object or component, or into the
 * CommandResult that explains why not. target() goes through object() and component(), or through
 * firstActiveInstance() when no object is named; object() narrows what matching() collects down to
 * a single candidate. An unregistered type name gives an unreadable result, while something absent
 * from the world gives a failed one, and the runner ends with a different exit status for each.
 */
#include "app/script/scene_lookup.h"

#include <vector>

#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/world.h"

namespace app {

namespace {

using Objects = std::vector<engine::SceneObject*>;

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string pathList(const Objects& objects) {
    std::string out;
    for (const auto* o : objects)
        out += (out.empty() ? "" : ", ") + o->path();
    return out;
}

// Among several candidates, the one showing is what a person would mean.
Objects narrowToActive(Objects candidates) {
    Objects active;
    for (auto* o : candidates) {
        if (o->activeInHierarchy()) active.push_back(o);
    }
    // With none or several active the full list goes back, so the caller's message names all
    // candidates: two inactive ones stay two and the lookup fails.
    return active.size() == 1 ? active : candidates;
}

}  // namespace

Objects SceneLookup::matching(std::string_view path) const {
    Objects byPath;
    Objects byName;
    world_.forEachObject([&](engine::SceneObject& o) {
        if (o.destroyed()) return;
        if (o.name() == path) byName.push_back(&o);
        if (o.path() == path) byPath.push_back(&o);
    });
    // A path match hides the name matches: when one object's path is exactly the given text,
    // others that merely share that name do not make it ambiguous.
    return byPath.empty() ? byName : byPath;
}

SceneLookup::Found<engine::SceneObject> SceneLookup::object(std::string_view path) const {
    Objects candidates = narrowToActive(matching(path));
    if (candidates.size() == 1) return {candidates.front(), {}};
    std::string expected = "one object at " + inQuotes(path);
    if (candidates.empty()) return {nullptr, CommandResult::failed(expected, "none")};
    return {nullptr,
            CommandResult::failed(expected, std::to_string(candidates.size()) + ": " + pathList(candidates))};
}

SceneLookup::Found<engine::Component> SceneLookup::component(const engine::SceneObject& object,
                                                             std::string_view typeName) const {
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(typeName);
    if (!type) return {nullptr, CommandResult::unreadable("no registered type named " + inQuotes(typeName))};
    if (engine::Component* c = object.getComponent(*type)) return {c, {}};
    return {nullptr,
            CommandResult::failed("a " + std::string(typeName) + " on " + inQuotes(object.path()), "none")};
}

SceneLookup::Found<engine::Component> SceneLookup::firstActiveInstance(std::string_view typeName) const {
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(typeName);
    if (!type) return {nullptr, CommandResult::unreadable("no registered type named " + inQuotes(typeName))};
    engine::Component* found = nullptr;
    world_.forEachObject([&](engine::SceneObject& o) {
        // The walk goes on after a hit, so the !found test is what keeps the first instance.
        if (!found && o.activeInHierarchy() && !o.destroyed()) found = o.getComponent(*type);
    });
    if (found) return {found, {}};
    return {nullptr, CommandResult::failed("an active " + std::string(typeName), "none")};
}

SceneLookup::Found<engine::Component> SceneLookup::target(std::string_view target) const {
    // The last colon splits, so "A:B:Text" means type Text on object "A:B", and the type name
    // itself cannot contain a colon.
    auto colon = target.rfind(':');
    if (colon == std::string_view::npos) return firstActiveInstance(target);
    auto object = this->object(target.substr(0, colon));
    if (!object) return {nullptr, object.failure};
    return component(*object.value, target.substr(colon + 1));
}

}  // namespace app
