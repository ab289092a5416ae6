#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace app {

// What the engine holds alive at one moment, counted cheaply: scene objects, everything a Ref can
// point at (objects and components, staged ones too), and the delayed calls and routines of the
// scene's components. The run-wide components' calls and routines are counted apart: how many of
// them wait depends on what the ad network last answered, not on what the scene left behind.
struct LiveCounts {
    std::size_t objects = 0;
    std::size_t handles = 0;
    std::size_t sceneCalls = 0;
    std::size_t sceneRoutines = 0;
    std::size_t runWideCalls = 0;
    std::size_t runWideRoutines = 0;

    static LiveCounts of(engine::Engine& engine);
    // Whether the component's object lives on a persistent root.
    static bool runWide(const engine::Component& component);

    // True when a count that must not grow is above the same count of `limit`.
    bool exceeds(const LiveCounts& limit) const;
    // The largest of each count.
    static LiveCounts highest(const LiveCounts& a, const LiveCounts& b);
    // "objects 812, handles 4031, scene calls 2, scene routines 3 (run-wide 1 and 0)".
    std::string text() const;
};

}  // namespace app
