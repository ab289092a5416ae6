#pragma once

#include <cstdint>
#include <unordered_map>

#include "desktop/render/mat4.h"

namespace desktop {

// Which of the sun's shadow casters are drawn once into a kept shadow map and which are drawn again
// every frame over a copy of it. The town never moves after it is loaded, so redrawing it into the map
// each frame is most of the sun's pass for nothing; buses, cars and people do move. A caster is kept
// only if it has never moved or changed mesh since it was first seen, and the kept map stays good only
// while every kept caster is still there, unmoved: anything else and the map is drawn anew. So nothing
// in the scene has to say what is static, and a shadow is never left behind where its caster went.
class CasterCache {
  public:
    using Key = const void*;  // The caster's mesh renderer, while it lives.

    // Casters are noted between beginFrame and endFrame, each once a frame.
    void beginFrame();
    void note(Key caster, const void* mesh, const Mat4& model);
    // True while the kept map still shows the kept casters as they are now and nothing that could
    // be kept is waiting long for a new map; false when the map must be drawn again.
    bool endFrame();

    // Starts a new kept map from this frame's casters: every one that held still since it was first
    // seen (and was seen before this frame) is kept, the rest are drawn each frame.
    void keepStill();
    // Forgets the kept map (the sun turned, the view left the map's ground): nothing is kept until the
    // next keepStill.
    void dropKept();
    bool kept(Key caster) const;
    int keptCount() const { return kept_; }

    // Frames a caster that could be kept waits for a new map before it is worth drawing one.
    static constexpr int kKeepWait = 60;

  private:
    struct Record {
        const void* mesh = nullptr;
        Mat4 model;
        std::uint64_t seen = 0;   // Frame last noted.
        std::uint64_t first = 0;  // Frame first noted.
        bool moved = false;
        bool kept = false;
    };

    std::unordered_map<Key, Record> records_;
    std::uint64_t frame_ = 0;
    std::uint64_t lastKeep_ = 0;
    int kept_ = 0;
    int keptSeen_ = 0;
    int waiting_ = 0;
    bool spoiled_ = false;
};

}  // namespace desktop
