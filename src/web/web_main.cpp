/*
 * Runs the game in the browser. main() mounts the data folder and hands over start() as the
 * callback; start() builds the game and its probe and gives frame() to the browser's loop. The
 * exported functions let the page query the probe, with a fixed answer while there is none.
 */
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "web/web_game.h"
#include "web/web_page.h"
#include "web/web_probe.h"
#include "web/web_storage.h"

extern "C" void bus_web_keep_audio_helpers();

namespace {

std::unique_ptr<web::WebGame> game;
// Holds a reference to the game, so it is made after it and reset before it.
std::unique_ptr<web::WebProbe> probe;
std::string answer;  // What the last probe call gave the page; valid until the next.

const char* give(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

void frame() {
    if (game->frame()) return;
    // The loop stops before the game is destroyed, since another frame() would use a null game.
    emscripten_cancel_main_loop();
    probe.reset();
    game.reset();
    web::WebPage::showEnded();
}

void start() {
    game = std::make_unique<web::WebGame>(web::WebGame::Settings{});
    std::string error;
    if (!game->start(&error)) {
        std::cerr << "busgame: " << error << '\n';
        web::WebPage::showFailure(error);
        game.reset();
        return;
    }
    web::WebPage::listen(*game);
    probe = std::make_unique<web::WebProbe>(*game);
    web::WebPage::showStarted();
    // A rate of 0 means the browser's animation frames set the pace; false lets this call return
    // instead of unwinding the stack.
    emscripten_set_main_loop(frame, 0, false);
}

}  // namespace

// The page's test hooks (Module.busProbe in the page's script wraps them).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bus_web_check(const char* lines) {
    return give(probe ? probe->check(lines) : "the game is not running");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* bus_web_widget(const char* path) {
    return give(probe ? probe->widget(path) : "{\"error\":\"the game is not running\"}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* bus_web_state() {
    return give(probe ? probe->state() : "{\"error\":\"the game is not running\"}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* bus_web_drive() {
    return give(probe ? probe->drive() : "{\"pedal\":null}");
}

int main() {
    bus_web_keep_audio_helpers();
    web::WebStorage::mount("/data", start);
    return 0;
}
