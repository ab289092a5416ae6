/*
 * Shows numbered messages through TextAnim and checks the picture, the log line and the moment of
 * hiding. ShowText takes a TextType or a plain number, and either one serves as the index into
 * sprites. Hiding runs on game time, five seconds after a message is shown.
 */
#include <gtest/gtest.h>

#include "level/text_anim.h"
#include "platform/engine/ui/image.h"
#include "progress/game_fixture.h"

namespace bustest {
namespace {

using bus::TextAnim;
using bus::TextType;

class TextAnimTest : public GameFixture {
  protected:
    // The component sits on the parent and the picture on a child, so hiding the picture leaves
    // TextAnim's own object active.
    TextAnimTest() {
        world().build([&] {
            anim = object("Messages").addComponent<TextAnim>();
            auto& picture = object("Picture", &anim->object());
            picture.setActive(false);
            image = picture.addComponent<engine::Image>();
            anim->image = image;
            for (int i = 0; i < 9; ++i)
                anim->sprites.push_back({"message" + std::to_string(i)});
        });
    }
    bool shown() const { return image->object().activeSelf(); }

    TextAnim* anim = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(TextAnimTest, AMessageShowsItsPictureForFiveSeconds) {
    anim->ShowText(TextType::Emergency);
    EXPECT_TRUE(shown());
    EXPECT_EQ(image->sprite.name, "message7");
    EXPECT_TRUE(logLines.contains("Emergency     7"));
    // 49 frames make 4.9 s and two more make 5.1 s, so rounding around exactly 5 does not matter.
    frames(49, 0.1);
    EXPECT_TRUE(shown());
    frames(2, 0.1);
    EXPECT_FALSE(shown());
}

TEST_F(TextAnimTest, TheEarliestMessagesTimerHidesTheLaterMessage) {
    anim->ShowText(TextType::GrabAxe);
    frames(30, 0.1);
    anim->ShowText(4);
    EXPECT_EQ(image->sprite.name, "message4");
    EXPECT_TRUE(logLines.contains("ClimbLadderAndExtinguishFire     4"));
    // Now 5.1 s after the first message but only 2.1 s after the second.
    frames(21, 0.1);
    EXPECT_FALSE(shown());
}

TEST_F(TextAnimTest, TheMessageStaysWhileGameTimeStands) {
    anim->ShowText(TextType::DriveHospital);
    engine->time().setTimeScale(0);
    frames(100, 0.1);
    EXPECT_TRUE(shown());
}

TEST_F(TextAnimTest, AMessageWithoutAPictureIsReportedAndNothingShows) {
    // Indices 0 to 6 remain, so 7 is the first one missing.
    anim->sprites.resize(7);
    anim->ShowText(TextType::Emergency);
    anim->ShowText(12);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(logLines.contains("Messages: TextAnim.sprites has no picture for message 7"));
    EXPECT_TRUE(logLines.contains("Messages: TextAnim.sprites has no picture for message 12"));
}

}  // namespace
}  // namespace bustest
