#pragma once

#include "app/script_run_fixture.h"
#include "frontend/analytics_initialization.h"

namespace apptest {

// Scripts against the sample level: an articulated bus on flat ground driven by the single control
// scheme's wheel and pedals, and the game's ad units and analytics component.
class LevelRun : public ScriptRun {
  protected:
    static app::HostSettings levelSettings() {
        app::HostSettings s;
        s.sceneList = std::string(BUS_SOURCE_DIR) + "/tests/e2e/sample/level_scenes.txt";
        return s;
    }

    // Analytics readiness is kept for the whole run, and a test is a run.
    LevelRun() : ScriptRun(levelSettings()) { bus::AnalyticsInitialization::analyticsInitialized = false; }
    ~LevelRun() override { bus::AnalyticsInitialization::analyticsInitialized = false; }

    template <class C>
    C& component(const char* path) {
        return *host.engine().world().find(path)->getComponent<C>();
    }
};

}  // namespace apptest
