/*
 * Gives the front-end screens shared helpers for showing objects, setting sprites, handling sound,
 * sending analytics events and changing scene. The helpers keep no state; where one needs an
 * engine, a log or a name for its reports, the calling component is passed in as owner. A missing
 * object, audio source or analytics component makes the helper skip its work rather than fail.
 */
#include "frontend/screen_support.h"

#include "frontend/analytics_initialization.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/preference_keys.h"

namespace bus::screen {

namespace {

constexpr int kMusicSource = 0;
constexpr int kButtonSource = 1;

}  // namespace

void setActive(engine::SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

void setChildActive(const engine::Component& owner, const engine::SceneObject* holder, int index, bool active,
                    std::string_view field) {
    setActive(scene_data::childOf(owner, holder, index, field), active);
}

void setLook(const engine::Component& owner, engine::SceneObject* button, const engine::SpriteRef* sprite) {
    // With no button or no sprite the old look stays, and nothing is logged here.
    if (!button || !sprite) return;
    // The Image wins when the object has both, and the Button's own sprite is then left as it was.
    if (auto* image = button->getComponent<engine::Image>()) {
        image->sprite = *sprite;
    } else if (auto* pressable = button->getComponent<engine::Button>()) {
        pressable->sprite = *sprite;
    } else {
        owner.log().error(scene_data::where(owner, button->name()) +
                          " has neither an Image nor a Button to show a sprite");
    }
}

void restoreVolumes(const engine::Component& owner,
                    const std::vector<engine::Ref<engine::AudioSource>>& sources) {
    const engine::Preferences& prefs = owner.engine().preferences();
    // Each source is looked up by itself, so a missing music source does not keep the button
    // sounds from getting their volume.
    if (auto* music = scene_data::liveAt(owner, sources, kMusicSource, "audio_source")) {
        music->setVolume(prefs.getFloat(keys::kMusic));
    }
    if (auto* effects = scene_data::liveAt(owner, sources, kButtonSource, "audio_source")) {
        effects->setVolume(prefs.getFloat(keys::kSound));
    }
}

void playClick(const engine::Component& owner, const std::vector<engine::Ref<engine::AudioSource>>& sources,
               const engine::AudioClipRef& clip) {
    if (auto* effects = scene_data::liveAt(owner, sources, kButtonSource, "audio_source"))
        effects->playOneShot(clip);
}

// Without the analytics component in this run there is nobody to send to, as before its check passed.
void sendEvent(const std::string& name) {
    if (AnalyticsInitialization* analytics = AnalyticsInitialization::instance.get())
        analytics->LogEvent(name);
}

// The offset counts from the current scene: SplashScreen passes 1 to go on to the next.
void loadRelative(const engine::Component& owner, int offset) {
    owner.engine().system<engine::SceneManager>().loadSceneRelative(offset);
}

}  // namespace bus::screen
