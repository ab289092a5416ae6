/*
 * Tests which widget a finger at a canvas point lands on, and the draw order behind that choice.
 * topmostAt has to return the widget drawn last among those that cover the point and can take the
 * finger, or null when there is none. inDrawOrder lists live widgets bottom first, following the
 * hierarchy within a canvas. The tests build small overlapping layouts, change one thing such as a
 * flag, a parent or a sort order, and ask again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_hit_test.h"
#include "platform/engine/ui/widget_fixture.h"

namespace widgettest {
namespace {

using engine::UiHitTest;

class HitTest : public WidgetFixture {
  protected:
    engine::Widget* at(float x, float y) { return UiHitTest::topmostAt(engine.world(), x, y); }
};

TEST_F(HitTest, PicksTheLastDrawnOfOverlappingButtons) {
    auto& below = widget<engine::Button>("Below", 0, 0);
    auto& panel = object("Panel", &canvasObject);
    auto& above = widget<engine::Button>("Above", 40, 0, &panel);
    // x 30 lies inside both buttons, and Above wins though it sits one level deeper, because its
    // panel comes later under the canvas. x -45 is 85 units left of Above's centre and out of its
    // reach.
    EXPECT_EQ(at(30, 0), &above);
    EXPECT_EQ(at(-45, 0), &below) << "only the lower one reaches x -45";
    EXPECT_EQ(at(0, 200), nullptr);
}

TEST_F(HitTest, FallsThroughToTheButtonBelowWhenTheTopOneCannotBePressed) {
    struct Case {
        const char* name;
        std::function<void(engine::Button&)> spoil;
    };
    const Case cases[] = {
        {"inactive", [](engine::Button& b) { b.object().setActive(false); }},
        {"disabled", [](engine::Button& b) { b.setEnabled(false); }},
        {"not interactable", [](engine::Button& b) { b.interactable = false; }},
    };
    for (const auto& c : cases) {
        auto& below = widget<engine::Button>("Below");
        auto& above = widget<engine::Button>("Above");
        // The spoiled top button stays in the world but remains unpressable, so only the lower one
        // has to be moved aside before the next case.
        c.spoil(above);
        EXPECT_EQ(at(0, 0), &below) << c.name;
        below.object().setActive(false);  // Out of the next case's way.
    }
}

TEST_F(HitTest, ImagesShieldWhatIsBelowOnlyWhenTheyAreRaycastTargets) {
    auto& button = widget<engine::Button>("Button");
    auto& label = widget<engine::Text>("Label");
    auto& veil = widget<engine::Image>("Veil");
    // The veil now spans x -200 to 200, so the later point at x 150 is on the veil but beyond the
    // button's default width.
    label.width = veil.width = 400;
    EXPECT_EQ(at(0, 0), &button) << "a label and a plain image let the finger through";
    veil.raycastTarget = true;
    EXPECT_EQ(at(0, 0), &veil);
    EXPECT_EQ(at(150, 0), &veil) << "a shield needs nothing under it to catch the finger";
}

TEST_F(HitTest, ButtonWinsOverItsOwnBackdropImage) {
    auto& button = widget<engine::Button>("Button");
    // Button and image share one object and so one centre. The image is added second, yet the
    // button must win for as long as it can be pressed.
    auto* backdrop = button.object().addComponent<engine::Image>();
    backdrop->raycastTarget = true;
    EXPECT_EQ(at(0, 0), &button);
    button.interactable = false;
    EXPECT_EQ(at(0, 0), backdrop) << "a dead button's backdrop still shields what is under it";
}

TEST_F(HitTest, HigherSortOrderCanvasIsOnTopWhateverTheHierarchySays) {
    auto& front = widget<engine::Button>("Front");
    // The overlay is created later and would be on top by hierarchy alone. Its untouched sort
    // order lies between -1 and 5, so changing only the first canvas puts it in front and then
    // behind.
    canvasObject.getComponent<engine::Canvas>()->sortOrder = 5;
    auto& overlay = object("Overlay");
    overlay.addComponent<engine::Canvas>();
    auto& back = widget<engine::Button>("Back", 0, 0, &overlay);
    EXPECT_EQ(at(0, 0), &front);
    canvasObject.getComponent<engine::Canvas>()->sortOrder = -1;
    EXPECT_EQ(at(0, 0), &back);
}

TEST_F(HitTest, OnlyWidgetsUnderALiveCanvasTakeTheFinger) {
    auto& loose = object("Loose");
    loose.addComponent<engine::Button>();
    EXPECT_EQ(at(0, 0), nullptr) << "a widget outside every canvas";

    auto& button = widget<engine::Button>("Button");
    canvasObject.setActive(false);
    EXPECT_EQ(at(0, 0), nullptr) << "an inactive canvas";
    canvasObject.setActive(true);
    canvasObject.getComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(at(0, 0), nullptr) << "a disabled canvas";
    canvasObject.getComponent<engine::Canvas>()->setEnabled(true);
    // Finding the button again shows that the nulls above came from the canvas's state and not
    // from a misplaced button.
    EXPECT_EQ(at(0, 0), &button);
}

TEST_F(HitTest, RectangleIsCentredOnTheObjectAndFollowsItsScale) {
    auto& panel = object("Panel", &canvasObject);
    panel.setLocalPosition({300, -100, 0});
    auto& button = widget<engine::Button>("Button", 50, 0, &panel);
    button.width = 200;
    button.height = 40;
    // The centre is 300 + 50 = 350 across and -100 down, so the rectangle covers x 250 to 450 and
    // y -120 to -80. The three points lie one unit inside or outside its edges.
    EXPECT_EQ(at(449, -81), &button);
    EXPECT_EQ(at(451, -100), nullptr);
    EXPECT_EQ(at(350, -121), nullptr);
    // The offset becomes 100 and the width 400, so the button now covers x 200 to 600. 540 was
    // well past the old edge at 450.
    panel.setLocalScale({2, 2, 1});
    EXPECT_EQ(at(540, -100), &button) << "the panel's scale doubles the offset and the size";
}

TEST_F(HitTest, DrawOrderListsLiveWidgetsBottomFirst) {
    auto& a = widget<engine::Image>("A");
    auto& b = widget<engine::Text>("B");
    auto& hidden = widget<engine::Button>("Hidden");
    hidden.object().setActive(false);
    auto& c = widget<engine::Slider>("C", 0, 0, &a.object());
    // A parent is drawn before its children and a whole subtree before the next sibling, which
    // puts C between A and B although it was made last. The inactive button is left out.
    EXPECT_EQ(UiHitTest::inDrawOrder(engine.world()), (std::vector<engine::Widget*>{&a, &c, &b}));
}

TEST_F(HitTest, DrawOrderFollowsTheHierarchyAsItChangesBetweenCalls) {
    auto& a = widget<engine::Image>("A");
    auto& b = widget<engine::Text>("B");
    // Asks afresh after each change to the same world, so an order remembered from an earlier call
    // would fail here.
    auto order = [&] { return UiHitTest::inDrawOrder(engine.world()); };
    EXPECT_EQ(order(), (std::vector<engine::Widget*>{&a, &b}));
    // B leaves the canvas inside A and then comes back on its own. Only the final hierarchy may
    // count: A is outside every canvas and B is directly under one.
    b.object().setParent(&a.object());
    a.object().setParent(nullptr);
    b.object().setParent(&canvasObject);
    EXPECT_EQ(order(), (std::vector<engine::Widget*>{&b})) << "A moved out of the canvas";
    auto* extra = canvasObject.addComponent<engine::Image>();
    EXPECT_EQ(order(), (std::vector<engine::Widget*>{extra, &b})) << "a widget added on the canvas itself";
    engine.world().destroy(b.object());
    // Finishes the destroy without running a frame. B's reference must not be used after this.
    engine.world().flushDestroys();
    EXPECT_EQ(order(), (std::vector<engine::Widget*>{extra})) << "B destroyed";
}

}  // namespace
}  // namespace widgettest
