/*
 * Checks that an engine steps its systems by slot at each point of the frame, and by order of
 * adding within a slot. Journalling systems share one list of strings, which the fixture owns and
 * filters by call. A one-shot callback lets a system add others in the middle of a walk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/engine_system.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// Writes "<name>.<call>" into the journal at every point of the frame it is stepped at.
class SlotJournal : public engine::EngineSystem {
  public:
    SlotJournal(engine::SystemSlot slot, std::string name, std::vector<std::string>& journal)
        : EngineSystem(slot), name_(std::move(name)), journal_(journal) {}

    void onInput() override { note("input"); }
    void onFixedStep(float /*dt*/) override { note("fixed"); }
    void onRender() override { note("render"); }
    void onFrameEnd() override {
        note("end");
        // The callback is emptied before it runs, so it fires once and later frames add no further
        // systems.
        if (onEnd) std::exchange(onEnd, nullptr)();
    }
    void onApplicationPause(bool /*paused*/) override { note("pause"); }

    std::function<void()> onEnd;

  private:
    void note(const char* call) { journal_.push_back(name_ + "." + call); }

    std::string name_;
    std::vector<std::string>& journal_;
};

class SystemOrder : public EngineFixture {
  protected:
    // Takes the systems out of the engine while they still exist: this body runs before the
    // members are destroyed, and the engine belongs to the base class.
    ~SystemOrder() override {
        for (auto& s : made)
            engine.removeSystem(*s);
    }
    SlotJournal& add(engine::SystemSlot slot, const std::string& name) {
        // Held by pointer so that a system keeps its address when the vector grows, even when one
        // is added during a walk.
        made.push_back(std::make_unique<SlotJournal>(slot, name, journal));
        engine.addSystem(*made.back());
        return *made.back();
    }
    // Keeps journal order. Callers pass the leading dot, so ".input" picks "physics.input" but not
    // "input.render".
    std::vector<std::string> calls(std::string_view call) const {
        std::vector<std::string> out;
        for (const auto& e : journal) {
            if (e.ends_with(call)) out.push_back(e);
        }
        return out;
    }

    std::vector<std::string> journal;
    std::vector<std::unique_ptr<SlotJournal>> made;
};

TEST_F(SystemOrder, EveryPointOfTheFrameStepsSystemsBySlotWhicheverWasAddedFirst) {
    add(engine::SystemSlot::Physics, "physics");
    add(engine::SystemSlot::HostInput, "input");
    add(engine::SystemSlot::Scenes, "scenes");
    add(engine::SystemSlot::HostInput, "input2");  // Same slot: in the order added.
    frame();
    engine.setApplicationPaused(true);
    for (const char* call : {".input", ".fixed", ".render", ".end", ".pause"}) {
        // Four entries per call also means that each system had exactly one fixed step in this
        // frame.
        EXPECT_THAT(calls(call), ElementsAre(std::string("scenes") + call, std::string("input") + call,
                                             std::string("input2") + call, std::string("physics") + call))
            << call;
    }
}

TEST_F(SystemOrder, ASystemMadeWhileOthersStepJoinsThatWalkOnlyWhenItsSlotIsStillToCome) {
    auto& audio = add(engine::SystemSlot::Audio, "audio");
    audio.onEnd = [&] {
        // Physics comes after Audio, so this system still gets its end call in the running walk;
        // the Scenes slot has already passed, so the other waits for the next frame.
        add(engine::SystemSlot::Physics, "later");
        add(engine::SystemSlot::Scenes, "earlier");
    };
    frame();
    EXPECT_THAT(calls(".end"), ElementsAre("audio.end", "later.end"));
    // Leaves only the second frame's calls to compare.
    journal.clear();
    frame();
    EXPECT_THAT(calls(".end"), ElementsAre("earlier.end", "audio.end", "later.end"));
}

}  // namespace
}  // namespace enginetest
