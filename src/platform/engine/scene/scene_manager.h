#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/engine_system.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/vec3.h"
#include "platform/engine/scene/asset_catalog.h"
#include "platform/engine/scene/async_scene_load.h"
#include "platform/engine/scene/parsed_scene_cache.h"
#include "platform/engine/scene/scene_list.h"

namespace engine {

class Engine;
class SceneBuilder;
class SceneObject;
struct ParsedScene;

// Scenes by index from the scene list, loaded at the end of the frame (at once or over several frames),
// and templates instantiated from content. A scene that fails to load leaves the running one as it was
// and puts the error on the log. Reached through engine.system<SceneManager>().
class SceneManager : public EngineSystem {
  public:
    static constexpr std::size_t kObjectsPerSlice = 200;
    // Without the wait for parsing, building goes on in slices for up to this much of a frame.
    static constexpr double kBuildSecondsPerFrame = 0.010;
    static constexpr const char* kAssetsFile = "assets.json";

    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    // Reads the list and, when present, the assets file beside it.
    bool setSceneList(const std::filesystem::path& listFile, std::string* error);
    int sceneCount() const { return list_.count(); }
    int activeSceneIndex() const { return activeIndex_; }
    // The first scene or template since the last clear that failed to load, as one line naming the file
    // and the problem; the log has it too.
    const std::optional<std::string>& loadFailure() const { return loadFailure_; }
    void clearLoadFailure() { loadFailure_.reset(); }
    AssetCatalog& assets() { return assets_; }

    // Takes effect at the end of this frame; the last request of a frame wins.
    void loadScene(int index);
    void loadSceneRelative(int offset) { loadScene(activeIndex_ + offset); }
    // A second request for a scene already on its way returns that load.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int index);
    // By default the frame end waits for a parse still under way, so a load takes the same number of
    // frames in every run (headless runs, scripts and tests rely on that; the parse itself still runs on
    // its own thread). Without the wait a load finishes as soon as its parser does, which is what a
    // window wants: its frames are paced by the display, not by the parser.
    void setWaitForParsing(bool wait) { waitForParsing_ = wait; }
    // Switches at once (host start-up); false with the error, the running scene untouched. Refused
    // while the world walks its objects (from a component's call): loadScene is the form for those.
    bool loadSceneNow(int index, std::string* error);

    // Adds a file's objects to the running scene now, with their creation calls (tests and tools).
    bool addSceneText(std::string_view text, const std::string& source, std::string* error);
    bool addSceneFile(const std::filesystem::path& file, std::string* error);

    // A template's root, built with its creation calls; nullptr (and an error line) when the template
    // is unknown or broken.
    SceneObject* instantiate(const TemplateRef& templ, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& templ, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    void onFrameEnd() override;

  private:
    std::shared_ptr<const ParsedScene> parseScene(int index, std::string* error);
    std::shared_ptr<const ParsedScene> parsedTemplate(const TemplateRef& templ, std::string* error);
    bool build(const std::shared_ptr<const ParsedScene>& scene, std::vector<Ref<SceneObject>>* roots,
               std::string* error);
    std::shared_ptr<AsyncSceneLoad> loadInFlight(int index) const;
    void startParser(const std::shared_ptr<AsyncSceneLoad>& load, const std::filesystem::path& file);
    void deliverParsed(const std::shared_ptr<AsyncSceneLoad>& load, std::shared_ptr<const ParsedScene> scene);
    void fail(AsyncSceneLoad& load, std::string error);
    void reportLoadFailure(const std::string& line);
    void advance(const std::shared_ptr<AsyncSceneLoad>& load);
    bool buildSlices(SceneBuilder& builder) const;

    Engine& engine_;
    SceneList list_;
    AssetCatalog assets_;
    int activeIndex_ = -1;
    std::optional<int> pending_;
    bool waitForParsing_ = true;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
    std::map<std::string, std::shared_ptr<const ParsedScene>, std::less<>> templates_;
    ParsedSceneCache parsed_;
    std::optional<std::string> loadFailure_;
    static constexpr std::size_t kMaxTemplateDepth = 16;
    std::vector<std::string> instantiating_;  // the templates being built, outermost first
};

}  // namespace engine
