#pragma once

#include <string>
#include <vector>

#include "frontend/frontend_fixture.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "progress/data_storage.h"

namespace bustest {

// A selection screen built in code on the scene it belongs to, with the run's DataStorage (made once, as
// the main menu does) and the two
// audio sources every screen has (music, buttons).
class SelectionScreen : public FrontendFixture {
  protected:
    void openScreen(int scene) {
        openScene(scene);
        if (!bus::DataStorage::instance) spawn<bus::DataStorage>("DataStorage");
        storage = bus::DataStorage::instance.get();
        world().build([&] {
            music = object("Music").addComponent<engine::AudioSource>();
            effects = object("Effects").addComponent<engine::AudioSource>();
            music->playOnAwake = effects->playOnAwake = false;
        });
    }
    std::vector<engine::Ref<engine::AudioSource>> sources() const { return {music, effects}; }
    // A button object showing its look through an image.
    engine::SceneObject& button(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto& o = object(name, parent);
        o.addComponent<engine::Image>();
        o.addComponent<engine::Button>();
        return o;
    }
    static std::string look(const engine::SceneObject* o) {
        return o->getComponent<engine::Image>()->sprite.name;
    }
    static std::vector<engine::SpriteRef> sprites(std::initializer_list<const char*> names) {
        std::vector<engine::SpriteRef> out;
        for (const char* n : names)
            out.push_back({n});
        return out;
    }

    bus::DataStorage* storage = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
};

}  // namespace bustest
