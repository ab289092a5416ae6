/*
 * Loads scenes from JSON text and checks that the data reaches live components. The fixture
 * registers the component types and adds the audio clip first, because the text refers to them by
 * name. The main test then reads fields back, clicks and drags the loaded widgets, and looks at
 * the probe to see that events written as data were bound to it. The other test loads a bad enum
 * value and checks that nothing is left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/simple_animation.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/audio/audio_types.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_hit_test.h"
#include "platform/engine/ui/widget_fixture.h"
#include "platform/engine/ui/widget_types.h"

namespace widgettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The events refer to the id "probe", which belongs to the last object in the text, so they can
// only be bound once the later objects exist. The fill amount of 1.6 is out of range on purpose,
// to show that loaded values are clamped too.
const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"sortOrder": 2}}], "children": [
    {"name": "Go", "transform": {"position": [0, -300, 0]}, "components": [{"type": "Button", "fields": {
       "width": 320, "height": 90, "interactable": true,
       "onClick": [{"ref": "probe", "component": "WidgetProbe", "method": "Hit"}]}}]},
    {"name": "Volume", "components": [{"type": "Slider", "fields": {
       "minValue": 0, "maxValue": 1, "value": 0.7,
       "onValueChanged": [{"ref": "probe", "component": "WidgetProbe", "method": "Take"}]}}]},
    {"name": "Title", "components": [{"type": "Text", "fields": {"text": "Bus", "alignment": "Right"}}]},
    {"name": "Badge", "components": [{"type": "Image", "fields": {"fillAmount": 1.6}},
                                     {"type": "SimpleAnimation", "fields": {"kind": "Blink", "duration": 0.5}}]}
  ]},
  {"name": "Doors", "components": [{"type": "Animator", "fields": {"controller": "DoorSet", "openTime": 1.5}}]},
  {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "theme", "volume": 0.4, "loop": true}}]},
  {"name": "Probe", "id": "probe", "components": [{"type": "WidgetProbe"}]}
]})";

class WidgetScene : public enginetest::EngineFixture {
  protected:
    // Registration has to come before any scene text is loaded. The type registry is one shared
    // instance, so with several tests in one process the same types are registered again for each
    // test.
    WidgetScene() {
        engine::registerWidgetTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        engine::TypeRegistry::instance().add<Probe>();
        // The clip's name must match the "clip" field of the Music object.
        scenes().assets().add(engine::AssetKind::AudioClip, {"theme", {}, 30, {}});
    }
    engine::SceneManager& scenes() { return engine.system<engine::SceneManager>(); }
    template <class T>
    T& in(const std::string& path) {
        // The path must lead to an object that has a T, since the result is dereferenced. The
        // expectation is there to print the path when the object is not found.
        auto* o = engine.world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<T>();
    }
};

TEST_F(WidgetScene, SceneDataFillsTheWidgetsAndBindsTheirEvents) {
    std::string error;
    ASSERT_TRUE(scenes().addSceneText(kMenu, "menu.json", &error)) << error;
    auto& probe = in<Probe>("Probe");
    auto& slider = in<engine::Slider>("Canvas/Volume");
    // Read before anything else touches the slider, so 0.7 and the silent probe both describe the
    // load alone.
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    EXPECT_THAT(probe.calls, IsEmpty()) << "a loaded value raises no change";

    // The button is centred at (0, -300) and 320 by 90, so it covers x -160 to 160 and y -345 to
    // -255. A point this near the corner is hit only if the position and both sizes were loaded.
    EXPECT_EQ(engine::UiHitTest::topmostAt(engine.world(), 150, -260), &in<engine::Button>("Canvas/Go"));
    in<engine::Button>("Canvas/Go").click();
    slider.setValue(0.25f);
    // The click reaches Hit, which notes a call without a value, and the slider reaches Take,
    // which notes both. That makes two calls but one value.
    EXPECT_THAT(probe.calls, ElementsAre("data", "data"));
    EXPECT_THAT(probe.values, ElementsAre(0.25f)) << "an unbound argument gets the slider's value";

    EXPECT_EQ(in<engine::Text>("Canvas/Title").alignment, engine::TextAlignment::Right);
    EXPECT_FLOAT_EQ(in<engine::Image>("Canvas/Badge").fillAmount(), 1);
    EXPECT_EQ(in<engine::SimpleAnimation>("Canvas/Badge").kind, engine::SimpleAnimationKind::Blink);
    EXPECT_EQ(in<engine::Animator>("Doors").controller, engine::AnimatorController::DoorSet);
    EXPECT_FLOAT_EQ(in<engine::Animator>("Doors").openTime, 1.5f);

    auto& music = in<engine::AudioSource>("Music");
    EXPECT_TRUE(music.isPlaying()) << "plays on awake by default";
    EXPECT_FLOAT_EQ(music.volume(), 0.4f);
    const auto& plays = engine.system<engine::AudioSystem>().recording().plays();
    // Stops the test here on a wrong count, because the lines below index the first entry. One
    // source that starts by itself must give exactly one play.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "theme");
    EXPECT_TRUE(plays[0].loop);
}

TEST_F(WidgetScene, EnumValueOutsideItsNamesIsRefusedWithTheFieldNamed) {
    std::string error;
    EXPECT_FALSE(scenes().addSceneText(
        R"({"objects": [{"name": "Doors", "components": [{"type": "Animator", "fields": {"controller": "Revolving"}}]}]})",
        "doors.json", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("controller"));
    // The load is all or nothing: the object that held the bad field must not stay in the world.
    EXPECT_EQ(engine.world().find("Doors"), nullptr);
}

}  // namespace
}  // namespace widgettest
