/*
 * Backs two script commands that ask whether a widget can be seen and touched. Both handlers share
 * one judging step: it finds the object and its widget, works out a canvas from the window
 * settings, and gets a verdict from the visibility rule with the ads' rectangles as cover. The
 * handlers then turn that verdict into opposite results. A failed lookup is returned before the
 * verdict is read, so it fails both commands. Nothing is kept between calls.
 */
#include "app/script/visibility_expectations.h"

#include "app/host/headless_host.h"
#include "app/script/scene_lookup.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/ads_sdk/banner_area.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/widget_visibility.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;
using engine::WidgetVisibility;

// The canvas's height is the phone screen's, as the window draws the banners.
constexpr float kUnitsPerDp = engine::Canvas::kReferenceHeight / engine::ads::BannerArea::kScreenHeightDp;

// What the ad network lays over the game: a full-screen ad covers all of it, banners their own places.
std::vector<engine::Widget::Rect> adCover(ScriptContext& context, WidgetVisibility::CanvasSize canvas) {
    auto& network = context.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
    float halfW = canvas.width * 0.5f, halfH = canvas.height * 0.5f;
    std::vector<engine::Widget::Rect> cover;
    // Rectangles are left, bottom, right, top about the canvas's centre: a 1080 by 1920 canvas is
    // covered from -540, -960 to 540, 960.
    if (network.currentOverlay()) cover.push_back({-halfW, -halfH, halfW, halfH});
    for (const auto& banner : network.visibleBanners()) {
        auto area = engine::ads::BannerArea::on(banner.format, banner.placement, canvas.width, canvas.height,
                                                kUnitsPerDp);
        cover.push_back({area.left, area.bottom, area.right, area.top});
    }
    return cover;
}

// The verdict and canvas mean something only while failure is ok, so callers test failure first.
struct Judged {
    WidgetVisibility::Verdict verdict;
    WidgetVisibility::CanvasSize canvas;
    CommandResult failure;  // Failed or unreadable when there is no widget to judge.
};

Judged judge(ScriptContext& context, const std::string& path) {
    Judged judged;
    auto object = SceneLookup(context.engine().world()).object(path);
    if (!object) {
        judged.failure = object.failure;
        return judged;
    }
    const engine::Widget* widget = WidgetVisibility::faceOf(*object.value);
    if (!widget) {
        judged.failure = CommandResult::failed("a widget at '" + path + "'", "an object without one");
        return judged;
    }
    // A game in another loop is judged on the reference window.
    const HostSettings reference;
    // The fallback is a named local because settings may refer to it until the end of the
    // function.
    const HostSettings& settings = context.host() ? context.host()->settings() : reference;
    judged.canvas = WidgetVisibility::canvasFor(settings.windowWidth, settings.windowHeight);
    // The cover is laid out on the same canvas as the widget, so that their rectangles can be
    // compared.
    judged.verdict = WidgetVisibility::of(context.engine().world(), *widget, judged.canvas,
                                          adCover(context, judged.canvas));
    return judged;
}

CommandResult expectVisible(ScriptContext& context, const Args& args) {
    Judged judged = judge(context, args[0]);
    if (!judged.failure.isOk()) return judged.failure;
    if (judged.verdict.visible()) return CommandResult::ok();
    return CommandResult::failed("visible", judged.verdict.describe(judged.canvas));
}

// Not the plain opposite of expectVisible: a mistyped path fails here too, rather than passing as
// hidden.
CommandResult expectHidden(ScriptContext& context, const Args& args) {
    Judged judged = judge(context, args[0]);
    if (!judged.failure.isOk()) return judged.failure;
    if (!judged.verdict.visible()) return CommandResult::ok();
    return CommandResult::failed("hidden", "visible");
}

}  // namespace

void addVisibilityExpectations(ScriptCommands& commands) {
    // Both handlers read args[0] without checking, so PATH must be there when they are called.
    commands.add({"expect-visible", "expect-visible PATH", 1, 1, expectVisible,
                  "shown, whole in the window, no ad or finger-taking widget over its centre"});
    commands.add({"expect-hidden", "expect-hidden PATH", 1, 1, expectHidden,
                  "the widget is not visible by that rule"});
}

}  // namespace app
