#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"

// What the front-end screens share: reaching the scene data they were given without trusting it to be
// complete, their audio, their analytics events and their scene changes. A missing piece of scene data
// is reported with the object and field that lack it, and the step that needed it is left out.
namespace bus::screen {

// "<object path>: <Type>.<field>", the place a data error is reported at.
std::string where(const engine::Component& owner, std::string_view field);

template <class T>
const T* element(const engine::Component& owner, const std::vector<T>& list, int index,
                 std::string_view field) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        return &list[static_cast<std::size_t>(index)];
    owner.log().error(where(owner, field) + " has no entry " + std::to_string(index));
    return nullptr;
}

template <class T>
T* entry(const engine::Component& owner, const std::vector<engine::Ref<T>>& list, int index,
         std::string_view field) {
    const engine::Ref<T>* ref = element(owner, list, index, field);
    if (!ref) return nullptr;
    if (T* target = ref->get()) return target;
    owner.log().error(where(owner, field) + "[" + std::to_string(index) + "] is not assigned");
    return nullptr;
}

template <class T>
T* assigned(const engine::Component& owner, const engine::Ref<T>& ref, std::string_view field) {
    if (T* target = ref.get()) return target;
    owner.log().error(where(owner, field) + " is not assigned");
    return nullptr;
}

engine::SceneObject* childOf(const engine::Component& owner, const engine::SceneObject* holder, int index,
                             std::string_view field);
// Quietly nothing for an object that is missing: its absence has been reported where it was looked up.
void setActive(engine::SceneObject* object, bool active);
void setChildActive(const engine::Component& owner, const engine::SceneObject* holder, int index, bool active,
                    std::string_view field);

// A button shows its look through its image when it has one, else through its own sprite.
void setLook(const engine::Component& owner, engine::SceneObject* button, const engine::SpriteRef* sprite);

// Entry 0 is the music source, entry 1 the source of button sounds.
void restoreVolumes(const engine::Component& owner,
                    const std::vector<engine::Ref<engine::AudioSource>>& sources);
void playClick(const engine::Component& owner, const std::vector<engine::Ref<engine::AudioSource>>& sources,
               const engine::AudioClipRef& clip);

void sendEvent(const std::string& name);
void loadRelative(const engine::Component& owner, int offset);

}  // namespace bus::screen
