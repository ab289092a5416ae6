/*
 * Keeps one process-wide map from type name to description, with a mutex around each access. It
 * stores pointers, not copies, so an added TypeInfo must live as long as the registry is used.
 */
#include "platform/engine/core/type_registry.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(const TypeInfo& info) {
    std::lock_guard lock(mutex_);
    // Adding the same TypeInfo again changes nothing; a different one under a taken name ends in
    // the abort.
    auto [it, inserted] = byName_.emplace(info.name, &info);
    if (!inserted && it->second != &info) {
        // Two classes under one name would make scene files ambiguous: a programming error.
        std::fprintf(stderr, "type name registered twice: %s\n", info.name.c_str());
        std::abort();
    }
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// The list comes in name order, as the map sorts its keys.
std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::lock_guard lock(mutex_);
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_)
        out.push_back(info);
    return out;
}

}  // namespace engine
