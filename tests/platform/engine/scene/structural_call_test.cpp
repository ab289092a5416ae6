/*
 * Checks what happens when a component makes a wholesale call (unloadScene, clear or loadSceneNow)
 * from inside one of its own callbacks. Each StructuralCase picks the callback, the call and the
 * expected outcome. The test stores the callback's name in a StructuralCaller, whose callbacks all
 * go through at(), and at() runs the test's own function when the names match. That function makes
 * the call and counts the objects at once, while the callback is still on the stack. Frames then
 * run, and the log, the object count and the active scene show whether the call was refused or put
 * off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/scene/scene_files_fixture.h"

// A call that frees objects wholesale (unloadScene, clear, a scene switch), made by a component while the
// world walks its objects, would pull the objects out from under that walk: it is refused or put off.
namespace enginetest {
namespace {

enum class Call { UnloadScene, Clear, LoadSceneNow };
enum class Outcome { Refused, Deferred };

struct StructuralCase {
    const char* name;
    const char* during;  // The component call that makes it.
    Call call;
    Outcome outcome;
    const char* errorNames;  // The call the error line names, when refused.
};

// Makes the structural call from the one component call `during` names, once.
class StructuralCaller : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<StructuralCaller>& t) { t.name("StructuralCaller"); }

    void awake() override { at("awake"); }
    void onEnable() override { at("onEnable"); }
    void start() override { at("start"); }
    void fixedUpdate() override { at("fixedUpdate"); }
    void update() override { at("update"); }
    void lateUpdate() override { at("lateUpdate"); }
    void onDisable() override { at("onDisable"); }
    void onDestroy() override { at("onDestroy"); }

    std::string during;
    // Held by the test: the call may free this component while it runs.
    const std::function<void()>* act = nullptr;

  private:
    void at(const char* call) {
        // Clearing the name before the call makes it happen once: update would match again on the
        // next frame, and a clear made here could bring on further callbacks. Nothing after the
        // call touches a member, since the component may be gone by then.
        if (during != call) return;
        during.clear();
        (*act)();
    }
};

class StructuralCalls : public SceneFiles, public ::testing::WithParamInterface<StructuralCase> {
  protected:
    std::size_t errorLines() const {
        // The comparison adds as 0 or 1, so n counts the error lines and other levels add nothing.
        std::size_t n = 0;
        for (const auto& line : logLines.lines())
            n += line.level == engine::LogLevel::Error;
        return n;
    }
};

TEST_P(StructuralCalls, InsideAWalkAreRefusedOrPutOffAndTheWalkEndsSafely) {
    const StructuralCase& c = GetParam();
    // Two empty scenes: index 0 is loaded now, and index 1 gives loadSceneNow a real target, so a
    // failed load comes from the refusal and not from a bad index.
    sceneList({R"({"objects": []})", R"({"objects": []})"});
    std::string error;
    ASSERT_TRUE(scenes().loadSceneNow(0, &error)) << error;

    // Held through a Ref because it is tested after the call, when a plain reference could dangle.
    // The plain reference to the caller is used after the first frame only in the onDisable and
    // onDestroy cases, where the call has not been made yet.
    engine::Ref<engine::SceneObject> bystander(object("Bystander"));
    engine::SceneObject& caller = object("Caller");
    // Both start at the value the checks would reject: true must become false for a refused load,
    // and 0 must become 2, so a callback that never ran fails the test.
    bool loadResult = true;
    std::size_t objectsJustAfter = 0;
    const std::function<void()> act = [&] {
        switch (c.call) {
            case Call::UnloadScene:
                engine.world().unloadScene();
                break;
            case Call::Clear:
                engine.world().clear();
                break;
            case Call::LoadSceneNow:
                loadResult = scenes().loadSceneNow(1, &error);
                break;
        }
        objectsJustAfter = engine.world().objectCount();
    };
    StructuralCaller* component = nullptr;
    // The fields are filled inside build so that they are in place before awake runs. Otherwise
    // the awake cases would find no name to match and the call would never be made.
    engine.world().build([&] {
        component = caller.addComponent<StructuralCaller>();
        component->during = c.during;
        // In most refused cases the component outlives this local function. Its name has been
        // cleared by then, so later callbacks return before they follow the pointer.
        component->act = &act;
    });
    frame();
    // These two callbacks need a push from outside, and the frame after it gives a put-off clear
    // the time to take effect.
    if (std::string(c.during) == "onDisable") caller.setActive(false);
    if (std::string(c.during) == "onDestroy") engine.world().destroy(caller);
    frame();

    // Bystander and Caller make 2. A clear carried out on the spot would give 0 here, and in the
    // onDestroy cases the caller still counts while its own callback runs.
    EXPECT_EQ(objectsJustAfter, 2u) << "the call was made, and the walk's objects outlived it";
    if (c.outcome == Outcome::Refused) {
        EXPECT_EQ(errorLines(), 1u);
        EXPECT_TRUE(logLines.contains(c.errorNames)) << "the error line names " << c.errorNames;
        EXPECT_TRUE(bystander) << "nothing was unloaded";
        if (c.call == Call::LoadSceneNow) {
            EXPECT_FALSE(loadResult);
        }
        // A refused load must leave the first scene active, not just return false.
        EXPECT_EQ(scenes().activeSceneIndex(), 0);
    } else {
        EXPECT_EQ(errorLines(), 0u);
        EXPECT_EQ(engine.world().objectCount(), 0u) << "done with the frame's destroys";
    }
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters and digits. errorNames is read only for refused cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, StructuralCalls,
    ::testing::Values(
        // The case that freed the walk's components under World::wake.
        StructuralCase{"UnloadSceneInAwake", "awake", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"UnloadSceneInOnEnable", "onEnable", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"UnloadSceneInStart", "start", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"UnloadSceneInFixedUpdate", "fixedUpdate", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"UnloadSceneInUpdate", "update", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"UnloadSceneInLateUpdate", "lateUpdate", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"UnloadSceneInOnDisable", "onDisable", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"UnloadSceneInOnDestroy", "onDestroy", Call::UnloadScene, Outcome::Refused,
                       "World::unloadScene"},
        StructuralCase{"ClearInAwake", "awake", Call::Clear, Outcome::Deferred, ""},
        StructuralCase{"ClearInUpdate", "update", Call::Clear, Outcome::Deferred, ""},
        StructuralCase{"ClearInOnDisable", "onDisable", Call::Clear, Outcome::Deferred, ""},
        StructuralCase{"ClearInOnDestroy", "onDestroy", Call::Clear, Outcome::Deferred, ""},
        StructuralCase{"LoadSceneNowInAwake", "awake", Call::LoadSceneNow, Outcome::Refused,
                       "SceneManager::loadSceneNow"},
        StructuralCase{"LoadSceneNowInUpdate", "update", Call::LoadSceneNow, Outcome::Refused,
                       "SceneManager::loadSceneNow"},
        StructuralCase{"LoadSceneNowInOnDestroy", "onDestroy", Call::LoadSceneNow, Outcome::Refused,
                       "SceneManager::loadSceneNow"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace enginetest
