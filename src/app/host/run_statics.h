#pragma once

namespace app {

// Puts every run-wide static of the game back to what a new process starts with, so a relaunch in the
// same process is a second launch: singletons unset, the chosen bus, the analytics flag and the
// app-open timer at their first values. A static added to the game belongs here too.
void resetRunWideStatics();

}  // namespace app
