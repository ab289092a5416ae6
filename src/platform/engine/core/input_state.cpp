/*
 * Tracks the pointer and sums its held movement until the frame ends.
 */
#include "platform/engine/core/input_state.h"

namespace engine {

void InputState::pointerDown(float x, float y) {
    pointerHeld_ = true;
    pointerX_ = x;
    pointerY_ = y;
}

void InputState::pointerMove(float x, float y) {
    if (pointerHeld_) {
        // Moves add up within a frame: x going 10, 14, 11 leaves 1.
        dragX_ += x - pointerX_;
        dragY_ += y - pointerY_;
    }
    pointerX_ = x;
    pointerY_ = y;
}

void InputState::pointerUp() {
    pointerHeld_ = false;
}

void InputState::onFrameEnd() {
    dragX_ = 0;
    dragY_ = 0;
}

}  // namespace engine
