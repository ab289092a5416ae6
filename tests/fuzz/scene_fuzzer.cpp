// libFuzzer entry for the readers of outside data. An input whose first byte is 1, 2 or 3 goes, without
// that byte, to the asset catalogue, the ad network settings or the script reader; any other input (JSON
// never starts with those bytes) is parsed as a scene file and, when it parses, built into a throwaway
// engine. Crashes, hangs and sanitizer reports are faults; so is a rejection of a scene that does not come
// as exactly one error line naming the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "app/host/type_registration.h"
#include "app/script/script_command_set.h"
#include "app/script/script_runner.h"
#include "platform/ads_sdk/ad_network_config.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/scene/asset_catalog.h"
#include "platform/engine/scene/scene_builder.h"
#include "platform/engine/scene/scene_parser.h"

namespace {

constexpr const char* kSource = "fuzz.json";

engine::AssetCatalog& assets() {
    static engine::AssetCatalog catalog;
    return catalog;
}

// The content's own asset names, so that inputs derived from real scenes get past the asset checks.
void loadAssets(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return;
    std::string error;
    if (!assets().loadFile(file, &error)) {
        std::fprintf(stderr, "scene_fuzzer: %s\n", error.c_str());
        std::abort();
    }
}

void requireOneErrorLine(const std::string& error, const char* stage) {
    const std::string prefix = std::string(kSource) + ": ";
    const bool oneLine = error.find_first_of("\n\r") == std::string::npos;
    if (error.size() > prefix.size() && error.starts_with(prefix) && oneLine) return;
    std::fprintf(stderr, "scene_fuzzer: %s rejected the input without one error line naming %s: [%s]\n",
                 stage, kSource, error.c_str());
    std::abort();
}

void build(const std::shared_ptr<const engine::ParsedScene>& scene) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine.log().setEnabled(false);
    engine::SceneBuilder builder(engine.world(), assets(), scene);
    if (!builder.step(std::numeric_limits<std::size_t>::max()))
        requireOneErrorLine(builder.error(), "building");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::registerAllTypes();
    const std::filesystem::path root = BUS_SOURCE_DIR;
    loadAssets(root / "tests/e2e/sample/assets.json");
    loadAssets(root / "content/assets.json");
    return 0;
}

void readCatalogue(std::string_view text) {
    engine::AssetCatalog catalog;
    std::string error;
    if (!catalog.loadText(text, "fuzz/assets.json", &error) &&
        error.find_first_of("\n\r") != std::string::npos) {
        std::fprintf(stderr, "scene_fuzzer: the catalogue's error spans lines: [%s]\n", error.c_str());
        std::abort();
    }
}

void readAdSettings(std::string_view text) {
    try {
        const auto config = engine::ads::AdNetworkConfig::fromJson(text);
        // What was accepted must write back and read again.
        engine::ads::AdNetworkConfig::fromJson(config.toJson());
    } catch (const engine::ads::AdNetworkConfig::Invalid&) {
    }
}

void readScript(std::string_view text) {
    static const app::ScriptCommands commands = app::allScriptCommands();
    const app::ScriptRunner runner(commands);
    const auto loaded = runner.parse(text, "fuzz.script");
    if (!loaded.ok() && loaded.error.find_first_of("\n\r") != std::string::npos) {
        std::fprintf(stderr, "scene_fuzzer: the script's error spans lines: [%s]\n", loaded.error.c_str());
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] >= 1 && data[0] <= 3) {
        const std::string_view rest = text.substr(1);
        if (data[0] == 1) readCatalogue(rest);
        if (data[0] == 2) readAdSettings(rest);
        if (data[0] == 3) readScript(rest);
        return 0;
    }
    std::string error;
    const auto scene = engine::SceneParser(assets()).parse(text, kSource, &error);
    if (scene)
        build(scene);
    else
        requireOneErrorLine(error, "parsing");
    return 0;
}
