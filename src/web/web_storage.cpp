/*
 * Mirrors a folder of the in-memory file system to IndexedDB through Emscripten's IDBFS. Mounting
 * reads the database in and then calls back into C++; flushing writes the folder out, with at most
 * one write running.
 */
#include "web/web_storage.h"

#include <emscripten.h>

namespace web {

namespace {

void (*readyCallback)() = nullptr;

// clang-format off
EM_JS(void, jsMount, (const char* folderText), {
    const folder = UTF8ToString(folderText);
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    Module.busStorage = { busy: false, again: false, flushes: 0 };
    FS.syncfs(true, function(error) {
        if (error) console.error("busgame: saved progress could not be read: " + error);
        Module._bus_web_storage_ready();
    });
});

EM_JS(void, jsFlush, (), {
    const state = Module.busStorage;
    if (!state) return;
    if (state.busy) { state.again = true; return; }
    const write = function() {
        state.busy = true;
        // Cleared before the sync starts, so a flush arriving meanwhile sets it again. Three such
        // flushes still cause one further write.
        state.again = false;
        FS.syncfs(false, function(error) {
            state.busy = false;
            if (error) console.error("busgame: progress could not be saved: " + error);
            state.flushes += 1;
            if (state.again) write();
        });
    };
    write();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bus_web_storage_ready() {
    if (readyCallback) readyCallback();
}

void WebStorage::mount(const std::filesystem::path& folder, void (*ready)()) {
    // Stored before the mount, because the end of the sync calls it.
    readyCallback = ready;
    jsMount(folder.c_str());
}

void WebStorage::flush() {
    jsFlush();
}

}  // namespace web
