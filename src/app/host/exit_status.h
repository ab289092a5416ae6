#pragma once

namespace app {

// What busgame's exit status tells a test harness.
enum ExitStatus : int {
    kExitPassed = 0,      // Every expectation held, or a plain run ended.
    kExitFailed = 1,      // An expectation did not hold.
    kExitUnreadable = 2,  // The command line, the script, the scene list or the content could not be read.
};

}  // namespace app
