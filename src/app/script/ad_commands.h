#pragma once

namespace app {

class ScriptCommands;

// The simulated ad network, set up and checked: ad-fill, ad-latency, ad-watch, ad-close,
// expect-ad-shown, expect-banner.
void addAdCommands(ScriptCommands& commands);

}  // namespace app
