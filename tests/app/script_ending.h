#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/host/exit_status.h"

namespace apptest {

// One row of a table of runs that stop: the script, how the run ends and part of what stderr says.
struct Ending {
    const char* script;
    app::ExitStatus status;
    const char* message;
};

inline void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.script;
}

inline constexpr auto kFailed = app::kExitFailed;
inline constexpr auto kUnreadable = app::kExitUnreadable;

// A table of endings over any script fixture. Every stop is told on exactly one line.
template <class Fixture>
class EndingTable : public Fixture, public ::testing::WithParamInterface<Ending> {
  protected:
    void expectEnding() {
        auto outcome = this->run(GetParam().script);
        EXPECT_EQ(outcome.status, GetParam().status) << outcome.err;
        EXPECT_THAT(outcome.err, ::testing::HasSubstr(GetParam().message));
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << "one line: " << outcome.err;
    }
};

}  // namespace apptest
