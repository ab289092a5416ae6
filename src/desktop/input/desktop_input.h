#pragma once

#include <SDL.h>

#include <memory>

#include "desktop/input/control_driver.h"
#include "desktop/input/gamepads.h"
#include "desktop/input/pointer_input.h"
#include "desktop/input/scripted_inputs.h"
#include "desktop/render/gl_window.h"
#include "desktop/ui/ad_overlay.h"
#include "desktop/ui/canvas_view.h"
#include "desktop/ui/load_error_screen.h"
#include "platform/engine/core/engine_system.h"

namespace engine {
class Engine;
}

namespace desktop {

// The window's events at the start of every frame, before the game reads its input: the mouse as one
// finger and touches as many, keys and pads on the on-screen controls, closing, minimising and focus.
class DesktopInput : public engine::EngineSystem {
  public:
    DesktopInput(engine::Engine& engine, GlWindow& window, AdOverlay& ads, LoadErrorScreen& loadError);

    // Test runs' synthetic touches, played in before the real events each frame.
    void setScript(std::unique_ptr<ScriptedInputs> script) { script_ = std::move(script); }
    const ScriptedInputs* script() const { return script_.get(); }
    // Host time, for the script's clock.
    void setHostSeconds(double seconds) { hostSeconds_ = seconds; }

    void onInput() override;

    bool minimised() const { return minimised_; }
    bool closeRequested() const { return closeRequested_; }
    const ControlDriver& controls() const { return controls_; }
    ControlDriver& controls() { return controls_; }
    CanvasView view() const;

  private:
    void handle(const SDL_Event& event);
    void window(const SDL_WindowEvent& event);
    void key(const SDL_KeyboardEvent& event);
    void fingerDown(PointerInput::FingerId finger, float windowX, float windowY);
    void setWindowPaused(bool paused);
    std::optional<ScriptedInputs::Point> locateButton(const std::string& nameOrPath) const;

    engine::Engine& engine_;
    GlWindow& window_;
    AdOverlay& ads_;
    LoadErrorScreen& loadError_;
    PointerInput pointer_;
    ControlDriver controls_;
    Gamepads pads_;
    std::unique_ptr<ScriptedInputs> script_;
    double hostSeconds_ = 0;
    bool mouseDown_ = false;
    bool minimised_ = false;
    bool pausedByWindow_ = false;
    bool closeRequested_ = false;
};

}  // namespace desktop
