/*
 * Checks the verdict on whether a finger can see and press a widget, and the wording that explains
 * a refusal. Widgets are built under the fixture's canvas, and WidgetVisibility::of judges them
 * from the world, the widget, the canvas size and a list of ad rectangles. The tests reach it
 * through two small helpers that read the shared `canvas` member, so assigning a new size there
 * changes the window shape for the verdicts that follow. Rectangles are in canvas units with the
 * origin at the centre.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/widget_fixture.h"
#include "platform/engine/ui/widget_visibility.h"

namespace widgettest {
namespace {

using engine::WidgetVisibility;
using Reason = WidgetVisibility::Reason;

class Visibility : public WidgetFixture {
  protected:
    // Reads `canvas` at the time of the call, so a test can judge the same widget again in a
    // window of another shape.
    WidgetVisibility::Verdict verdict(const engine::Widget& w, std::vector<engine::Widget::Rect> ads = {}) {
        return WidgetVisibility::of(engine.world(), w, canvas, ads);
    }
    Reason reason(const engine::Widget& w, std::vector<engine::Widget::Rect> ads = {}) {
        return verdict(w, std::move(ads)).reason;
    }

    // A size of 1920 by 1080 centred on the origin, so a widget has x -960..960 and y -540..540 to
    // lie in.
    WidgetVisibility::CanvasSize canvas = WidgetVisibility::canvasFor(1920, 1080);
};

TEST(CanvasFor, ShowsTheWholeReferenceCanvasAndTheSpareSideOfTheWindow) {
    struct Case {
        int w, h;
        float width, height;
    } const cases[] = {
        {1920, 1080, 1920, 1080},  // 16:9
        {960, 540, 1920, 1080},    // the same shape, smaller
        {2400, 1080, 2400, 1080},  // 20:9: more across
        {1440, 1080, 1920, 1440},  // 4:3: more up
    };
    // The expected sizes follow from dividing the window by the smaller of w/1920 and h/1080. For
    // 1440x1080 the ratios are 0.75 and 1, so the canvas is 1440/0.75 = 1920 by 1080/0.75 = 1440.
    // For 2400x1080 they are 1.25 and 1, so the width stays 2400.
    for (const auto& c : cases) {
        auto size = WidgetVisibility::canvasFor(c.w, c.h);
        EXPECT_FLOAT_EQ(size.width, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(size.height, c.height) << c.w << "x" << c.h;
    }
}

TEST_F(Visibility, AShownWidgetInTheWindowIsVisible) {
    auto& button = widget<engine::Button>("Play", 200, -100);
    auto v = verdict(button);
    EXPECT_TRUE(v.visible());
    EXPECT_EQ(v.describe(canvas), "visible");
}

TEST_F(Visibility, AWidgetThatIsNotShownIsNot) {
    struct Case {
        const char* name;
        std::function<void(engine::Button&)> hide;
        Reason expected;
    };
    // The first three cases differ in what is switched off but share one reason; a widget that is
    // active yet has no size gets a reason of its own.
    const Case cases[] = {
        {"inactive object", [](engine::Button& b) { b.object().setActive(false); }, Reason::NotShown},
        {"inactive parent", [](engine::Button& b) { b.object().parent()->setActive(false); },
         Reason::NotShown},
        {"disabled", [](engine::Button& b) { b.setEnabled(false); }, Reason::NotShown},
        {"scaled to nothing",
         [](engine::Button& b) {
             // One collapsed axis is enough: the height is kept, but a width of zero leaves no
             // area.
             b.object().setLocalScale({0, 1, 1});
         },
         Reason::NoArea},
    };
    for (const auto& c : cases) {
        // Each case gets its own panel, because the "inactive parent" case switches off the
        // button's parent and must not take the shared canvas with it.
        auto& panel = object(std::string("Panel ") + c.name, &canvasObject);
        auto& button = widget<engine::Button>("Button", 0, 0, &panel);
        c.hide(button);
        EXPECT_EQ(reason(button), c.expected) << c.name;
        panel.setActive(false);  // Out of the next case's way.
    }
}

TEST_F(Visibility, AWidgetOutsideALiveCanvasIsNotShown) {
    auto& stray = *object("NoCanvas").addComponent<engine::Button>();
    EXPECT_EQ(reason(stray), Reason::NotShown) << "only widgets under a canvas are drawn";
    auto& inside = widget<engine::Button>("Inside");
    // Disables the component while the canvas object stays active, so the canvas's own state has
    // to be looked at as well as the object's.
    canvasObject.getComponent<engine::Canvas>()->setEnabled(false);
    EXPECT_EQ(reason(inside), Reason::NotShown) << "a disabled canvas draws nothing";
}

TEST_F(Visibility, AWidgetMustLieWholeInsideTheWindowAtItsShape) {
    auto& edge = widget<engine::Button>("Edge", 910, 0);   // right edge at 960: flush with 16:9
    auto& past = widget<engine::Button>("Past", 1000, 0);  // right edge at 1050
    auto& low = widget<engine::Button>("Low", 0, -560);    // bottom edge at -610
    EXPECT_EQ(reason(edge), Reason::Visible);
    EXPECT_EQ(reason(past), Reason::OutsideWindow);
    EXPECT_EQ(reason(low), Reason::OutsideWindow);
    // The text gives the widget's rectangle first and then the window's, so it shows which side
    // sticks out: here 1050 against 960.
    EXPECT_EQ(verdict(past).describe(canvas),
              "outside the window (x 950..1050, y -50..50 of x -960..960, y -540..540)");

    // Half of 2400 is 1200, which takes in the right edge at 1050; the height is still 540 either
    // way, so the bottom edge at -610 stays outside.
    canvas = WidgetVisibility::canvasFor(2400, 1080);
    EXPECT_EQ(reason(past), Reason::Visible) << "a 20:9 window shows 1200 units either side";
    EXPECT_EQ(reason(low), Reason::OutsideWindow);
    // The canvas is now 1920 by 1440: 720 downwards takes in -610, while 960 across leaves out
    // 1050 again.
    canvas = WidgetVisibility::canvasFor(1440, 1080);
    EXPECT_EQ(reason(low), Reason::Visible) << "a 4:3 window shows 720 units up and down";
    EXPECT_EQ(reason(past), Reason::OutsideWindow);
}

TEST_F(Visibility, AnAdOverTheCentreHidesAWidgetButOneOverItsEdgeDoesNot) {
    auto& button = widget<engine::Button>("Button", 0, 480);    // y 430..530
    const engine::Widget::Rect topBanner{-400, 500, 400, 540};  // over its top edge only
    const engine::Widget::Rect overCentre{-400, 400, 400, 540};
    const engine::Widget::Rect elsewhere{-960, -540, -500, -400};
    // The button's centre is at y 480. The banner starts at y 500 and so misses it, although it
    // overlaps the button from 500 to 530.
    EXPECT_EQ(reason(button, {elsewhere, topBanner}), Reason::Visible);
    // The harmless ad comes first in the list, so the search has to go on past it, and the
    // description must name the ad that does the hiding.
    auto v = verdict(button, {elsewhere, overCentre});
    EXPECT_EQ(v.reason, Reason::UnderAd);
    EXPECT_EQ(v.describe(canvas), "under an ad (x -400..400, y 400..540)");
}

TEST_F(Visibility, OnlyAWidgetThatTakesAFingerDrawnAboveTheCentreCoversIt) {
    widget<engine::Button>("Under");  // Drawn first, so below.
    auto& button = widget<engine::Button>("Button");
    // At 400 wide, the label and the image both lie over the button's centre, so they are ruled
    // out for not taking a finger and not for their place.
    widget<engine::Text>("Label").width = 400;
    widget<engine::Image>("Veil").width = 400;
    EXPECT_EQ(reason(button), Reason::Visible) << "a label or a plain image above lets the finger through";

    auto& over = widget<engine::Button>("Over", 80, 0);
    EXPECT_EQ(reason(button), Reason::Visible) << "x 30..130 leaves the centre free";
    // Moved to x 40, the button spans -10..90 and so includes the centre at 0.
    over.object().setLocalPosition({40, 0, 0});
    auto v = verdict(button);
    EXPECT_EQ(v.reason, Reason::Covered);
    EXPECT_EQ(v.coveredBy, &over);
    EXPECT_EQ(v.describe(canvas), "covered at its centre by 'Canvas/Over'");
    over.interactable = false;
    EXPECT_EQ(reason(button), Reason::Visible) << "a button no finger can press does not catch one";

    widget<engine::Image>("Shield").raycastTarget = true;
    EXPECT_EQ(reason(button), Reason::Covered) << "a raycast image shields what is under it";
}

// Both widgets here have something above their centre that takes a finger: the panel has its child
// button, and the button has a raycast image on its own object. Without the exemption for a
// widget's own object and its descendants, both would count as covered.
TEST_F(Visibility, AWidgetsOwnPartsDoNotCoverIt) {
    auto& panel = widget<engine::Image>("Panel");
    panel.raycastTarget = true;
    panel.width = 800;
    auto& ok = widget<engine::Button>("Ok", 0, 0, &panel.object());
    auto& backdrop = *ok.object().addComponent<engine::Image>();
    backdrop.raycastTarget = true;
    widget<engine::Text>("Caption", 0, 0, &ok.object());
    EXPECT_EQ(reason(panel), Reason::Visible) << "a panel's buttons are part of it";
    EXPECT_EQ(reason(ok), Reason::Visible) << "a button's backdrop and label are part of it";
}

// Components are added from the weakest claim to the strongest, and the answer changes with each
// one. The text was there first and still loses, so the kind of widget decides and not the order
// of adding.
TEST_F(Visibility, TheFaceOfAnObjectIsTheWidgetAFingerWorks) {
    auto& plain = object("Plain", &canvasObject);
    EXPECT_EQ(WidgetVisibility::faceOf(plain), nullptr);
    auto& text = *plain.addComponent<engine::Text>();
    EXPECT_EQ(WidgetVisibility::faceOf(plain), &text);
    auto& image = *plain.addComponent<engine::Image>();
    image.raycastTarget = true;
    EXPECT_EQ(WidgetVisibility::faceOf(plain), &image);
    auto& button = *plain.addComponent<engine::Button>();
    EXPECT_EQ(WidgetVisibility::faceOf(plain), &button) << "a control wins over its backdrop";
}

}  // namespace
}  // namespace widgettest
