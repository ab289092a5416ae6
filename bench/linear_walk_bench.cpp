// What this machine makes of work that grows exactly linearly: a frame walks every item once, and each
// item is a record of LINES cache lines, read and written with a few operations on each. Nothing in it
// grows faster than the count of items, so how much more 2,000 items cost than 200 is the machine's own
// share of the level frame's ratio (bench_level_frame_bench): the share of a frame whose data outgrows
// a core's own cache and is fetched from farther off.
//
// The records lie one after another in the order they are walked, which the hardware prefetchers serve
// best; scattered records come out far worse. So a frame of the same size in lines, laid out any other
// way, cannot be expected to do better than this one. The defaults are the level frame's at 2,000
// vehicles (bench/level_frame_memory.sh): 70 lines a vehicle, and about as many operations per line as
// make the 200-item frame cost what the 200-vehicle one does.
//
// Usage: bench_linear_walk_bench [FRAMES [LINES [OPERATIONS [ITEMS...]]]]   (default 1200 frames, 70 lines,
// 9 operations, 200 and 2000 items)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct alignas(64) Line {
    float values[16];
};

struct Figures {
    int items = 0;
    double median = 0, p99 = 0;
};

// One frame: every line of every item read, worked on with `operations` dependent steps and written
// back, so that a line costs what fetching it costs plus a little arithmetic.
[[gnu::noinline]] float walk(std::vector<Line>& lines, int operations) {
    float sum = 0;
    for (Line& line : lines) {
        float value = line.values[0];
        for (int i = 0; i < operations; ++i)
            value = value * 0.999f + 0.5f;
        line.values[1] = value;
        sum += value;
    }
    return sum;
}

// The counts take turns, a round of frames each, so that a quiet or a busy spell of the machine falls on
// all of them alike: here the same 200-item frame has measured 92 us in one minute and 193 in the next.
std::vector<Figures> measure(const std::vector<int>& counts, int linesPerItem, int operations, int frames) {
    constexpr int kRounds = 12;
    constexpr int kWarmUp = 10;  // Frames of each turn left out: the other count's records filled the caches.
    std::vector<std::vector<Line>> records;
    std::vector<std::vector<double>> micros(counts.size());
    for (int items : counts)
        records.emplace_back(static_cast<std::size_t>(items) * static_cast<std::size_t>(linesPerItem));
    volatile float sink = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int measured = frames / kRounds + (round < frames % kRounds ? 1 : 0);
        for (std::size_t c = 0; c < counts.size(); ++c) {
            for (int frame = 0; frame < kWarmUp + measured; ++frame) {
                const auto start = std::chrono::steady_clock::now();
                sink = sink + walk(records[c], operations);
                const auto end = std::chrono::steady_clock::now();
                if (frame >= kWarmUp)
                    micros[c].push_back(std::chrono::duration<double, std::micro>(end - start).count());
            }
        }
    }
    std::vector<Figures> out;
    for (std::size_t c = 0; c < counts.size(); ++c) {
        std::vector<double>& m = micros[c];
        std::sort(m.begin(), m.end());
        const auto at = [&](double share) {
            return m[static_cast<std::size_t>(share * double(m.size() - 1))];
        };
        out.push_back({counts[c], at(0.5), at(0.99)});
    }
    return out;
}

int positive(const char* text, const char* what) {
    const int value = std::atoi(text);
    if (value <= 0) {
        std::fprintf(stderr, "%s must be a whole number above zero, not \"%s\"\n", what, text);
        std::exit(2);
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? positive(argv[1], "FRAMES") : 1200;
    const int lines = argc > 2 ? positive(argv[2], "LINES") : 70;
    const int operations = argc > 3 ? positive(argv[3], "OPERATIONS") : 9;
    std::vector<int> counts;
    for (int i = 4; i < argc; ++i)
        counts.push_back(positive(argv[i], "ITEMS"));
    if (counts.empty()) counts = {200, 2000};
    for (const Figures& f : measure(counts, lines, operations, frames)) {
        std::printf("linear_walk items=%d lines=%d operations=%d frames=%d median_us=%.1f p99_us=%.1f\n",
                    f.items, lines, operations, frames, f.median, f.p99);
    }
    return 0;
}
