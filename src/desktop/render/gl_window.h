#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/render/rgba_image.h"
#include "desktop/render/sdl_handles.h"

namespace desktop {

// The game's window with its OpenGL 3.3 core context, made current on the calling thread.
class GlWindow {
  public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string title = "Bus";
    };

    // nullptr with the reason when the window or its context cannot be made.
    static std::unique_ptr<GlWindow> open(const Settings& settings, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    Uint32 id() const { return SDL_GetWindowID(window_.get()); }
    void size(int& width, int& height) const { SDL_GetWindowSize(window_.get(), &width, &height); }
    void drawableSize(int& width, int& height) const {
        SDL_GL_GetDrawableSize(window_.get(), &width, &height);
    }
    // The display's refresh rate in Hz; 0 when it does not say.
    int refreshRate() const;
    // Waits for the display's refresh on swap, or not.
    void setVsync(bool on);
    void swap() { SDL_GL_SwapWindow(window_.get()); }
    // What was drawn into the back buffer, top row first.
    RgbaImage readPixels() const;

  private:
    struct Opened {
        explicit Opened() = default;
    };

  public:
    GlWindow(Opened, WindowPtr window, SDL_GLContext context)
        : window_(std::move(window)), context_(context) {}

  private:
    WindowPtr window_;
    SDL_GLContext context_;
};

}  // namespace desktop
