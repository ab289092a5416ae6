#pragma once

#include <filesystem>

namespace web {

// The game's data folder kept in the browser's IndexedDB: mounted and read back before the game opens
// its store, written back after changes. A write that starts while one is under way runs after it, so
// the last state always reaches the database.
class WebStorage {
  public:
    // Mounts `folder` and calls `ready` once its saved files are in place (or could not be read: the
    // game then starts with what is there, and says so in the console).
    static void mount(const std::filesystem::path& folder, void (*ready)());
    // Starts writing the folder back; returns at once.
    static void flush();
};

}  // namespace web
