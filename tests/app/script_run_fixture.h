/*
 * Provides the fixture that runs script text against a headless host, and Probe, a component that
 * gives scripts something to call and observe. The fixture registers Probe, starts the host on the
 * sample scenes and adds a Probe object; run() then parses a text and executes it in a context
 * that lasts for the whole test. Effects can be read through script checks, through probe(), or
 * from the captured output.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/host/exit_status.h"
#include "app/host/headless_host.h"
#include "app/script/script_command_set.h"
#include "app/script/script_context.h"
#include "app/script/script_runner.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"

namespace apptest {

// A game-side component for scripts to poke at: its operations write preferences, log, load scenes
// and draw random numbers, and its fields show what the frames did.
class Probe : public engine::Component {
  public:
    // Scripts see just the names listed here. The order matters too: the error for an unknown
    // operation lists them as registered, and a test expects it to begin with Bump, Roll.
    static void describe(engine::TypeBuilder<Probe>& t) {
        t.name("Probe")
            .field("frames", &Probe::frames)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("offset", &Probe::offset)
            .field("paused", &Probe::paused)
            .op("Bump", &Probe::Bump)
            .op("Roll", &Probe::Roll)
            .op("SetCoins", &Probe::SetCoins)
            .op("SetVolume", &Probe::SetVolume)
            .op("SetName", &Probe::SetName)
            .op("SetSpeed", &Probe::SetSpeed)
            .op("Say", &Probe::Say)
            .op("Silence", &Probe::Silence)
            .op("LoadScene", &Probe::LoadScene)
            .op("Quit", &Probe::Quit);
    }

    // Without this, loading another scene would take Probe away along with its counts.
    void awake() override { world().markPersistent(object()); }
    void update() override { ++frames; }
    void onApplicationPause(bool isPaused) override { paused = isPaused; }

    void Bump() { ++count; }
    void Roll() { count = engine().random().range(0, 100); }
    // Stored as an int, so a script expecting a float 3 after SetCoins 3 must fail.
    void SetCoins(int coins) { prefs().setInt("coins", coins); }
    void SetVolume(float volume) { prefs().setFloat("volume", volume); }
    void SetName(std::string name) { prefs().setString("name", name); }
    void SetSpeed(float s) { speed = s; }
    void Say(std::string line) { log().info(line); }
    // The argument is inverted: true turns logging off.
    void Silence(bool off) { log().setEnabled(!off); }
    void LoadScene(int index) { engine().system<engine::SceneManager>().loadScene(index); }
    void Quit() { engine().quit(); }

    int frames = 0;
    int count = 0;
    float speed = 0;
    // The fixture's scene text sets this to 1, 2.5, -3, which tests rely on as the starting value.
    engine::Vec3 offset;
    bool paused = false;

  private:
    engine::Preferences& prefs() { return engine().preferences(); }
};

// Runs script text in-process against the sample scenes, with a Probe added beside scene 0.
class ScriptRun : public ::testing::Test {
  protected:
    struct Outcome {
        app::ExitStatus status;
        std::string err;
    };

    // Static because the constructor's default argument calls it before the object exists.
    static app::HostSettings sampleSettings() {
        app::HostSettings s;
        s.sceneList = std::string(BUS_SOURCE_DIR) + "/tests/e2e/sample/scenes.txt";
        return s;
    }

    // Probe must be registered before SetUp() adds scene text that names it as a type. This runs
    // once per test against one shared registry, so the same type is added repeatedly.
    explicit ScriptRun(app::HostSettings settings = sampleSettings()) : host(std::move(settings)) {
        engine::TypeRegistry::instance().add<Probe>();
        host.setLogSink(&quiet);
    }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.start(&error)) << error;
        ASSERT_TRUE(host.scenes().addSceneText(
            R"({"objects": [{"name": "Probe", "components": [{"type": "Probe", "fields": {"offset": [1, 2.5, -3]}}]}]})",
            "probe.json", &error))
            << error;
    }

    // A text that fails to parse returns before anything runs. The newline is added so that both
    // kinds of failure give one complete line, which EndingTable counts.
    Outcome run(const std::string& text) {
        auto loaded = runner.parse(text, "test.script");
        if (!loaded.ok()) return {app::kExitUnreadable, loaded.error + "\n"};
        std::ostringstream err;
        app::ExitStatus status = runner.run(loaded.script, context, err);
        return {status, err.str()};
    }
    // Runs a script that must pass, for setting up or for showing a rule.
    void pass(const std::string& text) {
        // A fatal assertion leaves only this helper, so the calling test continues after a failed
        // script.
        auto outcome = run(text);
        ASSERT_EQ(outcome.status, app::kExitPassed) << outcome.err;
    }

    Probe& probe() { return *host.engine().world().find("Probe")->getComponent<Probe>(); }

    // Members are built in this order and destroyed in reverse: quiet outlives the host that holds
    // its address, host and out come before the context built on them, and commands before runner.
    engine::CapturingLogSink quiet;
    app::HeadlessHost host;
    std::ostringstream out;
    app::ScriptContext context{host, out};
    app::ScriptCommands commands = app::allScriptCommands();
    app::ScriptRunner runner{commands};
};

}  // namespace apptest
