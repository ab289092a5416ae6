#include "web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "web/web_game.h"

namespace web {

namespace {

WebGame* listening = nullptr;

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (listening) listening->setPageHidden(event->hidden != 0);
    return EM_FALSE;
}

// clang-format off
EM_JS(void, jsListen, (), {
    window.addEventListener("pagehide", function() { Module._bus_web_page_hidden(1); });
    window.addEventListener("pageshow", function(event) { if (event.persisted) Module._bus_web_page_hidden(0); });
});

// The page's own script shows the game, or a line in place of it.
EM_JS(void, jsShow, (const char* problem), {
    const text = UTF8ToString(problem);
    if (!text) { if (Module.busStarted) Module.busStarted(); }
    else if (Module.busFailed) Module.busFailed(text);
});
// The opener checked the link (http or https, no blanks); the new tab gets no handle on the game's page.
EM_JS(int, jsOpen, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    // With noopener a browser may return null and still open the tab; only a throw means it refused.
    return 1;
});
// clang-format on

}  // namespace

// pagehide comes where visibilitychange may not (a tab closed at once, a page left for another).
extern "C" EMSCRIPTEN_KEEPALIVE void bus_web_page_hidden(int hidden) {
    if (listening) listening->setPageHidden(hidden != 0);
}

void WebPage::listen(WebGame& game) {
    listening = &game;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    jsListen();
}

bool WebPage::openLink(const std::string& url) {
    return jsOpen(url.c_str()) != 0;
}

void WebPage::showStarted() {
    jsShow("");
}

void WebPage::showFailure(const std::string& error) {
    jsShow(error.c_str());
}

void WebPage::showEnded() {
    listening = nullptr;
    jsShow("The game has ended. Reload the page to play again.");
}

}  // namespace web
