#include "app/host/window_options.h"

#include <algorithm>
#include <vector>

#include "app/host/number_text.h"

namespace app {

namespace {

constexpr double kFirstInputAt = 0.5;
constexpr double kInputSpacing = 0.5;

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

}  // namespace

std::optional<std::string> WindowOptions::parseFlag(std::span<const std::string_view> args, std::size_t& i) {
    std::string_view flag = args[i];
    static const std::vector<std::string_view> valued = {"--size",  "--screenshot", "--after", "--press",
                                                         "--click", "--drag",       "--key",
                                                         "--shot"};
    static const std::vector<std::string_view> plain = {"--fullscreen", "--no-draw", "--fixed-frames",
                                                        "--pass-times"};
    bool takesValue = std::find(valued.begin(), valued.end(), flag) != valued.end();
    if (!takesValue && std::find(plain.begin(), plain.end(), flag) == plain.end()) return std::nullopt;
    if (firstFlag.empty()) firstFlag = flag;
    if (takesValue && i + 1 == args.size()) return "needs a value";
    std::string_view value = takesValue ? args[++i] : std::string_view();
    auto bad = [&](const char* what) {
        return "needs " + std::string(what) + ", not '" + std::string(value) + "'";
    };

    if (flag == "--fullscreen") fullscreen = true;
    if (flag == "--no-draw") draw = false;
    if (flag == "--pass-times") passTimes = true;
    if (flag == "--fixed-frames") fixedFrames = true;
    if (flag == "--size") {
        auto wh = split(value, 'x');
        auto w = wh.size() == 2 ? parseInt(wh[0]) : std::nullopt;
        auto h = wh.size() == 2 ? parseInt(wh[1]) : std::nullopt;
        if (!w || !h || *w < 320 || *h < 180 || *w < *h)
            return bad("a landscape WIDTHxHEIGHT of at least 320x180");
        width = *w;
        height = *h;
    }
    if (flag == "--screenshot") {
        if (value.empty()) return bad("a path");
        screenshot = std::filesystem::path(value);
    }
    if (flag == "--shot") {
        auto parts = split(value, '@');
        auto at = parts.size() == 2 ? parseReal(parts[1]) : std::nullopt;
        if (parts[0].empty() || !at || *at < 0) return bad("PNG@SECONDS");
        shots.push_back({std::filesystem::path(parts[0]), *at});
    }
    if (flag == "--after") {
        auto s = parseReal(value);
        if (!s || *s < 0) return bad("a number of seconds, 0 or more");
        after = *s;
    }
    if (flag == "--press" || flag == "--click" || flag == "--drag" || flag == "--key") {
        desktop::ScriptedInput input;
        std::optional<double> at;
        if (flag == "--key") {
            // NAME[@SECONDS[+HOLD]]: a tap unless held for HOLD seconds.
            auto parts = split(value, '@');
            auto timing = parts.size() == 2 ? split(parts[1], '+') : std::vector<std::string_view>{};
            std::optional<double> hold = timing.size() == 2 ? parseReal(timing[1]) : 0.0;
            if (!timing.empty()) at = parseReal(timing[0]);
            if (parts[0].empty() || parts.size() > 2 || timing.size() > 2 || (!timing.empty() && !at) ||
                !hold || *hold < 0)
                return bad("a key's name, then @SECONDS and +HOLD seconds if wanted");
            input.kind = desktop::ScriptedInput::Kind::Key;
            input.key = std::string(parts[0]);
            input.hold = *hold;
        } else if (flag == "--press") {
            auto parts = split(value, '@');
            if (parts[0].empty() || parts.size() > 2)
                return bad("a button's object name or path, then @SECONDS if wanted");
            if (parts.size() == 2 && !(at = parseReal(parts[1]))) return bad("NAME or NAME@SECONDS");
            input.kind = desktop::ScriptedInput::Kind::Press;
            input.button = std::string(parts[0]);
        } else {
            bool drag = flag == "--drag";
            auto numbers = numbersAt(value, drag ? 4 : 2, at);
            if (!numbers)
                return bad(drag ? "X1,Y1,X2,Y2 in window units, then @SECONDS if wanted"
                                : "X,Y in window units, then @SECONDS if wanted");
            input.kind = drag ? desktop::ScriptedInput::Kind::Drag : desktop::ScriptedInput::Kind::Click;
            input.x = (*numbers)[0];
            input.y = (*numbers)[1];
            if (drag) {
                input.toX = (*numbers)[2];
                input.toY = (*numbers)[3];
            }
        }
        // Without a time, one after the other, half a second apart.
        input.at = at.value_or(inputs.empty() ? kFirstInputAt : inputs.back().at + kInputSpacing);
        inputs.push_back(std::move(input));
    }
    return std::string();
}

std::string WindowOptions::settle() const {
    if (!inputs.empty() && screenshot.empty() && shots.empty() && !fixedFrames)
        return "--press, --click and --drag are for test runs: give --fixed-frames or --screenshot too";
    return {};
}

const char* WindowOptions::usage() {
    return "       busgame [--size WxH] [--fullscreen] [--scenes LIST] [--data-dir D] [--max-seconds S]\n"
           "               [--fixed-frames [--frame-time S]] [--no-draw] [--pass-times]\n"
           "               [--screenshot PNG [--after S]] [--press NAME[@S]] [--click X,Y[@S]]\n"
           "               [--drag X1,Y1,X2,Y2[@S]] [--key NAME[@S[+HOLD]]] [--shot PNG@S]...\n"
           "               [--verbose]\n"
           "  --pass-times: time each frame's drawing pass by pass and print the means at exit\n";
}

}  // namespace app
