/*
 * Runs the game as a separate process for tests that need a whole window, and collects its output,
 * exit status and, if asked, a screenshot. play() builds a shell command with a data folder of its
 * own and runs it on a virtual display or with none; screenshot() adds flags to such a run and
 * reads back the picture it saved.
 */
#include "desktop/player/window_run.h"

#include <sys/wait.h>

#include <unistd.h>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "desktop/render/png_file.h"

namespace desktoptest {

namespace {

// Within single quotes the shell takes everything literally except the quote itself, which has to
// be closed, escaped and opened again: it's becomes 'it'\''s'.
std::string shellWord(const std::string& word) {
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A fresh folder of one run's own, removed with the value when the run is done.
class Scratch {
  public:
    Scratch() {
        static std::atomic<int> runs{0};
        // The process id keeps test programs running at once apart, and the counter keeps runs
        // within one program apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("busgame-window-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~Scratch() {
        // A destructor must not throw, so a failed removal is ignored.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

WindowRun runOnce(const std::string& command) {
    WindowRun run;
    // Error output joins standard output, because the pipe carries only the latter and callers
    // search both.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A process ended by a signal has no exit code and is given -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

WindowRun WindowRun::play(const std::vector<std::string>& flags, bool withDisplay) {
    Scratch data;
    std::string game = shellWord(BUSGAME_BINARY) + " --scenes " +
                       shellWord(std::string(DESKTOP_TEST_DIR) + "/scenes/scenes.txt") + " --data-dir " +
                       shellWord(data.dir().string()) + " --fixed-frames";
    for (const auto& f : flags)
        game += " " + shellWord(f);
    if (!withDisplay) return runOnce("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + game);
    // Under the sanitizers, the display's own libraries (D-Bus, the GL driver) hold allocations until
    // exit that the leak checker would count against busgame; our code's leaks are the in-process
    // tests' to find.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::string asan =
        std::string(sanitizer && *sanitizer ? sanitizer + std::string(":") : "") + "detect_leaks=0";
    std::string command =
        "xvfb-run -a -s '-screen 0 1920x1080x24' env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=" + shellWord(asan) +
        " " + game;
    WindowRun run;
    // Virtual displays started side by side by parallel tests can pick the same number; try again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        run = runOnce(command);
        // Only a failure of xvfb-run itself is tried again; a run in which the game fails is
        // returned as it is.
        if (run.output.find("xvfb-run: error") == std::string::npos) break;
        // The wait grows by 0.2 s each time, so that runs which collided drift apart.
        usleep(200000 * (attempt + 1));
    }
    return run;
}

std::optional<desktop::RgbaImage> WindowRun::screenshot(const std::vector<std::string>& flags, double seconds,
                                                        WindowRun* out) {
    Scratch shots;
    std::filesystem::path file = shots.dir() / "shot.png";
    std::vector<std::string> all = flags;
    all.insert(all.end(), {"--screenshot", file.string(), "--after", std::to_string(seconds)});
    WindowRun run = play(all);
    // Handed over before the status is checked, so a caller whose screenshot failed can still see
    // the output.
    if (out) *out = run;
    std::string error;
    if (run.status != 0) return std::nullopt;
    // The picture is loaded before the folder holding it is removed on return.
    return desktop::PngFile::read(file, &error);
}

Rgb pixel(const desktop::RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}

// Differences add up over the three channels: (255, 0, 0) and (0, 0, 10) are 265 apart.
int distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace desktoptest
