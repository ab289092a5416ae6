#include "platform/engine/scene/scene_manager.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/scene/scene_builder.h"
#include "platform/engine/scene/scene_parse_tree.h"
#include "platform/engine/scene/scene_parser.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : EngineSystem(SystemSlot::Scenes), engine_(engine) {}

SceneManager::~SceneManager() {
    for (auto& load : loads_)
        load->waitForParse();
}

bool SceneManager::setSceneList(const std::filesystem::path& listFile, std::string* error) {
    SceneList list;
    if (!list.load(listFile, error)) return false;
    std::filesystem::path assetsFile = list.folder() / kAssetsFile;
    AssetCatalog assets;
    if (std::filesystem::exists(assetsFile) && !assets.loadFile(assetsFile, error)) return false;
    list_ = std::move(list);
    assets_ = std::move(assets);
    templates_.clear();
    parsed_.clear();
    return true;
}

void SceneManager::loadScene(int index) {
    if (!list_.contains(index)) {
        reportLoadFailure("no scene with index " + std::to_string(index));
        return;
    }
    pending_ = index;
}

std::shared_ptr<const ParsedScene> SceneManager::parseScene(int index, std::string* error) {
    if (!list_.contains(index)) {
        *error = "no scene with index " + std::to_string(index);
        return nullptr;
    }
    const std::filesystem::path& file = list_.file(index);
    const auto stamp = ParsedSceneCache::stampOf(file);
    if (stamp) {
        if (auto kept = parsed_.find(file, *stamp)) return kept;
    }
    auto scene = SceneParser(assets_).parseFile(file, error);
    if (scene && stamp) parsed_.store(file, *stamp, scene);
    return scene;
}

bool SceneManager::build(const std::shared_ptr<const ParsedScene>& scene,
                         std::vector<Ref<SceneObject>>* roots, std::string* error) {
    SceneBuilder builder(engine_.world(), assets_, scene);
    if (!builder.step(scene->objects.size())) {
        *error = builder.error();
        return false;  // The builder discards what it staged.
    }
    *roots = builder.commit();
    return true;
}

bool SceneManager::loadSceneNow(int index, std::string* error) {
    // Refused rather than put off: the caller is told at once, and loadScene is the form that waits for
    // the end of the frame. On the log too, as a component's call is where this happens and the hosts,
    // which log what they get back, never call it from one.
    if (engine_.world().walking()) {
        *error = "SceneManager::loadSceneNow refused: the world is walking its objects (use loadScene)";
        engine_.log().error(*error);
        return false;
    }
    auto scene = parseScene(index, error);
    if (!scene) return false;
    SceneBuilder builder(engine_.world(), assets_, scene);
    if (!builder.step(scene->objects.size())) {
        *error = builder.error();
        return false;
    }
    // Built but held back: the old scene goes first, then the new one comes alive.
    engine_.world().unloadScene();
    activeIndex_ = index;  // The new scene's creation calls already see it as the active one.
    builder.commit();
    return true;
}

bool SceneManager::addSceneText(std::string_view text, const std::string& source, std::string* error) {
    auto scene = SceneParser(assets_).parse(text, source, error);
    std::vector<Ref<SceneObject>> roots;
    return scene && build(scene, &roots, error);
}

bool SceneManager::addSceneFile(const std::filesystem::path& file, std::string* error) {
    auto scene = SceneParser(assets_).parseFile(file, error);
    std::vector<Ref<SceneObject>> roots;
    return scene && build(scene, &roots, error);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(int index) {
    // Asking again while that scene is on its way (a second tap on the same button) gets the same load:
    // two loads of one scene would build it twice and switch to it twice, the second one late.
    if (auto inFlight = loadInFlight(index)) return inFlight;
    auto load = std::make_shared<AsyncSceneLoad>(index);
    if (!list_.contains(index)) {
        fail(*load, "no scene with index " + std::to_string(index));
        return load;
    }
    load->file_ = list_.file(index);
    load->fileStamp_ = ParsedSceneCache::stampOf(load->file_);
    load->kept_ = load->fileStamp_ ? parsed_.find(load->file_, *load->fileStamp_) : nullptr;
    if (!load->kept_) startParser(load, load->file_);
    if (!load->isDone()) loads_.push_back(load);
    return load;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadInFlight(int index) const {
    for (const auto& load : loads_) {
        if (load->sceneIndex_ == index && !load->done_) return load;
    }
    return nullptr;
}

void SceneManager::startParser(const std::shared_ptr<AsyncSceneLoad>& load,
                               const std::filesystem::path& file) {
    std::weak_ptr<AsyncSceneLoad> weak = load;
    MainThreadQueue& queue = engine_.mainThread();
    // The parser reads its own copy: the main thread may change the catalogue meanwhile.
    auto assets = std::make_shared<const AssetCatalog>(assets_);
    try {
        load->parser_ = std::thread([weak, file, &queue, assets] {
            std::string error;
            auto scene = SceneParser(*assets).parseFile(file, &error);
            queue.post([weak, scene, error] {
                if (auto l = weak.lock()) {
                    l->parsed_ = true;
                    l->scene_ = scene;
                    l->error_ = scene ? "" : error;
                }
            });
        });
    } catch (const std::system_error& e) {
        // No thread, no result ever: a load left in flight would keep its waiters waiting for good.
        fail(*load, file.string() + ": cannot start parsing: " + e.what());
    }
}

// A scene parsed before is handed over at the end of the frame that asked for it, as a parser waited for
// there would post its result, so a load takes the same frames either way.
void SceneManager::deliverParsed(const std::shared_ptr<AsyncSceneLoad>& load,
                                 std::shared_ptr<const ParsedScene> scene) {
    std::weak_ptr<AsyncSceneLoad> weak = load;
    engine_.mainThread().post([weak, scene = std::move(scene)] {
        if (auto l = weak.lock()) {
            l->parsed_ = true;
            l->scene_ = scene;
        }
    });
}

void SceneManager::fail(AsyncSceneLoad& load, std::string error) {
    load.error_ = std::move(error);
    load.done_ = true;
    reportLoadFailure(load.error_);
}

// Content that does not load is a failure of the install, not of play: the first one is kept for the
// host, which stops a headless run on it or shows it in the window.
void SceneManager::reportLoadFailure(const std::string& line) {
    engine_.log().failure(line);
    if (!loadFailure_) loadFailure_ = line;
}

void SceneManager::advance(const std::shared_ptr<AsyncSceneLoad>& shared) {
    AsyncSceneLoad& load = *shared;
    if (load.done_) return;
    // With the wait, a parse that arrived before the load's first frame end (a parser scheduled early)
    // is built from at the second, where a parse waited for at the first arrives: the load takes the
    // same frames however the parser's thread ran.
    const bool firstFrameEnd = !std::exchange(load.advanced_, true);
    if (!load.parsed_ || (waitForParsing_ && firstFrameEnd)) {
        if (load.kept_) {
            deliverParsed(shared, std::exchange(load.kept_, nullptr));
            return;
        }
        // Its result is posted to the main-thread queue and arrives at the start of the next frame.
        if (waitForParsing_) load.waitForParse();
        return;
    }
    load.waitForParse();  // The parser has posted its result: only its thread's exit is left.
    if (!load.scene_) {
        fail(load, load.error_);
        return;
    }
    if (!load.builder_) {
        if (load.fileStamp_) parsed_.store(load.file_, *load.fileStamp_, load.scene_);
        load.builder_ = std::make_unique<SceneBuilder>(engine_.world(), assets_, load.scene_);
        load.progress_ = 0.1f;
    }
    bool built = buildSlices(*load.builder_);
    if (load.builder_->failed()) {
        fail(load, load.builder_->error());
        load.builder_.reset();
        return;
    }
    load.progress_ = 0.1f + 0.8f * load.builder_->progress();
    if (!built) return;
    engine_.world().unloadScene();
    activeIndex_ = load.sceneIndex_;
    load.builder_->commit();
    load.builder_.reset();
    load.progress_ = 1.0f;
    load.done_ = true;
}

// With the wait the frames are a script's, so a slice is a fixed count and a load takes the same frames
// in every run. Without it they are the window's: slices go on while the frame has time to spare, so a
// large scene is not spread over many more frames than its building needs.
bool SceneManager::buildSlices(SceneBuilder& builder) const {
    using Steady = std::chrono::steady_clock;  // The wall's, not the engine's Clock.
    const auto until = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                           std::chrono::duration<double>(kBuildSecondsPerFrame));
    bool built = builder.step(kObjectsPerSlice);
    while (!waitForParsing_ && !built && !builder.failed() && Steady::now() < until)
        built = builder.step(kObjectsPerSlice);
    return built;
}

void SceneManager::onFrameEnd() {
    if (pending_) {
        int index = *pending_;
        pending_.reset();
        std::string error;
        if (!loadSceneNow(index, &error)) reportLoadFailure(error);
    }
    // A switch runs the creation and destroy calls of two scenes, and those may ask for further loads:
    // the walk goes over a copy, so such a load joins the list safely and starts next frame.
    const std::vector<std::shared_ptr<AsyncSceneLoad>> inFlight = loads_;
    for (const auto& load : inFlight)
        advance(load);
    std::erase_if(loads_, [](const auto& l) { return l->done_; });
}

std::shared_ptr<const ParsedScene> SceneManager::parsedTemplate(const TemplateRef& templ,
                                                                std::string* error) {
    if (auto it = templates_.find(templ.name); it != templates_.end()) return it->second;
    const AssetCatalog::Asset* asset = assets_.find(AssetKind::Template, templ.name);
    if (!asset) {
        *error = "unknown template " + templ.name;
        return nullptr;
    }
    auto scene = SceneParser(assets_).parseFile(asset->file, error);
    if (scene && scene->objects.empty()) {
        *error = asset->file.string() + ": a template needs one root object";
        return nullptr;
    }
    if (scene) templates_[templ.name] = scene;
    return scene;
}

SceneObject* SceneManager::instantiate(const TemplateRef& templ, SceneObject* parent) {
    // An object's creation calls may instantiate templates in turn: a template that comes back to itself,
    // directly or through others, would go on until memory or the stack runs out.
    if (std::find(instantiating_.begin(), instantiating_.end(), templ.name) != instantiating_.end()) {
        reportLoadFailure("template " + templ.name + " instantiates itself");
        return nullptr;
    }
    if (instantiating_.size() >= kMaxTemplateDepth) {
        reportLoadFailure("template " + templ.name + " is instantiated " + std::to_string(kMaxTemplateDepth) +
                          " templates deep");
        return nullptr;
    }
    std::string error;
    auto scene = parsedTemplate(templ, &error);
    std::vector<Ref<SceneObject>> roots;
    instantiating_.push_back(templ.name);
    const bool built = scene && build(scene, &roots, &error);
    instantiating_.pop_back();
    if (!built) {
        reportLoadFailure(error);
        return nullptr;
    }
    SceneObject* root = roots.front().get();
    if (parent && root) root->setParent(parent, false);
    return root;
}

SceneObject* SceneManager::instantiate(const TemplateRef& templ, Vec3 position, Quat rotation,
                                       SceneObject* parent) {
    SceneObject* root = instantiate(templ, parent);
    if (root) root->setPose(position, rotation);
    return root;
}

}  // namespace engine
