/*
 * Creates an SDL window with its GL context and reads finished frames back as images. Opening sets
 * the context attributes, then makes the window, then the context, and a GlWindow exists only if
 * all of that worked. The pixels read back are turned from GL's row order into the image's.
 */
#include "desktop/render/gl_window.h"

#include "desktop/render/gl_api.h"

#include <algorithm>

namespace desktop {

std::unique_ptr<GlWindow> GlWindow::open(const Settings& settings, std::string* error) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 in a browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // Like the version and profile above, these must be set before the window is created, as SDL
    // picks the window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can have more pixels than the window's size says, which
    // is why readPixels asks for the drawable size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr window(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags));
    if (!window) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Landscape is the game's only orientation: a window squeezed narrower than tall stops there.
    SDL_SetWindowMinimumSize(window.get(), 320, 180);
    SDL_GLContext context = SDL_GL_CreateContext(window.get());
    if (!context) {
        *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is public for make_unique, but the private Opened tag keeps code outside the
    // class from naming what it needs to call it.
    return std::make_unique<GlWindow>(Opened{}, std::move(window), context);
}

GlWindow::~GlWindow() {
    // The context goes first: window_ is a member, so it is released only after this body has run.
    SDL_GL_DeleteContext(context_);
}

int GlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_.get());
    // The mode is filled only by a successful call, so a failure returns before it is read.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return std::max(mode.refresh_rate, 0);
}

void GlWindow::setVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

RgbaImage GlWindow::readPixels() const {
    RgbaImage image;
    drawableSize(image.width, image.height);
    auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(image.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Call this before swap, with the window's own framebuffer bound: after a swap the back
    // buffer's contents are undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        // GL gives the bottom row first, so rows are copied in reverse: at height 3, image row 0
        // comes from row 2.
        auto from = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (image.height - 1 - y);
        std::copy(from, from + static_cast<std::ptrdiff_t>(rowBytes),
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * y);
    }
    // The window shows no alpha: a screenshot is opaque, whatever blending left in the channel.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

}  // namespace desktop
