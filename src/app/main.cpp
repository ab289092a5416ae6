#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"

namespace {

struct Options {
    bool headless = false;
    double maxSeconds = 3.0;
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--max-seconds" || arg == "--frame-time" || arg == "--seed" || arg == "--data-dir") {
            const char* v = value();
            if (!v) {
                std::fprintf(stderr, "%.*s needs a value\n", static_cast<int>(arg.size()), arg.data());
                return false;
            }
            if (arg == "--max-seconds") options.maxSeconds = std::atof(v);
            if (arg == "--frame-time") options.frameTime = std::atof(v);
            if (arg == "--seed") options.seed = std::strtoull(v, nullptr, 10);
            if (arg == "--data-dir") options.dataDir = v;
        } else {
            std::fprintf(stderr, "unknown option %.*s\n", static_cast<int>(arg.size()), arg.data());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    engine::ManualClock clock;
    engine::Engine engine(clock, {options.dataDir, options.seed});
    long frames = 0;
    while (clock.seconds() < options.maxSeconds && !engine.quitRequested()) {
        clock.advance(options.frameTime);
        engine.step();
        ++frames;
    }
    engine.shutdown();
    std::printf("ran %ld frames, %.2f s of game time\n", frames, engine.time().time());
    return 0;
}
