/*
 * Drains the SDL event queue once a frame and routes each event to the pad handler, the pointer,
 * the key bindings or the window state. Pointer presses are converted from window to canvas
 * coordinates and offered to the load error screen and the ad overlay before the game's widgets
 * get them. Keys and pads go through a shared control driver, which is applied after the last
 * event. Losing the window lets go of everything held and pauses the application, and getting it
 * back undoes only a pause made here.
 */
#include "desktop/input/desktop_input.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/button.h"

namespace desktop {

// Members are built in declaration order, so pointer_ exists before controls_ refers to it, and
// controls_ before pads_. The four arguments are kept by reference and must outlive this object.
DesktopInput::DesktopInput(engine::Engine& engine, GlWindow& window, AdOverlay& ads,
                           LoadErrorScreen& loadError)
    : EngineSystem(engine::SystemSlot::HostInput),
      engine_(engine),
      window_(window),
      ads_(ads),
      loadError_(loadError),
      pointer_(engine),
      controls_(engine, pointer_),
      pads_(controls_) {}

// Built afresh on each call from the window size and the drawable size, which differ on high-DPI
// displays, so a resize counts from the next event on.
CanvasView DesktopInput::view() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    window_.size(w, h);
    window_.drawableSize(dw, dh);
    return CanvasView(w, h, dw, dh);
}

// Gives the button's centre in window coordinates, or nothing when the object is missing, has no
// Button or takes no input. Edges at 100 and 300 give a canvas x of 200 before the conversion.
std::optional<ScriptedInputs::Point> DesktopInput::locateButton(const std::string& nameOrPath) const {
    engine::SceneObject* object = engine_.world().find(nameOrPath);
    auto* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button || !button->takesInput()) return std::nullopt;
    engine::Widget::Rect r = button->rect();
    auto p = view().toWindow((r.left + r.right) * 0.5f, (r.bottom + r.top) * 0.5f);
    return ScriptedInputs::Point{p.x, p.y};
}

void DesktopInput::onInput() {
    if (script_)
        script_->pushDue(hostSeconds_, [this](const std::string& name) { return locateButton(name); });
    int w = 0, h = 0;
    window_.size(w, h);
    // Set before the events are polled, because a key handled in the loop may already move the
    // focus.
    controls_.focus().setCanvas(engine::WidgetVisibility::canvasFor(w, h), ads_.cover(view()));
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    // Runs even in a frame without events, since a held pedal may have to take its button again.
    controls_.apply();
}

void DesktopInput::fingerDown(PointerInput::FingerId finger, float windowX, float windowY) {
    CanvasView v = view();
    auto p = v.toCanvas(windowX, windowY);
    controls_.focus().hide();
    // The order is the priority: a press taken by the error screen never reaches the ads, and one
    // taken by either never reaches the game.
    if (loadError_.pointerDown(p.x, p.y, v) || ads_.pointerDown(p.x, p.y, v)) return;
    pointer_.down(finger, p.x, p.y);
}

void DesktopInput::handle(const SDL_Event& event) {
    if (pads_.handle(event)) return;
    CanvasView v = view();
    int w = 0, h = 0;
    // SDL gives touch positions as fractions of the window, so 0.25 across a window 1280 wide is x
    // 320.
    window_.size(w, h);
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            window(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event. Without the id check one tap would
            // press twice, as a finger and as the mouse.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            fingerDown(PointerInput::kMouse, static_cast<float>(event.button.x),
                       static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Plain hovering is ignored, as a finger has no such state. A drag cut short by losing
            // the window also stays ended until the next left press.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            {
                auto p = v.toCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                pointer_.move(PointerInput::kMouse, p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            {
                auto p = v.toCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                pointer_.up(PointerInput::kMouse, p.x, p.y);
            }
            break;
        case SDL_FINGERDOWN:
            fingerDown(static_cast<PointerInput::FingerId>(event.tfinger.fingerId), event.tfinger.x * w,
                       event.tfinger.y * h);
            break;
        case SDL_FINGERMOTION: {
            auto p = v.toCanvas(event.tfinger.x * w, event.tfinger.y * h);
            pointer_.move(static_cast<PointerInput::FingerId>(event.tfinger.fingerId), p.x, p.y);
            break;
        }
        case SDL_FINGERUP: {
            auto p = v.toCanvas(event.tfinger.x * w, event.tfinger.y * h);
            pointer_.up(static_cast<PointerInput::FingerId>(event.tfinger.fingerId), p.x, p.y);
            break;
        }
        default:
            break;
    }
}

void DesktopInput::key(const SDL_KeyboardEvent& event) {
    // Auto-repeat is dropped, so a key held down counts as one press.
    if (event.repeat) return;
    const ControlBindings::Key* binding = ControlBindings::findKey(event.keysym.sym);
    if (!binding) return;
    bool down = event.type == SDL_KEYDOWN;
    // Escape is the phone's back button: over a test ad it closes the ad, as the ad's own button does.
    if (down && binding->key == SDLK_ESCAPE && ads_.covering()) {
        ads_.close();
        return;
    }
    if (loadError_.covering()) {
        // Only Escape and the main Return key leave the error screen; keypad Enter has its own key
        // code and does nothing here.
        if (down && (binding->key == SDLK_ESCAPE || binding->key == SDLK_RETURN)) loadError_.backToMenu();
        return;
    }
    if (down)
        controls_.press(ControlDriver::Source::Keyboard, binding->action, binding->engineKey);
    else
        controls_.release(ControlDriver::Source::Keyboard, binding->action, binding->engineKey);
}

void DesktopInput::window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            setWindowPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The window may still be visible without the focus, so minimised_ is left as it is.
            setWindowPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            minimised_ = false;
            setWindowPaused(false);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // Being visible again does not resume the game; that waits for the focus or a restore.
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            minimised_ = false;
            setWindowPaused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        default:
            break;
    }
}

void DesktopInput::setWindowPaused(bool paused) {
    if (paused) {
        // Fingers and keys held when the window went away never lift here; let them go now.
        pointer_.cancelAll();
        controls_.releaseAll();
        mouseDown_ = false;
        // Minimising can bring a focus loss as well, and the second event must not pause again. If
        // the application was paused already, pausedByWindow_ stays false, so regaining the focus
        // leaves that pause in place.
        if (pausedByWindow_ || engine_.applicationPaused()) return;
        pausedByWindow_ = true;
        engine_.setApplicationPaused(true);
        return;
    }
    // Only what the window paused does it resume: a full-screen ad keeps the app paused behind it.
    if (!pausedByWindow_) return;
    pausedByWindow_ = false;
    engine_.setApplicationPaused(false);
}

}  // namespace desktop
