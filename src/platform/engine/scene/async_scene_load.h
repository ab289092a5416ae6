#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/scene/scene_builder.h"

#include "platform/engine/scene/parsed_scene_cache.h"

namespace engine {

struct ParsedScene;

// A scene load in progress: parsed off the main thread, built in slices over frames, switched to when
// built. Routines wait on isDone().
class AsyncSceneLoad {
  public:
    explicit AsyncSceneLoad(int sceneIndex) : sceneIndex_(sceneIndex) {}
    ~AsyncSceneLoad();
    AsyncSceneLoad(const AsyncSceneLoad&) = delete;
    AsyncSceneLoad& operator=(const AsyncSceneLoad&) = delete;

    int sceneIndex() const { return sceneIndex_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Blocks until the parser thread has finished; its result then lands with the next frame. Main
    // thread only: for the frame end's wait, and for tests that must know the parse is over.
    void waitForParse();

  private:
    friend class SceneManager;

    int sceneIndex_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    std::thread parser_;
    bool parsed_ = false;    // Set on the main thread when the parser's result arrives.
    bool advanced_ = false;  // Past its first frame end.
    std::shared_ptr<const ParsedScene> scene_;
    std::shared_ptr<const ParsedScene> kept_;  // A parse of the file from before, not yet handed over.
    std::filesystem::path file_;               // The file the parser read, for the cache,
    std::optional<ParsedSceneCache::Stamp> fileStamp_;  // as it was when the load began.
    std::unique_ptr<SceneBuilder> builder_;
};

}  // namespace engine
