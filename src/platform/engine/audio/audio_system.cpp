/*
 * Starts out with the recording as its backend and looks up clip lengths, which sources use to
 * tell when their clip is over.
 */
#include "platform/engine/audio/audio_system.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/scene/asset_catalog.h"
#include "platform/engine/scene/scene_manager.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine)
    : EngineSystem(SystemSlot::Audio), engine_(engine), recording_(engine.time()), backend_(&recording_) {}

std::optional<double> AudioSystem::clipLength(std::string_view name) const {
    double seconds = 0;
    if (auto it = clipLengths_.find(name); it != clipLengths_.end()) {
        seconds = it->second;
    } else if (auto* scenes = engine_.findSystem<SceneManager>()) {
        if (const auto* clip = scenes->assets().find(AssetKind::AudioClip, name)) seconds = clip->length;
    }
    // Zero or less means unknown, and a length set here at 0 still hides the one from the assets.
    if (seconds <= 0) return std::nullopt;
    return seconds;
}

}  // namespace engine
