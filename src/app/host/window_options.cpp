/*
 * Turns the windowed game's command-line flags into WindowOptions through one table, windowFlags,
 * which holds each flag's name, whether it takes a value, the function that applies it and its
 * usage text. parseFlag looks a flag up and runs its function, which answers with an empty string
 * or the rest of an error sentence. settle comes after the last flag, since it judges flags in
 * combination. The usage text is filled in from the same table, so a flag's syntax is written
 * once.
 */
#include "app/host/window_options.h"

#include <string>
#include <utility>
#include <vector>

#include "app/host/number_text.h"

namespace app {

namespace {

// Seconds: three inputs without times land at 0.5, 1.0 and 1.5.
constexpr double kFirstInputAt = 0.5;
constexpr double kInputSpacing = 0.5;

// Gives at least one part, even for empty text, so callers may read parts[0] unchecked. Empty
// pieces are kept: "a@" gives "a" and "". The parts are views into `text` and live no longer than
// it does.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text = text.substr(at + 1);
    }
}

// "X,Y,...[@SECONDS]": `count` numbers, then the time if one is given.
std::optional<std::vector<float>> numbersAt(std::string_view text, std::size_t count,
                                            std::optional<double>& at) {
    // With count 2, "10,20@3" splits into "10,20" and "3", giving {10, 20} and a time of 3.
    // Without the "@3" the time stays unset, which lets addInput choose one. `at` may already be
    // filled when a later number turns out bad, so callers use it just on success.
    auto parts = split(text, '@');
    if (parts.size() > 2) return std::nullopt;
    if (parts.size() == 2) {
        at = parseReal(parts[1]);
        if (!at || *at < 0) return std::nullopt;
    }
    auto words = split(parts[0], ',');
    if (words.size() != count) return std::nullopt;
    std::vector<float> numbers;
    for (auto w : words) {
        auto v = parseReal(w);
        if (!v) return std::nullopt;
        numbers.push_back(static_cast<float>(*v));
    }
    return numbers;
}

// Completed by the caller with the flag's name in front.
std::string needs(std::string_view what, std::string_view value) {
    return "needs " + std::string(what) + ", not '" + std::string(value) + "'";
}

// Without a time, one after the other, half a second apart.
void addInput(WindowOptions& o, desktop::ScriptedInput input, std::optional<double> at) {
    // Counted from the input given last, not from the latest in time: after inputs at 5 and then
    // 2, the next one without a time goes to 2.5.
    input.at = at.value_or(o.inputs.empty() ? kFirstInputAt : o.inputs.back().at + kInputSpacing);
    o.inputs.push_back(std::move(input));
}

std::string setSize(WindowOptions& o, std::string_view v) {
    auto wh = split(v, 'x');
    // The part count is tested before wh[1] is touched; "800" or "1x2x3" leaves both numbers empty
    // and ends in the error below. A square such as 400x400 passes, 400x500 does not.
    auto w = wh.size() == 2 ? parseInt(wh[0]) : std::nullopt;
    auto h = wh.size() == 2 ? parseInt(wh[1]) : std::nullopt;
    if (!w || !h || *w < 320 || *h < 180 || *w < *h)
        return needs("a landscape WIDTHxHEIGHT of at least 320x180", v);
    o.width = *w;
    o.height = *h;
    return {};
}

std::string setScreenshot(WindowOptions& o, std::string_view v) {
    if (v.empty()) return needs("a path", v);
    o.screenshot = std::filesystem::path(v);
    return {};
}

// PNG@SECONDS: one of several screenshots, each at its own time.
std::string addShot(WindowOptions& o, std::string_view v) {
    auto parts = split(v, '@');
    // Unlike the inputs, a shot must carry its time. A path with an '@' of its own splits into
    // three parts and is refused.
    auto at = parts.size() == 2 ? parseReal(parts[1]) : std::nullopt;
    if (parts[0].empty() || !at || *at < 0) return needs("PNG@SECONDS", v);
    o.shots.push_back({std::filesystem::path(parts[0]), *at});
    return {};
}

std::string setAfter(WindowOptions& o, std::string_view v) {
    auto s = parseReal(v);
    if (!s || *s < 0) return needs("a number of seconds, 0 or more", v);
    o.after = *s;
    return {};
}

std::string addPress(WindowOptions& o, std::string_view v) {
    auto parts = split(v, '@');
    if (parts[0].empty() || parts.size() > 2)
        return needs("a button's object name or path, then @SECONDS if wanted", v);
    std::optional<double> at;
    // The assignment inside the condition is meant: it stores the time and tests in one go whether
    // it could be read.
    if (parts.size() == 2 && !(at = parseReal(parts[1]))) return needs("NAME or NAME@SECONDS", v);
    desktop::ScriptedInput input;
    input.kind = desktop::ScriptedInput::Kind::Press;
    input.button = std::string(parts[0]);
    addInput(o, std::move(input), at);
    return {};
}

std::string addClick(WindowOptions& o, std::string_view v) {
    std::optional<double> at;
    auto numbers = numbersAt(v, 2, at);
    if (!numbers) return needs("X,Y in window units, then @SECONDS if wanted", v);
    desktop::ScriptedInput input;
    input.kind = desktop::ScriptedInput::Kind::Click;
    input.x = (*numbers)[0];
    input.y = (*numbers)[1];
    addInput(o, std::move(input), at);
    return {};
}

std::string addDrag(WindowOptions& o, std::string_view v) {
    std::optional<double> at;
    auto numbers = numbersAt(v, 4, at);
    if (!numbers) return needs("X1,Y1,X2,Y2 in window units, then @SECONDS if wanted", v);
    desktop::ScriptedInput input;
    input.kind = desktop::ScriptedInput::Kind::Drag;
    input.x = (*numbers)[0];
    input.y = (*numbers)[1];
    input.toX = (*numbers)[2];
    input.toY = (*numbers)[3];
    addInput(o, std::move(input), at);
    return {};
}

// NAME[@SECONDS[+HOLD]]: a tap unless held for HOLD seconds.
std::string addKey(WindowOptions& o, std::string_view v) {
    auto parts = split(v, '@');
    auto timing = parts.size() == 2 ? split(parts[1], '+') : std::vector<std::string_view>{};
    // "K@2+0.5" splits into "K" and "2+0.5", then into 2 and 0.5: time 2, hold 0.5. "K@2" has no
    // hold part and gets 0. An empty hold therefore means one thing, a number that could not be
    // read, and the test below refuses it.
    std::optional<double> hold = timing.size() == 2 ? parseReal(timing[1]) : 0.0;
    std::optional<double> at;
    if (!timing.empty()) at = parseReal(timing[0]);
    if (parts[0].empty() || parts.size() > 2 || timing.size() > 2 || (!timing.empty() && !at) || !hold ||
        *hold < 0)
        return needs("a key's name, then @SECONDS and +HOLD seconds if wanted", v);
    desktop::ScriptedInput input;
    input.kind = desktop::ScriptedInput::Kind::Key;
    input.key = std::string(parts[0]);
    input.hold = *hold;
    addInput(o, std::move(input), at);
    return {};
}

// A row of the flag table. `apply` is a plain function pointer, so the lambdas in the table must
// not capture anything.
struct WindowFlag {
    std::string_view name;
    bool takesValue;
    // What is wrong with the value, after the flag's name; empty when it was read.
    std::string (*apply)(WindowOptions&, std::string_view value);
    std::string_view usage;  // The flag as the usage text shows it.
};

// Built on first use and never changed afterwards, so the pointers findWindowFlag hands out stay
// valid for the rest of the program.
const std::vector<WindowFlag>& windowFlags() {
    static const std::vector<WindowFlag> all = {
        {"--size", true, setSize, "--size WxH"},
        {"--fullscreen", false,
         [](WindowOptions& o, std::string_view) {
             o.fullscreen = true;
             return std::string();
         },
         "--fullscreen"},
        {"--no-draw", false,
         [](WindowOptions& o, std::string_view) {
             o.draw = false;
             return std::string();
         },
         "--no-draw"},
        {"--pass-times", false,
         [](WindowOptions& o, std::string_view) {
             o.passTimes = true;
             return std::string();
         },
         "--pass-times"},
        {"--fixed-frames", false,
         [](WindowOptions& o, std::string_view) {
             o.fixedFrames = true;
             return std::string();
         },
         "--fixed-frames"},
        {"--screenshot", true, setScreenshot, "--screenshot PNG"},
        {"--after", true, setAfter, "--after S"},
        {"--press", true, addPress, "--press NAME[@S]"},
        {"--click", true, addClick, "--click X,Y[@S]"},
        {"--drag", true, addDrag, "--drag X1,Y1,X2,Y2[@S]"},
        {"--key", true, addKey, "--key NAME[@S[+HOLD]]"},
        {"--shot", true, addShot, "--shot PNG@S"},
    };
    return all;
}

const WindowFlag* findWindowFlag(std::string_view name) {
    for (const auto& flag : windowFlags()) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

// The window's lines of the usage text: each {--flag} is that flag's usage from the table; the others
// are the flags every mode shares, shown where a window run uses them.
constexpr std::string_view kUsageLayout =
    "       busgame [{--size}] [{--fullscreen}] [--scenes LIST] [--data-dir D] [--max-seconds S]\n"
    "               [{--fixed-frames} [--frame-time S]] [{--no-draw}] [{--pass-times}]\n"
    "               [{--screenshot} [{--after}]] [{--press}] [{--click}]\n"
    "               [{--drag}] [{--key}] [{--shot}]...\n"
    "               [--verbose]\n"
    "  --pass-times: time each frame's drawing pass by pass and print the means at exit\n";

// Replaces each {--flag} in the layout: "[{--size}]" becomes "[--size WxH]". A name not in the
// table stays in the text with its braces. The search for '}' is not checked, so every '{' in the
// layout must be closed.
std::string usageText() {
    std::string text;
    std::string_view rest = kUsageLayout;
    for (auto open = rest.find('{'); open != std::string_view::npos; open = rest.find('{')) {
        auto close = rest.find('}', open);
        text += rest.substr(0, open);
        const WindowFlag* flag = findWindowFlag(rest.substr(open + 1, close - open - 1));
        text += flag ? flag->usage : rest.substr(open, close - open + 1);
        rest = rest.substr(close + 1);
    }
    return text + std::string(rest);
}

}  // namespace

// `i` ends on the last argument used, and the caller's loop steps past it: for "--after 2" at
// position 0 it ends at 1, for "--no-draw" it stays.
std::optional<std::string> WindowOptions::parseFlag(std::span<const std::string_view> args, std::size_t& i) {
    const WindowFlag* flag = findWindowFlag(args[i]);
    if (!flag) return std::nullopt;
    // Set before the value is checked, and left alone by later flags.
    if (firstFlag.empty()) firstFlag = flag->name;
    if (flag->takesValue && i + 1 == args.size()) return "needs a value";
    // A flag without a value gets an empty view, which its function ignores.
    std::string_view value = flag->takesValue ? args[++i] : std::string_view();
    return flag->apply(*this, value);
}

std::string WindowOptions::settle() const {
    // Waiting until the end lets --press come before or after --fixed-frames. A --shot satisfies
    // the check as well as a --screenshot does.
    if (!inputs.empty() && screenshot.empty() && shots.empty() && !fixedFrames)
        return "--press, --click and --drag are for test runs: give --fixed-frames or --screenshot too";
    return {};
}

const char* WindowOptions::usage() {
    // The static string keeps the returned pointer valid after the call.
    static const std::string text = usageText();
    return text.c_str();
}

}  // namespace app
