#pragma once

#include <cstddef>

namespace engine {

// The order the engine steps its systems in, at every point of the frame (input, fixed step, render,
// frame end, pause), declared here once: each system names its slot, and which one code happens to make
// first has no say. It is the order the windowed game has always run in: the scenes, the ad network (whose
// overlay the host's parts show and hand taps to), the host's input and view, then the services the first
// scene wakes. Headless runs made them in another order, but the systems that share a point of the frame
// there (the frame end's scene switch, ad settling, watchdog beat and drag reset) touch nothing of each
// other's, so the career plays the same.
enum class SystemSlot : std::size_t {
    Scenes,       // Scene loads and switches (SceneManager).
    AdNetwork,    // The simulated ad network's clock and overlay.
    HostInput,    // The desktop player's input: taps and keys into InputState.
    HostDrawing,  // The desktop player's view.
    Audio,
    LinkOpener,
    InputState,  // Ends the frame's pointer drag.
    Analytics,
    JavaBridge,  // The frame watchdog.
    Physics,
    Count
};

inline constexpr std::size_t kSystemSlotCount = static_cast<std::size_t>(SystemSlot::Count);

}  // namespace engine
