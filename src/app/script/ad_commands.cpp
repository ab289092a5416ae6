/*
 * Gives scripts their commands for the simulated ad network. Some set it up (ad-fill, ad-latency),
 * some act as the player at a full-screen ad (ad-watch, ad-close), and the expect- commands check
 * what it showed. Each handler checks its words, fetches the network from the context's engine and
 * answers with a CommandResult: a bad argument, a failed expectation or success. The shown-ad
 * checks share a mark in the network's log, which expect-ad-shown moves and expect-no-ad-shown
 * just reads.
 */
#include "app/script/ad_commands.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/host/headless_host.h"
#include "app/host/number_text.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;
using engine::ads::AdKind;
using engine::ads::SimulatedAdNetwork;

constexpr const char* kFullScreenKinds =
    "a full-screen ad kind (interstitial, rewarded, rewarded-interstitial or app-open)";

SimulatedAdNetwork& network(ScriptContext& context) {
    return context.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
}

// The network refuses settings it cannot use; a script that asks for one is wrong, not the game.
template <class Change>
CommandResult configure(Change&& change) {
    // Just std::invalid_argument is turned into a script error; another exception passes through
    // to the caller.
    try {
        change();
    } catch (const std::invalid_argument& refused) {
        return CommandResult::unreadable(refused.what());
    }
    return CommandResult::ok();
}

std::optional<bool> onOff(const std::string& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

// args[0] may be a kind or a unit, so it goes to the network unchecked. The third word is
// optional, and the failure text is empty without it.
CommandResult adFill(ScriptContext& context, const Args& args) {
    auto fill = onOff(args[1]);
    if (!fill) return CommandResult::badArgument(args[1], "on or off");
    std::string failure = args.size() == 3 ? args[2] : "";
    return configure([&] { network(context).setFill(args[0], *fill, failure); });
}

CommandResult adLatency(ScriptContext& context, const Args& args) {
    // Parsed just to refuse unknown words; the network is handed the word itself.
    auto kind = engine::ads::parseKind(args[0]);
    if (!kind)
        return CommandResult::badArgument(args[0],
                                          "an ad kind (interstitial, rewarded, rewarded-interstitial, "
                                          "app-open or banner)");
    auto seconds = parseReal(args[1]);
    if (!seconds) return CommandResult::badArgument(args[1], "a number of seconds");
    return configure([&] { network(context).setLatency(args[0], *seconds); });
}

// ad-watch and ad-close: the player at the overlay, either staying to the end or closing it early.
ScriptCommands::Handler dismiss(bool watched) {
    return [watched](ScriptContext& context, const Args&) {
        SimulatedAdNetwork& ads = network(context);
        // A false result means there was no ad to act on, which fails the step. Both commands
        // share this handler and differ in `watched`, captured by value because the handler
        // outlives this call.
        if (watched ? ads.watchToEnd() : ads.closeEarly()) return CommandResult::ok();
        return CommandResult::failed("a full-screen ad on screen", "none");
    };
}

// Written to follow the words of a failed expectation: two ads read "only KIND (UNIT), KIND
// (UNIT)".
std::string shownList(const std::vector<SimulatedAdNetwork::ShownAd>& shown) {
    std::string out;
    for (const auto& ad : shown) {
        out += (out.empty() ? "only " : ", ") + std::string(engine::ads::kindName(ad.kind)) + " (" +
               ad.unitId + ")";
    }
    return out.empty() ? "no full-screen ad shown since the last expect-ad-shown" : out;
}

CommandResult expectAdShown(ScriptContext& context, const Args& args) {
    auto kind = engine::ads::parseKind(args[0]);
    // Banners parse as a kind but are not full-screen ads; expect-banner is the check for them.
    if (!kind || *kind == AdKind::Banner) return CommandResult::badArgument(args[0], kFullScreenKinds);
    SimulatedAdNetwork& ads = network(context);
    // Copied before the mark moves, so the loop and the failure text still see the ads this check
    // covers. The mark moves whether or not the kind is found: after an interstitial and a
    // rewarded ad, one check for either uses up both. A bad argument returns earlier and leaves
    // the mark alone.
    auto shown = ads.shownLog();
    ads.markShownLog();
    for (const auto& ad : shown) {
        if (ad.kind == *kind) return CommandResult::ok();
    }
    return CommandResult::failed(args[0] + " ad shown", shownList(shown));
}

CommandResult expectNoAdShown(ScriptContext& context, const Args& args) {
    auto kind = engine::ads::parseKind(args[0]);
    if (!kind || *kind == AdKind::Banner) return CommandResult::badArgument(args[0], kFullScreenKinds);
    // The mark stays where it is, so several kinds can be ruled out over the same stretch, and a
    // later expect-ad-shown still sees these ads.
    for (const auto& ad : network(context).shownLog()) {
        if (ad.kind == *kind)
            return CommandResult::failed("no " + args[0] + " ad shown",
                                         "one (" + ad.unitId + ") since the last expect-ad-shown");
    }
    return CommandResult::ok();
}

std::string bannerList(const std::vector<SimulatedAdNetwork::VisibleBanner>& banners) {
    std::string out;
    for (const auto& banner : banners) {
        out += (out.empty() ? "a banner at " : ", ") +
               std::string(engine::ads::placementName(banner.placement)) + " (" + banner.unitId + ")";
    }
    return out.empty() ? "no banner" : out;
}

CommandResult expectBanner(ScriptContext& context, const Args& args) {
    bool none = args[0] == "none";
    // "none" is a word of this command, tested apart from the placements; *placement is read below
    // just when `none` is false.
    auto placement = engine::ads::parsePlacement(args[0]);
    if (!none && !placement)
        return CommandResult::badArgument(args[0], "top, bottom-left, bottom-right or none");
    auto banners = network(context).visibleBanners();
    // One banner at the place is enough, and others elsewhere do not matter; "none" asks for no
    // banner at all.
    bool found = none ? banners.empty() : std::any_of(banners.begin(), banners.end(), [&](const auto& b) {
        return b.placement == *placement;
    });
    if (found) return CommandResult::ok();
    return CommandResult::failed(none ? "no banner" : "a banner at " + args[0], bannerList(banners));
}

}  // namespace

// Each entry holds the name, the usage line, the least and most arguments, the handler and the
// help text. Handlers index `args` on the strength of those counts: adFill reads args[1] unchecked
// because its minimum is 2, and looks at the size before args[2] because its maximum is 3. Change
// a count and its handler together.
void addAdCommands(ScriptCommands& commands) {
    commands.add({"ad-fill", "ad-fill KIND|UNIT on|off [MESSAGE]", 2, 3, adFill,
                  "the network fills (on) or fails (off, MESSAGE) loads of a kind or unit"});
    commands.add({"ad-latency", "ad-latency KIND SECONDS", 2, 2, adLatency,
                  "the network answers loads of the kind after SECONDS"});
    commands.add(
        {"ad-watch", "ad-watch", 0, 0, dismiss(true), "watch the full-screen ad on screen to its end"});
    commands.add({"ad-close", "ad-close", 0, 0, dismiss(false), "close the full-screen ad on screen early"});
    commands.add({"expect-ad-shown", "expect-ad-shown KIND", 1, 1, expectAdShown,
                  "a full-screen ad of the kind was shown since the last ad check"});
    commands.add({"expect-banner", "expect-banner top|bottom-left|bottom-right|none", 1, 1, expectBanner,
                  "where the network shows a banner now"});
    commands.add({"expect-no-ad-shown", "expect-no-ad-shown KIND", 1, 1, expectNoAdShown,
                  "no full-screen ad of the kind shown since the last expect-ad-shown"});
}

}  // namespace app
