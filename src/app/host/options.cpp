/*
 * Turns the command line into Options in three steps, each run only if the one before gave no
 * error. applyFlags reads the arguments through a table of flags, passing words it does not know
 * to the window options. settleMode then picks one mode from the collected requests and refuses
 * combinations that do not go together. Last, parse fills in the scene list and data folder that
 * were not given. Errors travel as strings, and an empty one means success.
 */
#include "app/host/options.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/host/number_text.h"

namespace app {

namespace {

// The mode flags, settled into one mode once every argument has been read.
struct Requested {
    bool headless = false;
    bool dumpPrefs = false;
    bool help = false;
    bool helpScript = false;
    bool version = false;
};

using Apply = std::string (*)(Options&, Requested&, std::string_view value);

// One row of the flag table. apply returns an empty string on success, or the rest of a sentence
// that applyFlags starts with the flag's name.
struct Flag {
    std::string_view name;
    bool takesValue;
    Apply apply;
};

// Completed by the caller with the flag's name in front.
std::string needs(std::string_view what, std::string_view value) {
    return "needs " + std::string(what) + ", not '" + std::string(value) + "'";
}

// Makes one setter for each Requested member named as the template argument, so all of them fit
// the Apply signature without a function written out for each.
template <bool Requested::*mode>
std::string request(Options&, Requested& r, std::string_view) {
    r.*mode = true;
    return {};
}

std::string setVerbose(Options& o, Requested&, std::string_view) {
    o.verbose = true;
    return {};
}

std::string setAutoplay(Options& o, Requested& r, std::string_view) {
    // Asking for headless as well lets --autoplay stand alone, and makes settleMode refuse it
    // together with --dump-prefs.
    o.autoplay = r.headless = true;
    return {};
}

std::string setReportCommits(Options& o, Requested&, std::string_view) {
    o.reportCommits = true;
    return {};
}

std::string setMonkey(Options& o, Requested&, std::string_view) {
    o.monkey = true;
    return {};
}

std::string setLevels(Options& o, Requested&, std::string_view v) {
    auto levels = parseInt(v);
    // "0" parses as a number but is refused here; the empty result is tested first, so it is not
    // dereferenced.
    if (!levels || *levels < 1) return needs("a whole number of levels, 1 or more", v);
    o.levels = *levels;
    return {};
}

std::string setFrameTime(Options& o, Requested&, std::string_view v) {
    auto seconds = parseReal(v);
    // Below a millisecond a run of any length takes forever; above a second nothing drives as it should.
    if (!seconds || !(*seconds >= 0.001 && *seconds <= 1)) return needs("seconds from 0.001 to 1", v);
    o.frameTime = *seconds;
    return {};
}

std::string setMaxSeconds(Options& o, Requested&, std::string_view v) {
    auto seconds = parseReal(v);
    if (!seconds || *seconds < 0) return needs("a number of seconds, 0 or more", v);
    o.maxSeconds = *seconds;
    return {};
}

std::string setSeed(Options& o, Requested&, std::string_view v) {
    auto seed = parseUnsigned(v);
    if (!seed) return needs("a whole number, 0 or more", v);
    o.seed = *seed;
    return {};
}

template <std::filesystem::path Options::*target>
std::string setPath(Options& o, Requested&, std::string_view v) {
    // An empty path later means that the flag was not given, so an empty word must not be stored
    // as one.
    if (v.empty()) return "needs a path, not an empty word";
    o.*target = std::filesystem::path(v);
    return {};
}

const std::vector<Flag>& flags() {
    // Built on the first call and kept for the whole run, so the pointers findFlag returns stay
    // valid.
    static const std::vector<Flag> all = {
        {"--headless", false, request<&Requested::headless>},
        {"--dump-prefs", false, request<&Requested::dumpPrefs>},
        {"--help", false, request<&Requested::help>},
        {"--help-script", false, request<&Requested::helpScript>},
        {"--version", false, request<&Requested::version>},
        {"--verbose", false, setVerbose},
        {"--autoplay", false, setAutoplay},
        {"--report-commits", false, setReportCommits},
        {"--monkey", false, setMonkey},
        {"--levels", true, setLevels},
        {"--frame-time", true, setFrameTime},
        {"--max-seconds", true, setMaxSeconds},
        {"--seed", true, setSeed},
        {"--data-dir", true, setPath<&Options::dataDir>},
        {"--scenes", true, setPath<&Options::scenes>},
        {"--script", true, setPath<&Options::script>},
    };
    return all;
}

const Flag* findFlag(std::string_view name) {
    for (const auto& flag : flags()) {
        // The whole word must match, so a value joined on, as in "--seed=5", does not find --seed.
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

// The XDG rule: a relative XDG_DATA_HOME is ignored, and ~/.local/share stands in for it.
std::optional<std::filesystem::path> userDataDir(const Options::Environment& env) {
    if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "busgame";
    }
    // An empty HOME counts as unset; otherwise the result would be a path relative to the working
    // folder.
    if (auto home = env("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "busgame";
    }
    return std::nullopt;
}

std::string applyFlags(std::span<const std::string_view> args, Options& options, Requested& requested) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Flag* flag = findFlag(args[i]);
        // Kept before parseFlag is handed the index, so the error names the flag wherever the
        // index ends up.
        std::string_view name = args[i];
        // Three outcomes: no value means this is not a window flag, an empty string that it was
        // accepted, and other text is its error. Flags in the table do not get this far.
        if (auto windowed = flag ? std::nullopt : options.window.parseFlag(args, i)) {
            if (!windowed->empty()) return std::string(name) + " " + *windowed;
            continue;
        }
        if (!flag) return "unknown option '" + std::string(args[i]) + "' (see --help)";
        // Only a missing last word is caught here. In "--seed --verbose" the second word is taken
        // as the value, and setSeed then refuses it.
        if (flag->takesValue && i + 1 == args.size()) return std::string(flag->name) + " needs a value";
        std::string_view value = flag->takesValue ? args[++i] : std::string_view();
        if (std::string error = flag->apply(options, requested, value); !error.empty()) {
            return std::string(flag->name) + " " + error;
        }
    }
    return {};
}

std::string settleMode(Options& o, const Requested& r) {
    // The order is the precedence: "--version --help" gives Help, whichever comes first on the
    // command line. With no request and no script, the mode keeps its initial value.
    if (r.help) {
        o.mode = Options::Mode::Help;
    } else if (r.helpScript) {
        o.mode = Options::Mode::HelpScript;
    } else if (r.version) {
        o.mode = Options::Mode::Version;
    } else if (r.dumpPrefs) {
        if (r.headless || !o.script.empty())
            return "--dump-prefs only reads the stored preferences; it takes no --headless or --script";
        o.mode = Options::Mode::DumpPrefs;
    } else if (r.headless || !o.script.empty()) {
        o.mode = Options::Mode::Headless;
    }
    if (o.autoplay && !o.script.empty()) return "--autoplay plays by itself; it takes no --script";
    if (o.reportCommits && !o.autoplay)
        return "--report-commits reports what --autoplay saves; it needs --autoplay";
    if (o.monkey && !o.autoplay) return "--monkey plays beside the autopilot; it needs --autoplay";
    if (o.levels && !o.autoplay) return "--levels counts the levels --autoplay plays; it needs --autoplay";
    // A window flag is refused outside Play, except in the two help modes. firstFlag holds the
    // name to put in the message.
    if (o.mode != Options::Mode::Play && o.mode != Options::Mode::Help &&
        o.mode != Options::Mode::HelpScript && !o.window.firstFlag.empty())
        return o.window.firstFlag + " is for the window; it takes no --headless, --script or --dump-prefs";
    // The window options are settled only for Play, and their error, if there is one, becomes the
    // result.
    if (o.mode == Options::Mode::Play) return o.window.settle();
    return {};
}

}  // namespace

Options::Parsed Options::parse(std::span<const std::string_view> args, const Defaults& defaults) {
    Parsed parsed;
    Options& o = parsed.options;
    Requested requested;
    parsed.error = applyFlags(args, o, requested);
    // Runs after every argument has been read, so the order of the flags does not change which
    // combinations are accepted.
    if (parsed.error.empty()) parsed.error = settleMode(o, requested);
    // Leaves before the defaults are looked up, so help and version work even where no data folder
    // can be found.
    if (!parsed.ok() || o.mode == Mode::Help || o.mode == Mode::HelpScript || o.mode == Mode::Version)
        return parsed;
    if (o.scenes.empty()) o.scenes = defaults.contentDir / "scenes.txt";
    if (o.dataDir.empty()) {
        // Looked up only without --data-dir, so a run that names its folder needs neither HOME nor
        // XDG_DATA_HOME.
        auto dir = userDataDir(defaults.environment);
        if (!dir) parsed.error = "no user data directory (HOME is not set); pass --data-dir";
        o.dataDir = dir.value_or(std::filesystem::path());
    }
    return parsed;
}

Options::Environment Options::processEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the copy.
        // A variable that is set but empty comes back as an empty string, not as nullopt.
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

const char* Options::usage() {
    // Static, because the returned pointer reaches into this string and must outlive the call.
    static const std::string text =
        std::string(
            "usage: busgame --headless [--autoplay [--report-commits] [--monkey] [--levels N] | --script "
            "FILE]\n"
            "                [--frame-time S] [--seed N] [--data-dir D] [--scenes LIST] [--max-seconds S]\n"
            "                [--verbose]\n"
            "       busgame --dump-prefs [--data-dir D]\n"
            "       busgame --version\n"
            "       busgame --help-script   the commands of test scripts (--script FILE)\n"
            "  --monkey: random presses, pedals, ad answers and pauses between the autopilot's moves\n"
            "  --levels N: play N levels (completed or failed), replaying the career, checking live objects\n"
            "              and the coin wallet at every level; exit 1 at the first check that fails\n"
            "  in a window (the default):\n") +
        WindowOptions::usage();
    return text.c_str();
}

}  // namespace app
