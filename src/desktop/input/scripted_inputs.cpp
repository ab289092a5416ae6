/*
 * Plays a list of timed touches and keys as SDL events, at most one step per entry in each frame.
 * pushDue advances the entries that are due, and an entry's stage is all that carries over to its
 * next step. Entries do not wait for one another, so those that overlap in time mix their events
 * in list order. After the run, pending and unknownKeys name the entries that could not be played.
 */
#include "desktop/input/scripted_inputs.h"

#include <cmath>

namespace desktop {

ScriptedInputs::ScriptedInputs(std::vector<ScriptedInput> inputs, Uint32 windowId) : windowId_(windowId) {
    for (auto& input : inputs) {
        Entry entry{std::move(input), 0};
        if (entry.input.kind == ScriptedInput::Kind::Key) {
            entry.key = SDL_GetKeyFromName(entry.input.key.c_str());
            // Marked as done from the start, so pushDue skips it; the key stays SDLK_UNKNOWN,
            // which is what unknownKeys looks for.
            if (entry.key == SDLK_UNKNOWN) entry.stage = -1;
        }
        entries_.push_back(std::move(entry));
    }
}

void ScriptedInputs::pushDue(double hostSeconds, const Locate& locate) {
    for (Entry& entry : entries_) {
        // The 1e-9 absorbs rounding in summed frame times: an input due at 1.0 still goes out when
        // the clock reads 0.9999999999.
        if (entry.stage < 0 || hostSeconds + 1e-9 < entry.input.at) continue;
        step(entry, locate, hostSeconds);
    }
}

void ScriptedInputs::step(Entry& entry, const Locate& locate, double hostSeconds) {
    ScriptedInput& in = entry.input;
    if (in.kind == ScriptedInput::Kind::Key) {
        if (entry.stage == 0) {
            pushKey(SDL_KEYDOWN, entry.key);
            entry.stage = 1;
        } else if (hostSeconds + 1e-9 >= in.at + in.hold) {
            // The wait is counted from the scripted time, not from the frame that sent the key
            // down. With a hold of 0 the key comes up on the next frame.
            pushKey(SDL_KEYUP, entry.key);
            entry.stage = -1;
        }
        return;
    }
    if (entry.stage == 0 && in.kind == ScriptedInput::Kind::Press) {
        auto point = locate(in.button);
        if (!point) return;  // Not on screen yet: try again next frame.
        // The point is stored in the entry, so the lift a frame later lands on the same spot even
        // if the button has moved.
        in.x = point->x;
        in.y = point->y;
    }
    if (entry.stage == 0) {
        push(SDL_MOUSEMOTION, in.x, in.y);
        push(SDL_MOUSEBUTTONDOWN, in.x, in.y);
        entry.stage = 1;
        return;
    }
    if (in.kind != ScriptedInput::Kind::Drag) {
        push(SDL_MOUSEBUTTONUP, in.x, in.y);
        entry.stage = -1;
        return;
    }
    // Stages 1 to 12 give t from 1/12 to 1. A drag from x 100 to 220 moves to 110 first and
    // reaches 220 on the twelfth step, then ends without a button-up.
    float t = static_cast<float>(entry.stage) / kDragSteps;
    push(SDL_MOUSEMOTION, in.x + (in.toX - in.x) * t, in.y + (in.toY - in.y) * t);
    entry.stage = entry.stage == kDragSteps ? -1 : entry.stage + 1;
}

void ScriptedInputs::push(Uint32 type, float x, float y) const {
    SDL_Event e{};
    e.type = type;
    auto ix = static_cast<Sint32>(std::lround(x));
    auto iy = static_cast<Sint32>(std::lround(y));
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId_;
        e.motion.x = ix;
        e.motion.y = iy;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = windowId_;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = ix;
        e.button.y = iy;
    }
    SDL_PushEvent(&e);
}

void ScriptedInputs::pushKey(Uint32 type, SDL_Keycode key) const {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId_;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // Both key fields are filled, so a reader of the keycode and one of the scancode see the same
    // key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

std::vector<std::string> ScriptedInputs::pending() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        // Stage 0 also covers a press whose time had not come when the run ended.
        if (e.input.kind == ScriptedInput::Kind::Press && e.stage == 0) names.push_back(e.input.button);
    }
    return names;
}

}  // namespace desktop

namespace desktop {

std::vector<std::string> ScriptedInputs::unknownKeys() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        if (e.input.kind == ScriptedInput::Kind::Key && e.key == SDLK_UNKNOWN) names.push_back(e.input.key);
    }
    return names;
}

}  // namespace desktop
