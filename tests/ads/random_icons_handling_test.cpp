/*
 * Exercises a component that fills a row of three icon buttons from a catalogue of games and opens
 * the link of the one tapped. The fixture builds the row and catalogue in one world build and
 * keeps pointers to the buttons, images and pulses, so tests can compare the drawn numbers in
 * link_index with what the widgets show. Draws are made predictable by rigging the engine's random
 * source before the call that uses it, and time passes only through frames. Links opened pile up
 * in one list for the whole test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/random_icons_handling.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/animation/simple_animation.h"
#include "platform/engine/audio/audio_types.h"
#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/link_opener.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/widget_types.h"

namespace adsgame {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A row of icon buttons under one parent and the component that fills it from a catalogue of games.
class RandomIconsTest : public enginetest::EngineFixture {
  protected:
    // The expected lists below spell out three entries each, so changing this count means
    // rewriting them.
    static constexpr int kPositions = 3;

    // Call this once per test: each call appends to the widget vectors, and the tests address them
    // by place. The returned component belongs to the world.
    bus::RandomIconsHandling& row(int catalogueSize) {
        engine::registerWidgetTypes();
        engine::registerAudioTypes();
        engine::registerAnimationTypes();
        bus::RandomIconsHandling* icons = nullptr;
        engine.world().build([&] {
            auto& parent = object("Row");
            for (int i = 0; i < kPositions; ++i) {
                auto& child = object("Icon" + std::to_string(i), &parent);
                buttons.push_back(child.addComponent<engine::Button>());
                images.push_back(child.addComponent<engine::Image>());
                auto* pulse = child.addComponent<engine::SimpleAnimation>();
                // Switched off so that a pulse found playing was started by a draw and not by the
                // object being enabled.
                pulse->playOnEnable = false;
                pulses.push_back(pulse);
            }
            icons = object("Icons").addComponent<bus::RandomIconsHandling>();
            icons->button_parent = parent;
            for (int g = 0; g < catalogueSize; ++g) {
                icons->icon_info.push_back(
                    {{"game" + std::to_string(g)}, "https://example.com/game" + std::to_string(g)});
            }
        });
        return *icons;
    }
    std::vector<std::string> sprites() const {
        std::vector<std::string> names;
        for (const auto* image : images)
            names.push_back(image->sprite.name);
        return names;
    }
    const std::vector<std::string>& opened() { return engine.system<engine::LinkOpener>().opened(); }

    std::vector<engine::Button*> buttons;
    std::vector<engine::Image*> images;
    std::vector<engine::SimpleAnimation*> pulses;
};

TEST_F(RandomIconsTest, DrawsNeverShowAGameTwice) {
    auto& icons = row(3);
    // Five numbers serve three places: 1 goes to the first, the next two 1s are refused as
    // repeats, 0 goes to the second and 2 to the third.
    engine.random().rig({1, 1, 1, 0, 2});
    icons.StartUpdateIcon();
    EXPECT_THAT(icons.link_index, ElementsAre(1, 0, 2)) << "a repeated game is drawn again";
    EXPECT_THAT(sprites(), ElementsAre("game1", "game0", "game2"));
    EXPECT_TRUE(std::all_of(pulses.begin(), pulses.end(), [](auto* p) { return p->isPlaying(); }));

    for (int draw = 0; draw < 20; ++draw) {
        // One frame more than five seconds at 60 frames a second, so a redraw falls in each pass.
        // The order is left open and only the set of games is checked.
        frames(5 * 60 + 1);
        EXPECT_THAT(icons.link_index, UnorderedElementsAre(0, 1, 2));
    }
}

TEST_F(RandomIconsTest, TheRowIsRedrawnEveryFiveSecondsOfGameTimeUntilStopped) {
    auto& icons = row(3);
    engine.random().rig({0, 1, 2});
    icons.StartUpdateIcon();
    // Rigged after the first draw has used its three numbers, so these wait for the scheduled
    // redraw.
    engine.random().rig({2, 1, 0});
    frames(4 * 60);
    EXPECT_THAT(icons.link_index, ElementsAre(0, 1, 2));
    // Four of the five seconds have passed. Ten seconds of frames at scale 0 add nothing, and the
    // last second plus two spare frames brings the redraw.
    engine.time().setTimeScale(0);
    frames(10 * 60);
    EXPECT_THAT(icons.link_index, ElementsAre(0, 1, 2));
    engine.time().setTimeScale(1);
    frames(60 + 2);
    EXPECT_THAT(icons.link_index, ElementsAre(2, 1, 0));

    icons.StopUpdateIcon();
    // A draw after the stop would give 1, 2, 0, so the unchanged 2, 1, 0 shows that none took
    // place.
    engine.random().rig({1, 2, 0});
    frames(20 * 60);
    EXPECT_THAT(icons.link_index, ElementsAre(2, 1, 0));
    EXPECT_THAT(sprites(), ElementsAre("game2", "game1", "game0")) << "the last icons stay up";
}

TEST_F(RandomIconsTest, WithFewerGamesThanPlacesEachGameShowsOnceAndTheRestStayEmpty) {
    auto& icons = row(2);
    for (int draw = 0; draw < 10; ++draw) {
        icons.UpdateIcons();
        // Only the first two places are compared as a set, because the third has no game left and
        // holds the cleared mark.
        EXPECT_THAT(std::vector<int>(icons.link_index.begin(), icons.link_index.begin() + 2),
                    UnorderedElementsAre(0, 1));
        EXPECT_EQ(icons.link_index[2], bus::RandomIconsHandling::kCleared);
        EXPECT_EQ(images[2]->sprite.name, "");
        EXPECT_FALSE(pulses[2]->isPlaying());
    }
    buttons[2]->click();
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(RandomIconsTest, AnEmptyCatalogueShowsAndSchedulesNothing) {
    auto& icons = row(0);
    icons.StartUpdateIcon();
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    frames(6 * 60);
    EXPECT_THAT(icons.link_index, ElementsAre(0, 0, 0));
    EXPECT_THAT(sprites(), ElementsAre("", "", ""));
    // The place still holds index 0 here, yet the catalogue has no entry 0, so the tap must open
    // nothing.
    buttons[0]->click();
    icons.UpdateIcons();
    EXPECT_THAT(icons.link_index, ElementsAre(-1, -1, -1));
    EXPECT_THAT(opened(), IsEmpty());
}

TEST_F(RandomIconsTest, ATapOpensTheGameNamedByTheButton) {
    auto& icons = row(3);
    // The fixture named these objects Icon0 to Icon2; the component has renamed them to their
    // place numbers.
    EXPECT_EQ(buttons[0]->object().name(), "0");
    EXPECT_EQ(buttons[2]->object().name(), "2");
    buttons[2]->click();
    EXPECT_THAT(opened(), ElementsAre("https://example.com/game0"))
        << "before the first draw every place shows 0";

    engine.random().rig({2, 0, 1});
    icons.StartUpdateIcon();
    buttons[0]->click();
    buttons[2]->click();
    // The name is read at the time of the tap: renamed to 2, the first button looks up
    // link_index[2], which is 1, and opens game1 instead of game2.
    buttons[0]->object().setName("2");
    buttons[0]->click();
    EXPECT_THAT(opened(), ElementsAre("https://example.com/game0", "https://example.com/game2",
                                      "https://example.com/game1", "https://example.com/game1"));
}

}  // namespace
}  // namespace adsgame
