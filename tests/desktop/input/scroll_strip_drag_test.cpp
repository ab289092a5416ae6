/*
 * Checks how a finger on a scrolling strip is shared between the strip and the buttons lying on
 * it. A touch first presses the button under it; once it has travelled far enough the button lets
 * go unclicked and the strip's content follows the finger within its limits.
 */
#include "desktop/desktop_fixture.h"
#include "desktop/input/pointer_input.h"
#include "platform/engine/ui/scroll_strip.h"

namespace {

// A strip of two buttons 300 apart in a content object that may slide between x = -300 and 0.
class ScrollStripDrag : public desktoptest::DesktopFixture {
  protected:
    ScrollStripDrag() {
        strip = &widget<engine::ScrollStrip>("Strip", 0, 0, 1920, 300);
        content = &place("Content", 0, 0);
        strip->content = content;
        strip->minX = -300;
        strip->maxX = 0;
        first = &button("First", 0, 0, firstClicks, content);
        second = &button("Second", 300, 0, secondClicks, content);
    }

    float contentX() const { return content->localPosition().x; }

    desktop::PointerInput pointer{engine};
    engine::ScrollStrip* strip = nullptr;
    engine::SceneObject* content = nullptr;
    engine::Button* first = nullptr;
    engine::Button* second = nullptr;
    int firstClicks = 0, secondClicks = 0;
};

TEST_F(ScrollStripDrag, ATapOnAButtonOfTheStripStaysATap) {
    pointer.down(1, 0, 0);
    // Half of the allowed slop is too little to become a drag, so the content must not move at
    // all.
    pointer.move(1, engine::ScrollStrip::kSlop / 2, 0);
    pointer.up(1, engine::ScrollStrip::kSlop / 2, 0);
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(contentX(), 0);
}

TEST_F(ScrollStripDrag, ADragOffAButtonScrollsWithoutPressingIt) {
    pointer.down(1, 20, 0);
    pointer.move(1, -100, 0);
    EXPECT_FALSE(first->pressed()) << "the button lets go once the finger travels";
    // From x = 20 to -100 is -120: the whole travel counts, including the part made before the
    // drag was recognised.
    EXPECT_NEAR(contentX(), -120, 1e-3);
    pointer.move(1, -200, 0);
    pointer.up(1, -200, 0);
    EXPECT_NEAR(contentX(), -220, 1e-3);
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(secondClicks, 0);
}

TEST_F(ScrollStripDrag, TheStripStopsAtItsEndsAndScrollsFromItsEmptyParts) {
    pointer.down(1, 700, 0);  // Between buttons: the strip itself.
    // The finger travels -1600, far more than the strip may slide, so the content stops at minX.
    pointer.move(1, -900, 0);
    EXPECT_NEAR(contentX(), -300, 1e-3);
    pointer.up(1, -900, 0);
    pointer.down(1, 700, 0);
    // This drag starts with the content at -300 and travels 800 to the right, which is clamped to
    // maxX, 0.
    pointer.move(1, 1500, 0);
    pointer.up(1, 1500, 0);
    EXPECT_NEAR(contentX(), 0, 1e-3);
}

}  // namespace
