#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "progress/scene_data.h"

// What the front-end screens share besides the checked scene-data lookups (progress/scene_data.h): their
// objects' activity, their audio, their analytics events and their scene changes.
namespace bus::screen {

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
