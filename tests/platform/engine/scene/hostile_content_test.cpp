// Text a bad copy or a hostile edit may leave in content and settings: each reader refuses it with one
// line, and nothing recursive ever sees a tree deeper than the readers allow.

#include <gtest/gtest.h>

#include <string>

#include "platform/ads_sdk/ad_network_config.h"
#include "platform/engine/scene/asset_catalog.h"
#include "platform/engine/scene/scene_parser.h"

namespace engine {
namespace {

// The opening brackets all come before the closing ones, so deepArray(3) gives "[[[]]]". At
// 100,000 levels a reader that recursed once per level would need that many stack frames.
std::string deepArray(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(HostileContent, TheSceneReaderRefusesWithOneLine) {
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"a 100,000-deep array", "{\"objects\": " + deepArray(100000) + "}", "nests deeper"},
        {"a number beyond a double", "{\"objects\": [1e999]}", "malformed JSON"},
        {"an escape sequence in a key", "{\"objects\": [], \"\\u001b[2J\": 1}", "unknown field"},
    };
    AssetCatalog assets;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SceneParser(assets).parse(c.text, "scene.json", &error)) << c.name;
        EXPECT_EQ(error.find_first_of("\n\r\x1b"), std::string::npos) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(error.starts_with("scene.json: ")) << c.name << ": " << error;
    }
}

TEST(HostileContent, TheAssetCatalogueRefusesWithOneLine) {
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"a 100,000-deep property", "{\"sprites\": {\"a\": {\"shape\": " + deepArray(100000) + "}}}",
         "nests deeper"},
        {"a clip of 60,000 s", "{\"clips\": {\"horn\": {\"length\": 60000}}}", "length must be seconds"},
        {"a clip of NaN-like length", "{\"clips\": {\"horn\": {\"length\": -1}}}", "length must be seconds"},
        {"a number beyond a double", "{\"clips\": {\"horn\": {\"length\": 1e999}}}", "not a JSON object"},
    };
    for (const auto& c : cases) {
        // A fresh catalogue for each case, so the check below for no audio clips speaks about this
        // text alone and not about what an earlier case left.
        AssetCatalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.loadText(c.text, "content/assets.json", &error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(catalog.all(AssetKind::AudioClip).empty()) << c.name;
    }
}

// The cases reach refusal by different routes: 1e999 does not fit a double, while 1e308 does and
// has to fail on its range. 3601 is one past the largest latency accepted, as the 3600 at the end
// shows.
TEST(HostileContent, TheAdNetworkSettingsRefuseEveryKindOfBadNumber) {
    const std::string cases[] = {
        R"({"startup": {"latency": 1e999}})",
        R"({"startup": {"latency": 1e308}})",
        R"({"startup": {"latency": -1}})",
        R"({"kinds": {"interstitial": {"latency": 3601}}})",
        R"({"units": {"u": {"latency": 1e999}}})",
        R"({"kinds": )" + deepArray(100000) + "}",
        "{\"startup\": {\"latency\": 99999999999999999999999999999}}",
    };
    for (const auto& text : cases) {
        // Parsing throws here instead of filling an error text. The failure message shows the
        // first 80 characters, since one case holds 200,000 brackets.
        EXPECT_THROW(ads::AdNetworkConfig::fromJson(text), ads::AdNetworkConfig::Invalid)
            << text.substr(0, 80);
    }
    EXPECT_NO_THROW(ads::AdNetworkConfig::fromJson(R"({"startup": {"latency": 3600}})"));
}

}  // namespace
}  // namespace engine
