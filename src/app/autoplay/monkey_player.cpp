/*
 * Makes random moves from one seeded generator. step lets go of a pedal whose time is up, does
 * nothing more while one is held, and otherwise makes a move when the next one is due. Every
 * choice, length and chance is drawn from that generator, so adding, dropping or reordering a draw
 * changes all that follow for the same seed. held_ carries a pedal from holdPedal over to a later
 * step, and the tally counts the moves that took effect.
 */
#include "app/autoplay/monkey_player.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/autoplay/dual_pedals.h"
#include "app/autoplay/finger.h"
#include "app/autoplay/single_pedals.h"
#include "app/host/headless_host.h"
#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_hit_test.h"

namespace app {

namespace {

// Quitting ends the run; free drive has no end, so a run counting levels would never finish one.
constexpr std::array<std::string_view, 2> kOffLimits = {"Quit", "Free"};

// Matches the whole method name or the whole string argument; an argument of another type gives a
// null word and is judged by the method alone.
bool namesOffLimits(const engine::EventCall& call) {
    const auto* word = std::get_if<std::string>(&call.arg);
    return std::any_of(kOffLimits.begin(), kOffLimits.end(),
                       [&](std::string_view name) { return call.method == name || (word && *word == name); });
}

// Walks the whole subtree and goes on below a button that takes no input, since its children are
// tested on their own.
void collectButtons(engine::SceneObject& object, std::vector<engine::Button*>& out) {
    auto* button = object.getComponent<engine::Button>();
    if (button && button->takesInput()) out.push_back(button);
    for (const auto& child : object.children())
        collectButtons(*child, out);
}

}  // namespace

MonkeyPlayer::MonkeyPlayer(HeadlessHost& host, std::uint64_t seed) : host_(host), random_(seed) {}

bool MonkeyPlayer::offLimits(const engine::Button& button) {
    return std::any_of(button.onClick.begin(), button.onClick.end(), namesOffLimits) ||
           std::any_of(button.onPress.begin(), button.onPress.end(), namesOffLimits);
}

// The count must be at least 1, as 0 - 1 wraps round to the largest index. The callers with a list
// return early when it is empty.
std::size_t MonkeyPlayer::pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

double MonkeyPlayer::uniform(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random_);
}

bool MonkeyPlayer::step(double now) {
    // A release does not end the step: with no pedal held any more, a move that is due can follow
    // at once.
    if (held_ && now >= releaseAt_) releasePedal();
    if (held_) return true;
    held_ = nullptr;  // A pedal whose panel went away is no longer under the finger.
    if (now < nextMoveAt_) return false;
    // Drawn before the move, so the gap runs from its start. The shortest gap, 2 s, is no less
    // than the longest hold.
    nextMoveAt_ = now + uniform(kShortestGap, kLongestGap);
    move(now);
    return static_cast<bool>(held_);
}

void MonkeyPlayer::move(double now) {
    const double roll = uniform(0, 1);
    // The thresholds are cumulative: 45% taps, 25% pedal holds, 20% ad answers and 10% trips to
    // the background.
    if (roll < 0.45) {
        tapSomewhere();
    } else if (roll < 0.7) {
        holdPedal(now);
    } else if (roll < 0.9) {
        answerAds();
    } else {
        goToBackground();
    }
}

// A finger aimed at one button lands on whatever is drawn on top there, as on a real screen.
void MonkeyPlayer::tapSomewhere() {
    engine::World& world = host_.engine().world();
    std::vector<engine::Button*> buttons;
    for (engine::Widget* widget : engine::UiHitTest::inDrawOrder(world)) {
        auto* button = dynamic_cast<engine::Button*>(widget);
        if (button && button->takesInput() && !offLimits(*button)) buttons.push_back(button);
    }
    if (buttons.empty()) return;
    // The aim is the middle of the button: edges at 100 and 300 give 200.
    const engine::Widget::Rect aim = buttons[pick(buttons.size())]->rect();
    auto* hit = dynamic_cast<engine::Button*>(
        engine::UiHitTest::topmostAt(world, (aim.left + aim.right) / 2, (aim.bottom + aim.top) / 2));
    // The button hit may not be the one aimed at, so it is checked again. Something other than a
    // button on top leaves hit null, and the tap is lost without being counted.
    if (!hit || offLimits(*hit)) return;
    hit->click();
    ++tally_.presses;
}

// The panel of whichever control scheme is on screen, if any.
engine::SceneObject* MonkeyPlayer::shownSchemePanel() const {
    Finger finger(host_.engine().world());
    // Should both panels be on screen, the single-pedal one is taken.
    for (const char* panel : {SinglePedals::kPanel, DualPedals::kPanel}) {
        if (engine::SceneObject* shown = finger.object(panel)) return shown;
    }
    return nullptr;
}

// With the pedal goes a random turn of the wheel, as a player grabbing the controls would give.
void MonkeyPlayer::holdPedal(double now) {
    engine::SceneObject* panel = shownSchemePanel();
    std::vector<engine::Button*> pedals;
    // Any button under the panel that takes input counts as a pedal here.
    if (panel) collectButtons(*panel, pedals);
    if (pedals.empty()) return;
    engine::SceneObject* wheelObject = panel->findChild("Wheel");
    if (auto* wheel = wheelObject ? wheelObject->getComponent<controls::SteeringWheel>() : nullptr)
        wheel->setAngleFromAxis(static_cast<float>(uniform(-1, 1)));
    engine::Button* pedal = pedals[pick(pedals.size())];
    Finger::putDown(*pedal);
    held_ = pedal;
    // The hold lasts between 0.2 and 2 s. Only the pedal is let go afterwards; the wheel is not
    // turned back.
    releaseAt_ = now + uniform(0.2, kLongestHold);
    ++tally_.pedalHolds;
}

void MonkeyPlayer::releasePedal() {
    // The button may be gone by now, in which case there is nothing to lift and only the reference
    // is cleared.
    if (engine::Button* pedal = held_.get()) Finger::lift(*pedal);
    held_ = nullptr;
}

void MonkeyPlayer::answerAds() {
    const auto kinds = std::size(engine::ads::kAllKinds);
    const engine::ads::AdKind kind = engine::ads::kAllKinds[pick(kinds)];
    const std::string name(engine::ads::kindName(kind));
    auto& network = host_.engine().system<engine::ads::SimulatedAdNetworkSystem>().network();
    // Drawn once and kept, so the fill flag and its message agree.
    const bool fill = chance(kFillChance);
    network.setFill(name, fill, fill ? "" : "No fill from the monkey's network.");
    network.setLatency(name, uniform(0, kLongestAdLatency));
    ++tally_.adAnswers;
}

// A phone runs no frames in the background; the clocks move on meanwhile.
void MonkeyPlayer::goToBackground() {
    engine::Engine& engine = host_.engine();
    engine.setApplicationPaused(true);
    // The clock has to advance between the two calls, or the game would come back with no time
    // away.
    host_.advanceClock(uniform(0.5, kLongestBackground));
    engine.setApplicationPaused(false);
    ++tally_.pauses;
}

// About one ask in four says yes, and that yes is counted at once, so ask once for each decision.
bool MonkeyPlayer::closesAdEarly() {
    if (!chance(kCloseAdEarlyChance)) return false;
    ++tally_.adsClosedEarly;
    return true;
}

}  // namespace app
