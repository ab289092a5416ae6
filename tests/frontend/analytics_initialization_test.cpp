/*
 * Checks the analytics component from the start of its dependency check to the events it sends.
 * The check ends apart from the frames, and its result reaches the game on a later frame, so the
 * tests split it into a begin and a finish step and act in between. Whether events are sent hangs
 * on a static flag, which the fixture clears for each test, and the static instance lets later
 * scenes reach the component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/analytics_initialization.h"
#include "frontend/control_selection.h"
#include "frontend/frontend_fixture.h"
#include "progress/data_storage.h"
#include "progress/scene_contract.h"

namespace bustest {
namespace {

using bus::AnalyticsInitialization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Analytics : public FrontendFixture {
  protected:
    // Runs a single frame so that the component starts its check. The outcome is not yet applied
    // on return, which gives a test room to send an event or destroy the component first.
    AnalyticsInitialization& beginCheck() {
        openScene(bus::scenes::kSplash);
        auto& component = spawn<AnalyticsInitialization>("Analytics");
        frame();
        return component;
    }
    // Waiting only ends the check; the frame after it is what brings the result into the
    // component's state.
    void finishCheck() {
        analyticsSink().waitForCheck();
        frame();
    }
};

TEST_F(Analytics, EventsBeforeTheCheckEndsAreDroppedAndLaterOnesSent) {
    AnalyticsInitialization& component = beginCheck();
    // Until the result arrives, the status reads as unavailable.
    EXPECT_EQ(component.dependencyStatus, analytics::DependencyStatus::UnavailableOther);
    component.LogEvent("TooEarly");
    finishCheck();
    EXPECT_EQ(component.dependencyStatus, analytics::DependencyStatus::Available);
    EXPECT_TRUE(AnalyticsInitialization::analyticsInitialized);
    EXPECT_TRUE(analyticsSink().collectionEnabled());
    EXPECT_FALSE(logLines.contains("TooEarly")) << "a dropped event is not logged either";

    component.LogEvent("CareerLevel1start");
    EXPECT_THAT(sentEvents(), ElementsAre("CareerLevel1start"));
    ASSERT_FALSE(logLines.lines().empty());
    EXPECT_EQ(logLines.lines().back().text, "CareerLevel1start");
    // Event names are logged at error level although nothing has failed, so an error line in the
    // log does not by itself mean trouble.
    EXPECT_EQ(logLines.lines().back().level, engine::LogLevel::Error);
}

TEST_F(Analytics, EnablingCollectionIsLoggedAtItsLevels) {
    beginCheck();
    finishCheck();
    // Copies every line logged so far, so any further line logged during start-up would fail the
    // comparison.
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    for (const auto& line : logLines.lines())
        lines.emplace_back(line.level, line.text);
    EXPECT_THAT(lines,
                ElementsAre(std::pair(engine::LogLevel::Error, std::string("Enabling data collection.")),
                            std::pair(engine::LogLevel::Info, std::string("Set user properties."))));
}

// The level scene sends its events long after the first scene has gone.
TEST_F(Analytics, AnEventFromALaterSceneIsSent) {
    beginCheck();
    finishCheck();
    openScene(bus::scenes::kControlSelection);
    ASSERT_TRUE(AnalyticsInitialization::instance);
    bus::ControlSelection* screen = nullptr;
    // The control screen stands in for any later sender: it is not given the component, and its
    // event must still arrive after the splash scene has been replaced.
    world().build([&] {
        object("DataStorage").addComponent<bus::DataStorage>();
        screen = object("Controls").addComponent<bus::ControlSelection>();
    });
    frame();
    screen->ControlsHandling("Single");
    EXPECT_THAT(sentEvents(), ElementsAre("singleCntrl"));
}

TEST_F(Analytics, ACheckThatEndsAfterTheComponentIsGoneStillEnablesAnalytics) {
    AnalyticsInitialization& component = beginCheck();
    // The object is gone while the check is still running, so the code that handles the result
    // must not rely on the component being alive.
    world().destroy(component.object());
    frame();
    ASSERT_FALSE(AnalyticsInitialization::instance);
    finishCheck();
    EXPECT_TRUE(AnalyticsInitialization::analyticsInitialized);
    EXPECT_TRUE(analyticsSink().collectionEnabled());
}

TEST_F(Analytics, AnUnavailableServiceIsReportedOnceAndDropsEveryEvent) {
    // A directory takes the path of the event file, so the file cannot be opened for writing. It
    // has to be there before the check begins.
    std::filesystem::create_directories(dataDir /
                                        analytics::LocalEventSink::kEventFile);  // cannot be written
    AnalyticsInitialization& component = beginCheck();
    finishCheck();
    EXPECT_EQ(component.dependencyStatus, analytics::DependencyStatus::UnavailablePermission);
    EXPECT_FALSE(AnalyticsInitialization::analyticsInitialized);
    EXPECT_TRUE(logLines.contains("UnavailablePermission"));
    EXPECT_FALSE(logLines.contains("Enabling data collection."));
    component.LogEvent("CoahHome");
    EXPECT_THAT(sentEvents(), IsEmpty());
}

TEST_F(Analytics, ASecondComponentRemovesItselfAndTheFirstStaysRegistered) {
    AnalyticsInitialization& first = beginCheck();
    auto& second = spawn<AnalyticsInitialization>("Analytics2");
    // Taken before the frame that destroys the second component, since `second` must not be used
    // afterwards; the reference then tests false once the object is gone.
    const engine::Ref<engine::SceneObject> secondObject = second.object();
    frame();
    EXPECT_EQ(AnalyticsInitialization::instance.get(), &first);
    EXPECT_FALSE(secondObject);
    finishCheck();
    openScene(bus::scenes::kLevel);
    EXPECT_EQ(AnalyticsInitialization::instance.get(), &first) << "kept across scene loads";
}

}  // namespace
}  // namespace bustest
