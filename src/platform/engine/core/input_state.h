#pragma once

#include <array>
#include <cstddef>

#include "platform/engine/core/bus_assert.h"
#include "platform/engine/core/engine_system.h"

namespace engine {

class Engine;

enum class Key { Up, Down, Left, Right, W, A, S, D, Space, C, H, P, Escape, Enter, F3 };

// The keys and the pointer as the host saw them at the start of the frame. The host writes, components
// read; nothing here knows which device the input came from.
class InputState : public EngineSystem {
  public:
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::F3) + 1;

    explicit InputState(Engine&) : EngineSystem(SystemSlot::InputState) {}

    void setKey(Key key, bool down) { keys_[index(key)] = down; }
    bool isDown(Key key) const { return keys_[index(key)]; }

    // Pointer positions are canvas coordinates: 1920x1080, origin at the centre, y up.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    bool pointerHeld() const { return pointerHeld_; }
    float pointerX() const { return pointerX_; }
    float pointerY() const { return pointerY_; }
    // How far a held pointer moved during this frame; zero once the frame has ended.
    float dragX() const { return dragX_; }
    float dragY() const { return dragY_; }

    void onFrameEnd() override;

  private:
    static std::size_t index(Key key) {
        auto i = static_cast<std::size_t>(key);
        BUS_ASSERT(i < kKeyCount && "not a key of the enum");
        return i;
    }

    std::array<bool, kKeyCount> keys_{};
    bool pointerHeld_ = false;
    float pointerX_ = 0, pointerY_ = 0;
    float dragX_ = 0, dragY_ = 0;
};

}  // namespace engine
