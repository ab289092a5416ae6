/*
 * Checks a browser that shows one child of its object at a time and disables the button that would
 * lead past either end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/frontend_fixture.h"
#include "frontend/vehicle_selection.h"
#include "platform/engine/ui/button.h"

namespace bustest {
namespace {

using ::testing::ElementsAre;

// The constructor builds the scene and runs no frame, so the browser must have made its first
// choice by the time build returns. The cars start hidden, which means a visible one was turned on
// by the browser.
class Browser : public FrontendFixture {
  protected:
    Browser() {
        world().build([&] {
            auto& holder = object("Cars");
            for (const char* name : {"Car0", "Car1", "Car2"})
                object(name, &holder).setActive(false);
            previous = object("Previous").addComponent<engine::Button>();
            next = object("Next").addComponent<engine::Button>();
            browser = holder.addComponent<bus::VehicleSelection>();
            browser->previousButton = previous;
            browser->nextButton = next;
        });
    }
    // One flag for each car in child order; the buttons are separate objects and do not appear.
    std::vector<bool> childrenShown() const {
        std::vector<bool> shown;
        for (const auto& child : browser->object().children())
            shown.push_back(child->activeSelf());
        return shown;
    }

    bus::VehicleSelection* browser = nullptr;
    engine::Button* previous = nullptr;
    engine::Button* next = nullptr;
};

// ChangeCar takes a step, not an index: +1, +1 and -1 lead from car 0 to 1, 2 and back to 1.
TEST_F(Browser, ShowsOneChildAtATimeAndDisablesTheButtonAtEachEnd) {
    EXPECT_THAT(childrenShown(), ElementsAre(true, false, false));
    EXPECT_FALSE(previous->interactable);
    EXPECT_TRUE(next->interactable);

    browser->ChangeCar(1);
    EXPECT_THAT(childrenShown(), ElementsAre(false, true, false));
    EXPECT_TRUE(previous->interactable);
    EXPECT_TRUE(next->interactable);

    browser->ChangeCar(1);
    EXPECT_THAT(childrenShown(), ElementsAre(false, false, true));
    EXPECT_TRUE(previous->interactable);
    EXPECT_FALSE(next->interactable);

    browser->ChangeCar(-1);
    EXPECT_THAT(childrenShown(), ElementsAre(false, true, false));
}

}  // namespace
}  // namespace bustest
