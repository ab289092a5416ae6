#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"

// Checked lookups into what a scene handed a component, for every game folder. Scene data that leaves a
// hole gets one error line, "<object path>: <Type>.<field> <problem>", and the step that needed it is left
// out rather than run on a missing piece.
namespace bus::scene_data {

// "<object path>: <Type>.<field>", the place a data error is reported at.
std::string where(const engine::Component& owner, std::string_view field);
void complain(const engine::Component& owner, std::string_view field, std::string_view problem);
// "<object path>: <Type> found no <what>", for a piece the component looks for rather than is given.
void foundNone(const engine::Component& owner, std::string_view what);

// The entry at `index`, or nullptr when the list has none there.
template <class V>
const V* at(const engine::Component& owner, const std::vector<V>& list, int index, std::string_view field) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        return &list[static_cast<std::size_t>(index)];
    complain(owner, field, "has no entry " + std::to_string(index));
    return nullptr;
}

// The live target of the entry at `index`, or nullptr when there is none or it is gone.
template <class T>
T* liveAt(const engine::Component& owner, const std::vector<engine::Ref<T>>& list, int index,
          std::string_view field) {
    const engine::Ref<T>* entry = at(owner, list, index, field);
    if (!entry) return nullptr;
    if (T* target = entry->get()) return target;
    complain(owner, field, "entry " + std::to_string(index) + " is not set");
    return nullptr;
}

// The target of a reference the component needs, or nullptr when it is not set.
template <class T>
T* assigned(const engine::Component& owner, const engine::Ref<T>& ref, std::string_view field) {
    if (T* target = ref.get()) return target;
    complain(owner, field, "is not set");
    return nullptr;
}

// Child `index` of `holder` (the object the field names), or nullptr when the holder is not set or has
// no such child.
engine::SceneObject* childOf(const engine::Component& owner, const engine::SceneObject* holder, int index,
                             std::string_view field);

// A component the scene contract puts on `holder`, or nullptr with an error line naming both. Quietly
// nullptr for a holder that is missing: its absence was reported where it was looked up.
template <class T>
T* required(const engine::Component& owner, engine::SceneObject* holder, std::string_view what) {
    if (!holder) return nullptr;
    if (T* found = holder->getComponent<T>()) return found;
    foundNone(owner, std::string(what) + " on " + holder->path());
    return nullptr;
}

}  // namespace bus::scene_data
