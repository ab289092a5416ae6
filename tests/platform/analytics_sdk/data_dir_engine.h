#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"

namespace platformtest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> readLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline void writeFile(const fs::path& path, const std::string& bytes, bool append = false) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    out << bytes;
}

// An engine on a manual clock whose data directory is a fresh folder of its own, removed afterwards.
// restart() builds a new engine, on another data directory or the same one (a second run).
class DataDirEngine : public testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    DataDirEngine() {
        static int counter = 0;
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        scratch = fs::temp_directory_path() /
                  ("bus_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        restart(scratch / "data");
    }
    ~DataDirEngine() override {
        engine.reset();
        fs::remove_all(scratch);
    }

    engine::Engine& restart(const fs::path& dataDir) {
        engine.reset();
        engine = std::make_unique<engine::Engine>(clock, engine::EngineOptions{dataDir});
        engine->log().setSink(&logLines);
        logLines.clear();
        return *engine;
    }
    void frame(double dt = kFrame) {
        clock.advance(dt);
        engine->step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    std::size_t errorLines() const {
        std::size_t errors = 0;
        for (const auto& line : logLines.lines())
            errors += line.level == engine::LogLevel::Error;
        return errors;
    }
    // A regular file where a folder is wanted: nothing can be created in or under it, whoever runs the test.
    fs::path notAFolder() {
        const fs::path file = scratch / "plain-file";
        writeFile(file, "");
        return file;
    }

    fs::path scratch;
    engine::ManualClock clock;
    engine::CapturingLogSink logLines;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace platformtest
