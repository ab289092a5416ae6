/*
 * Parses the command line and sends the run to the mode it asks for. Modes that just print
 * something are answered first; the playing modes then take the data folder's lock and go to the
 * window or to one of three headless runs: a script, autoplay or a plain run. The headless runs
 * share a pattern: build a host from the options, start it, drive it, and report kExitUnreadable
 * if the host had a load failure, whatever else the run returned.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/host/content_locator.h"
#include "app/host/exit_status.h"
#include "app/host/headless_host.h"
#include "app/host/options.h"
#include "app/host/preference_dump.h"
#include "app/host/window_play.h"
#include "app/script/script_command_set.h"
#include "app/script/script_context.h"
#include "app/script/script_runner.h"
#include "desktop/player/message_window.h"
#include "platform/engine/prefs/data_folder_lock.h"

namespace {

// The message can quote the user's arguments, so control characters are escaped before they reach
// the terminal.
int fail(const std::string& line) {
    std::cerr << "busgame: " << engine::escapeControls(line) << '\n';
    return app::kExitUnreadable;
}

// The values are matched by position, so their order must follow HostSettings.
app::HostSettings hostSettings(const app::Options& o) {
    return {o.frameTime, o.seed, o.dataDir, o.scenes, o.maxSeconds, o.verbose};
}

int runScript(const app::Options& options) {
    app::ScriptCommands commands = app::allScriptCommands();
    app::ScriptRunner runner(commands);
    // Read before the host exists, so a script that cannot be read fails without starting the
    // game.
    auto loaded = runner.read(options.script);
    if (!loaded.ok()) return fail(loaded.error);
    app::HeadlessHost host(hostSettings(options));
    app::ScriptContext context(host, std::cout);  // Before start: scene 0's first lines count too.
    if (std::string error; !host.start(&error)) return fail(error);
    const int status = runner.run(loaded.script, context, std::cerr);
    // A failed load outranks the script's own result: a script whose steps all passed still ends
    // as unreadable.
    return host.loadFailure() ? app::kExitUnreadable : status;
}

int runAutoplay(const app::Options& options) {
    app::HeadlessHost host(hostSettings(options));
    if (std::string error; !host.start(&error)) return fail(error);
    app::Autoplay autoplay(host, std::cout);
    if (options.reportCommits) autoplay.reportCommits();
    if (options.monkey) autoplay.addMonkey(options.seed);
    // A long run's progress lines are read while it runs, and must not die in a buffer if it crashes.
    if (options.levels) {
        std::cout << std::unitbuf;
        autoplay.playLevels(*options.levels);
    }
    const int status = autoplay.run();
    return host.loadFailure() ? app::kExitUnreadable : status;
}

int runPlain(const app::Options& options) {
    app::HeadlessHost host(hostSettings(options));
    if (std::string error; !host.start(&error)) return fail(error);
    host.run();
    host.shutdown();
    if (host.loadFailure()) return app::kExitUnreadable;
    std::printf("ran %ld frames, %.2f s of game time\n", host.frameCount(), host.engine().time().time());
    return app::kExitPassed;
}

// A second copy on the same folder would overwrite the first one's progress with its own.
int folderInUse(const app::Options& options) {
    const std::string line = "the data folder \"" + options.dataDir.string() +
                             "\" is in use by another copy of the game; close it first";
    // The window is for someone who started the game without a terminal; headless runs get the
    // stderr line alone.
    if (options.mode == app::Options::Mode::Play) desktop::showMessageWindow("Bus game", line);
    return fail(line);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ContentLocation content =
        app::ContentLocator(app::ContentLocator::runningExecutable(), BUS_CONTENT_DIR).locate();
    auto parsed = app::Options::parse(args, {content.folder, app::Options::processEnvironment()});
    if (!parsed.ok()) return fail(parsed.error);
    const app::Options& options = parsed.options;
    // Says where the content was found, but just when its scene list is the one in use; with
    // another list given by --scenes it would mislead.
    if (options.verbose && options.scenes == content.folder / app::ContentLocator::kListFile)
        std::cerr << "busgame: " << content.describe() << '\n';
    switch (options.mode) {
        case app::Options::Mode::Help:
            std::cout << app::Options::usage();
            return app::kExitPassed;
        case app::Options::Mode::HelpScript:
            std::cout << app::scriptLanguageHelp();
            return app::kExitPassed;
        case app::Options::Mode::Version:
            std::cout << "busgame " << BUS_VERSION << '\n';
            return app::kExitPassed;
        // Answered before the lock is taken, so the preferences can be dumped while a game holds
        // the folder.
        case app::Options::Mode::DumpPrefs:
            return app::dumpStoredPreferences(options.dataDir, std::cout) ? app::kExitPassed
                                                                          : app::kExitUnreadable;
        default:
            break;
    }
    // A named object, so the lock lasts until main returns and covers the whole run.
    const engine::DataFolderLock lock(options.dataDir);
    if (lock.state() == engine::DataFolderLock::State::InUse) return folderInUse(options);
    // Not being able to lock is no reason to refuse: the run goes on after the warning. A folder
    // held by another copy ends it above.
    if (lock.state() == engine::DataFolderLock::State::Unlockable)
        std::cerr << "busgame: cannot lock the data folder \"" << options.dataDir.string() << "\" ("
                  << lock.problem() << "); nothing stops a second copy from using it\n";
    switch (options.mode) {
        case app::Options::Mode::Headless:
            // Autoplay is tested first, so it wins if a script is set too.
            if (options.autoplay) return runAutoplay(options);
            return options.script.empty() ? runPlain(options) : runScript(options);
        case app::Options::Mode::Play:
            return app::playInWindow(options);
        default:
            break;
    }
    return app::kExitPassed;
}
