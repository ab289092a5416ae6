/*
 * Records the callbacks that components receive and checks their order and number as objects are
 * built, activated, disabled, destroyed and unloaded. Journal components append "label.call" to
 * one static list, and the helpers filter or search that list. Awake and enable callbacks arrive
 * when a build completes or an object is activated; start and the update passes need a stepped
 * frame. Destruction asked for through the world waits for the end of the next frame, so those
 * tests step once before they look for its effects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

class Lifecycle : public EngineFixture {
  protected:
    // The journal is static and outlives a test, so entries of an earlier test in the same process
    // are dropped here.
    Lifecycle() { Journal::entries().clear(); }

    // Sets the label inside a build, because awake and onEnable are noted when the build ends and
    // would otherwise carry the default "?".
    template <class T = Journal>
    T& journal(engine::SceneObject& o, const std::string& label) {
        T* j = nullptr;
        engine.world().build([&] {
            j = o.addComponent<T>();
            j->label = label;
        });
        return *j;
    }
    // Matches on the end of the entry. With the leading dot, ".update" leaves out "fixedUpdate"
    // and "lateUpdate", whose endings differ in case as well.
    std::vector<std::string> calls(std::string_view call) const {
        std::vector<std::string> out;
        for (const auto& e : Journal::entries()) {
            if (e.ends_with(call)) out.push_back(e);
        }
        return out;
    }
    // Gives the position of the first matching entry, or -1 if there is none, so two calls can be
    // compared for order.
    std::ptrdiff_t indexOf(const std::string& entry) const {
        auto& all = Journal::entries();
        auto it = std::find(all.begin(), all.end(), entry);
        return it == all.end() ? -1 : it - all.begin();
    }
};

TEST_F(Lifecycle, SceneBuildAwakesEveryComponentInExecutionOrderBeforeAnyStart) {
    engine.world().build([&] {
        auto& a = object("A");
        auto& b = object("B");
        a.addComponent<Journal>()->label = "a";
        // This type has order -100, so it goes first although its object was created second.
        b.addComponent<EarlyJournal>()->label = "early";
        object("C", &a).addComponent<Journal>()->label = "c";
        EXPECT_TRUE(Journal::entries().empty()) << "no calls until the build is complete";
    });
    // Awake and onEnable come as a pair for one component before the next gets its own; the awakes
    // are not all run first.
    EXPECT_THAT(Journal::entries(), ElementsAre("early.awake", "early.onEnable", "a.awake", "a.onEnable",
                                                "c.awake", "c.onEnable"));
    frame();
    EXPECT_THAT(calls(".start"), ElementsAre("early.start", "a.start", "c.start"));
    EXPECT_LT(indexOf("c.start"), indexOf("early.update")) << "every start of the frame before any update";
    EXPECT_THAT(calls(".update"), ElementsAre("early.update", "a.update", "c.update"));
    EXPECT_LT(indexOf("c.update"), indexOf("early.lateUpdate"));
}

TEST_F(Lifecycle, ComponentEnabledLaterGetsStartThenUpdateAndNothingBefore) {
    auto& j = journal(object("A"), "j");
    // Disabled before its first frame, the component has been awake but has not started, so its
    // start is still owed when it is enabled again.
    j.setEnabled(false);
    frames(3);
    EXPECT_THAT(calls(".start"), ElementsAre());
    EXPECT_THAT(calls(".update"), ElementsAre());
    j.setEnabled(true);
    frame();
    // The first frame runs start ahead of the fixed update too, so fixedUpdate can rely on what
    // start has set up.
    EXPECT_THAT(Journal::entries(), ElementsAre("j.awake", "j.onEnable", "j.onDisable", "j.onEnable",
                                                "j.start", "j.fixedUpdate", "j.update", "j.lateUpdate"));
}

TEST_F(Lifecycle, ObjectStartingInactiveAwakesOnFirstActivation) {
    auto& o = object("A");
    // Deactivated before the component is added, so even the awake is held back until the object
    // becomes active.
    o.setActive(false);
    journal(o, "j");
    frame();
    EXPECT_TRUE(Journal::entries().empty());
    o.setActive(true);
    EXPECT_THAT(Journal::entries(), ElementsAre("j.awake", "j.onEnable"));
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(calls(".awake").size(), 1u) << "awake runs once";
    frame();
    EXPECT_EQ(calls(".start").size(), 1u);
}

TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryAncestor) {
    auto& root = object("Root");
    auto& mid = object("Mid", &root);
    auto& leaf = object("Leaf", &mid);
    auto& j = journal(leaf, "leaf");
    root.setActive(false);
    // An object's own flag is untouched by its ancestors. The state in the hierarchy needs the
    // whole chain to be active.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(j.isActiveAndEnabled());
    mid.setActive(false);
    root.setActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "a deactivated parent still hides it";
    mid.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Only real changes of the combined state are reported. Turning Mid off while Root was already
    // off, and Root on while Mid was off, called nothing on the leaf.
    EXPECT_THAT(calls(".onDisable"), ElementsAre("leaf.onDisable"));
    EXPECT_THAT(calls(".onEnable"), ElementsAre("leaf.onEnable", "leaf.onEnable"));
}

TEST_F(Lifecycle, DeactivationStopsUpdatesAndReactivationResumesWithoutSecondStart) {
    auto& o = object("A");
    journal(o, "j");
    frame();
    o.setActive(false);
    frames(2);
    o.setActive(true);
    frame();
    EXPECT_EQ(calls(".start").size(), 1u);
    // One update from the frame before the deactivation and one from the frame after the
    // reactivation; the two frames between add none.
    EXPECT_EQ(calls(".update").size(), 2u);
}

TEST_F(Lifecycle, FixedUpdateRunsOncePerSixtiethOfScaledTime) {
    journal(object("A"), "j");
    // Ten frames of 1/30 s cover 1/3 s, which holds 20 steps of 1/60 s, so a frame here runs two
    // fixed updates.
    frames(10, 1.0 / 30.0);
    EXPECT_EQ(calls(".fixedUpdate").size(), 20u);
    engine.time().setTimeScale(0);
    frames(10, 1.0 / 30.0);
    EXPECT_EQ(calls(".fixedUpdate").size(), 20u) << "nothing moves at time scale 0";
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& parent = object("Parent");
    auto& child = object("Child", &parent);
    auto& j = journal(child, "child");
    // These refs watch the objects without keeping them alive and turn empty once they are
    // destroyed, so they can be tested where a plain reference would dangle.
    engine::Ref<engine::SceneObject> parentRef(parent);
    engine::Ref<Journal> journalRef(j);
    frame();
    // Destroying the parent takes the child and its components along. Until the flush the child
    // can still be found by name.
    engine.world().destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    EXPECT_EQ(engine.world().find("Child"), &child);
    frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(journalRef);
    EXPECT_EQ(journalRef.get(), nullptr);
    EXPECT_EQ(engine.world().find("Child"), nullptr);
    EXPECT_THAT(calls(".onDisable"), ElementsAre("child.onDisable"));
    EXPECT_LT(indexOf("child.onDisable"), indexOf("child.onDestroy"));
    EXPECT_LT(indexOf("child.update"), indexOf("child.onDestroy")) << "the frame of the request ran in full";
}

TEST_F(Lifecycle, DestroyInsideOnDestroyHappensInTheSameFlush) {
    struct Chain : engine::Component {
        static void describe(engine::TypeBuilder<Chain>& t) { t.name("LifecycleChain"); }
        engine::Ref<engine::SceneObject> next;
        void onDestroy() override {
            // Runs while the world is already flushing destroyed objects. The new request has to
            // join that flush, or B would remain until the end of another frame.
            if (next) world().destroy(*next);
        }
    };
    auto& a = object("A");
    auto& b = object("B");
    a.addComponent<Chain>()->next = engine::Ref<engine::SceneObject>(b);
    engine::Ref<engine::SceneObject> bRef(b);
    engine.world().destroy(a);
    frame();
    EXPECT_FALSE(bRef);
}

TEST_F(Lifecycle, OnDestroyMayAddComponentsAndCannotStartRoutines) {
    struct Mourner : engine::Component {
        static void describe(engine::TypeBuilder<Mourner>& t) { t.name("LifecycleMourner"); }
        engine::Routine haunt() {
            for (;;) {
                ++*steps;
                co_await engine::nextFrame();
            }
        }
        void onDestroy() override {
            // Adds to the component list of an object that is being destroyed, which the flush has
            // to tolerate.
            object().addComponent<Journal>()->label = "late";
            // The routine would count a step each time it ran, so a count of 0 proves that its
            // body was never entered.
            started = static_cast<bool>(startRoutine(haunt()));
        }
        std::shared_ptr<int> steps = std::make_shared<int>(0);
        bool started = true;
    };
    auto& o = object("O");
    auto* mourner = o.addComponent<Mourner>();
    // Shares ownership of the counter, because the component is gone by the time the count is
    // read.
    auto steps = mourner->steps;
    engine.world().destroy(o);
    frame();
    EXPECT_EQ(engine.routines().runningCount(), 0u) << "a routine of a dying component never runs";
    frames(3);
    EXPECT_EQ(*steps, 0);
}

TEST_F(Lifecycle, UnloadKeepsPersistentRootsOnly) {
    auto& kept = object("Kept");
    auto& gone = object("Gone");
    journal(kept, "kept");
    journal(gone, "gone");
    engine.world().markPersistent(kept);
    engine::Ref<engine::SceneObject> keptRef(kept), goneRef(gone);
    // Unlike a destroy request, unloading takes effect at once; no frame is stepped before the
    // checks.
    engine.world().unloadScene();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_THAT(calls(".onDestroy"), ElementsAre("gone.onDestroy"));
}

TEST_F(Lifecycle, ApplicationPauseReachesLiveComponents) {
    journal(object("A"), "on");
    journal(object("B"), "off").setEnabled(false);
    engine.setApplicationPaused(true);
    // Repeating the same state is ignored, so a single pause is noted.
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    // Only the enabled component hears of the pause and the resume.
    EXPECT_THAT(calls("pause"), ElementsAre("on.pause"));
    EXPECT_THAT(calls("resume"), ElementsAre("on.resume"));
}

TEST_F(Lifecycle, ComponentsFoundByTypeAndByRegisteredName) {
    engine::TypeRegistry::instance().add<Journal>();  // Names resolve once a type is registered.
    auto& o = object("A");
    auto& j = journal<EarlyJournal>(o, "j");
    EXPECT_EQ(o.getComponent<EarlyJournal>(), &j);
    EXPECT_EQ(o.getComponent<Journal>(), &j) << "a base type finds the derived component";
    EXPECT_EQ(o.getComponent("EarlyJournal"), &j);
    // Lookup by name follows base types as lookup by class does, so "Journal" finds the
    // EarlyJournal component.
    EXPECT_EQ(o.getComponent("Journal"), &j);
    EXPECT_EQ(o.getComponent("NoSuchType"), nullptr);
}

TEST_F(Lifecycle, DisablingInsideUpdateSkipsLaterComponentsOfThatPass) {
    struct Disabler : engine::Component {
        // Order -1 runs before the default order, so the disabler acts first although it was added
        // after the victim.
        static void describe(engine::TypeBuilder<Disabler>& t) { t.name("LifecycleDisabler").order(-1); }
        engine::Ref<Journal> victim;
        void update() override {
            // The victim is due later in the same pass, so its enabled state has to be checked
            // just before its call and not only when the pass begins.
            if (victim) victim->setEnabled(false);
        }
    };
    auto& o = object("A");
    auto& victim = journal(o, "victim");
    o.addComponent<Disabler>()->victim = engine::Ref<Journal>(victim);
    frame();
    EXPECT_THAT(calls(".update"), ElementsAre()) << "the disabler runs first and the victim is skipped";
}

}  // namespace
}  // namespace enginetest
