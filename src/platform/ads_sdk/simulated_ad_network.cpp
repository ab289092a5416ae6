/*
 * Plays an ad network on a timer thread: each request becomes a task due at a driven time, and its
 * outcome goes to the game through the delivery. A load fixes its answer from the settings at once
 * and reports it after the latency. At most one full-screen ad is up at a time, held in showing_
 * from putUp until close; reaching its end time can earn the reward but does not take it down.
 * mutex_ guards the settings, showing_ and the lists, and must be free whenever handOver waits,
 * because tasks on the timer thread take it too.
 */
#include "platform/ads_sdk/simulated_ad_network.h"

#include <algorithm>

#include "platform/ads_sdk/simulated_banner_slot.h"
#include "platform/ads_sdk/simulated_full_screen_ad.h"

namespace engine::ads {

namespace {

const EarnedReward kReward{SimulatedAdNetwork::kRewardType, 1};

// Handlers may be empty: nothing is delivered for them.
template <class... Params, class... Args>
void tell(AdDelivery& delivery, const std::function<void(Params...)>& handler, Args... args) {
    // Handler and arguments are stored in the closure, since the delivery may run it long after
    // the caller's own have gone.
    if (handler) delivery.deliver([handler, ... args = std::move(args)] { handler(args...); });
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdDelivery& delivery, AdNetworkConfig config)
    : delivery_(delivery), config_(std::move(config)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::initialize(StartupCallback done) {
    std::unique_lock lock(mutex_);
    const StartupReport report = config_.adapters();
    const double latency = config_.startupLatency();
    // Released before after(), which may wait for the timer thread; a task there that needs mutex_
    // would otherwise block both for good.
    lock.unlock();
    after(latency, [this, report, done = std::move(done)] { tell(delivery_, done, report); });
}

void SimulatedAdNetwork::setRequestSettings(RequestSettings settings) {
    std::lock_guard lock(mutex_);
    requestSettings_ = std::move(settings);
}

void SimulatedAdNetwork::setPartnerConsent(bool hasConsent) {
    std::lock_guard lock(mutex_);
    partnerConsent_ = hasConsent;
}

// The request is unnamed because LoadRequest carries nothing, and landscape is filled in for the
// kinds whose call names no orientation.
void SimulatedAdNetwork::loadInterstitial(const std::string& unitId, const LoadRequest&, LoadCallback done) {
    load(AdKind::Interstitial, unitId, Orientation::Landscape, std::move(done));
}

void SimulatedAdNetwork::loadRewarded(const std::string& unitId, const LoadRequest&, LoadCallback done) {
    load(AdKind::Rewarded, unitId, Orientation::Landscape, std::move(done));
}

void SimulatedAdNetwork::loadRewardedInterstitial(const std::string& unitId, const LoadRequest&,
                                                  LoadCallback done) {
    load(AdKind::RewardedInterstitial, unitId, Orientation::Landscape, std::move(done));
}

void SimulatedAdNetwork::loadAppOpen(const std::string& unitId, Orientation orientation, const LoadRequest&,
                                     LoadCallback done) {
    load(AdKind::AppOpen, unitId, orientation, std::move(done));
}

AdNetworkConfig::Answer SimulatedAdNetwork::answerFor(AdKind kind, const std::string& unitId) const {
    // An empty id fails through the normal path with no latency, so the caller still hears of it
    // through its callback.
    if (unitId.empty()) return {false, "No ad unit id given.", 0};
    std::lock_guard lock(mutex_);
    return config_.answer(kind, unitId);
}

// The answer is fixed when the load is asked for, as a real network's would be once the request is out.
void SimulatedAdNetwork::load(AdKind kind, const std::string& unitId, Orientation orientation,
                              LoadCallback done) {
    const auto answer = answerFor(kind, unitId);
    after(answer.latency, [this, kind, unitId, orientation, answer, done = std::move(done)] {
        // Without a callback nobody could receive the ad, so none is made.
        if (!done) return;
        if (answer.fill) {
            auto ad = std::make_shared<SimulatedFullScreenAd>(*this, kind, unitId, orientation);
            // The callback's closure holds the only reference to the new ad, so the ad goes away
            // if the game does not keep it.
            delivery_.deliver([done, ad] { done(ad, std::nullopt); });
        } else {
            delivery_.deliver([done, failure = AdFailure{answer.failure}] { done(nullptr, failure); });
        }
    });
}

std::shared_ptr<BannerSlot> SimulatedAdNetwork::createBanner(const std::string& unitId, BannerFormat format,
                                                             BannerPlacement placement) {
    auto slot = std::make_shared<SimulatedBannerSlot>(*this, unitId, format, placement);
    std::lock_guard lock(mutex_);
    // The list holds weak references, so slots belong to their callers. Clearing out dead ones at
    // each creation keeps it from growing for ever.
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(slot);
    return slot;
}

void SimulatedAdNetwork::loadBanner(std::shared_ptr<SimulatedBannerSlot> slot) {
    const auto answer = answerFor(AdKind::Banner, slot->unitId());
    // Held weakly, so a load under way does not keep a dropped slot alive; if the slot is gone
    // when the latency is over, nothing is told.
    after(answer.latency, [this, weak = std::weak_ptr(slot), answer] {
        const auto loading = weak.lock();
        if (!loading) return;
        const auto events = loading->finishLoad(answer.fill);
        if (!events) return;
        if (answer.fill) {
            tell(delivery_, events->loaded);
        } else {
            tell(delivery_, events->loadFailed, AdFailure{answer.failure});
        }
    });
}

// putUp does its work under mutex_ and only schedules; the waiting is left to handOver, after the
// lock is released.
void SimulatedAdNetwork::show(std::shared_ptr<SimulatedFullScreenAd> ad, RewardCallback rewardEarned) {
    putUp(std::move(ad), std::move(rewardEarned));
    handOver();
}

void SimulatedAdNetwork::putUp(std::shared_ptr<SimulatedFullScreenAd> ad, RewardCallback rewardEarned) {
    std::lock_guard lock(mutex_);
    // Checked before the claim, so an ad refused for another one on screen can still show later.
    if (showing_) return refuseShow(std::move(ad), "Another full-screen ad is on screen.");
    if (!ad->claimShow()) return refuseShow(std::move(ad), "This ad has already been shown; load another.");
    const AdKind kind = ad->kind();
    // With the default 10 seconds, a rewarded ad put up at time 12 ends at 22.
    const double endsAt = timers_.now() + config_.playSeconds(kind);
    // The other kinds drop the callback here, so no later step can pay a reward for them.
    showing_ = Showing{ad, isRewardedKind(kind) ? std::move(rewardEarned) : nullptr, endsAt, false};
    shownSinceMark_.push_back({kind, ad->unitId()});
    timers_.scheduleNow([this, ad] {
        // Opened is handed to the delivery before the cover, and closed before the uncovering, so
        // the game hears of both while it is not yet paused or not yet resumed.
        tell(delivery_, ad->events().opened);
        delivery_.coverApp(true);
    });
    // The task keeps the ad alive until it runs, so no later ad can sit at the same address and be
    // mistaken for it in finishPlaying.
    if (isRewardedKind(kind)) timers_.schedule(endsAt, [this, ad] { finishPlaying(*ad); });
}

// Called with mutex_ held, so it may only schedule and must not wait.
void SimulatedAdNetwork::refuseShow(std::shared_ptr<SimulatedFullScreenAd> ad, std::string why) {
    timers_.scheduleNow([this, ad = std::move(ad), failure = AdFailure{std::move(why)}] {
        tell(delivery_, ad->events().showFailed, failure);
    });
}

void SimulatedAdNetwork::finishPlaying(const SimulatedFullScreenAd& ad) {
    RewardCallback reward;
    {
        std::lock_guard lock(mutex_);
        // Does nothing if the ad was closed before its end time, if another has taken its place,
        // or if the reward was already given.
        if (!showing_ || showing_->ad.get() != &ad || showing_->rewardEarned) return;
        // Set under the lock so that close does not pay again. The telling happens outside it, yet
        // still before closed, because close schedules its events on this same thread, behind the
        // running task.
        showing_->rewardEarned = true;
        reward = showing_->reward;
    }
    tell(delivery_, reward, kReward);
}

// Pays the reward even with play time left, whereas closeEarly pays only once the end time is
// reached: for an ad ending at 22, nothing at 21 but the reward at 22.
bool SimulatedAdNetwork::watchToEnd() {
    return close(true);
}

bool SimulatedAdNetwork::closeEarly() {
    return close(false);
}

bool SimulatedAdNetwork::close(bool watched) {
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return false;
        Showing closing = std::move(*showing_);
        // Emptied before any event goes out, so the game can show its next ad from the closed
        // handler.
        showing_.reset();
        // An ad closed once its play time is over was watched, whether or not the network's thread has
        // told the reward yet; that thread runs alongside the frame, and the player must not lose the
        // reward to it.
        const bool playedOut = watched || timers_.now() >= closing.endsAt;
        // An empty callback makes tell deliver nothing, which covers an early close, a reward
        // already given and the kinds without one.
        RewardCallback reward = playedOut && !closing.rewardEarned ? std::move(closing.reward) : nullptr;
        // The reward is told on its own, before the close, as the game only notes it and acts in a frame.
        timers_.scheduleNow([this, ad = std::move(closing.ad), reward = std::move(reward)] {
            tell(delivery_, reward, kReward);
            tell(delivery_, ad->events().closed);
            delivery_.coverApp(false);
        });
    }
    handOver();
    return true;
}

// At time 4 a latency of 0.3 makes the task due at 4.3. With latency 0 it is due at once and, off
// the timer thread, has run before this returns.
void SimulatedAdNetwork::after(double latency, DrivenTimerThread::Task task) {
    timers_.schedule(timers_.now() + latency, std::move(task));
    handOver();
}

// Waits for the tasks already due, so their results are with the delivery when the public call
// returns and do not depend on thread timing.
void SimulatedAdNetwork::handOver() {
    // From a callback delivered straight on the network's thread, waiting for that thread would never end.
    if (!timers_.onWorkerThread()) timers_.settle();
}

// Reaches only loads asked for afterwards. An empty name throws std::invalid_argument to the
// caller, and the guard frees the mutex on the way out.
void SimulatedAdNetwork::setFill(std::string_view kindOrUnit, bool fill, std::string failure) {
    std::lock_guard lock(mutex_);
    config_.setFill(kindOrUnit, fill, std::move(failure));
}

void SimulatedAdNetwork::setLatency(std::string_view kindOrUnit, double seconds) {
    std::lock_guard lock(mutex_);
    config_.setLatency(kindOrUnit, seconds);
}

RequestSettings SimulatedAdNetwork::requestSettings() const {
    std::lock_guard lock(mutex_);
    return requestSettings_;
}

std::optional<bool> SimulatedAdNetwork::partnerConsent() const {
    std::lock_guard lock(mutex_);
    return partnerConsent_;
}

std::optional<SimulatedAdNetwork::Overlay> SimulatedAdNetwork::currentOverlay() const {
    std::lock_guard lock(mutex_);
    if (!showing_) return std::nullopt;
    // An ad stays up past its end until it is closed, so the remainder is held at 0: ending at 22,
    // it shows 0 at 25, not -3.
    const double left = std::max(0.0, showing_->endsAt - timers_.now());
    return Overlay{showing_->ad->kind(), showing_->ad->unitId(), left, showing_->rewardEarned};
}

// Lists the ads put up since the last markShownLog, oldest first; refused shows are not in it, as
// putUp returns before logging them.
std::vector<SimulatedAdNetwork::ShownAd> SimulatedAdNetwork::shownLog() const {
    std::lock_guard lock(mutex_);
    return shownSinceMark_;
}

void SimulatedAdNetwork::markShownLog() {
    std::lock_guard lock(mutex_);
    shownSinceMark_.clear();
}

std::vector<SimulatedAdNetwork::VisibleBanner> SimulatedAdNetwork::visibleBanners() const {
    std::lock_guard lock(mutex_);
    std::vector<VisibleBanner> visible;
    for (const auto& weak : banners_) {
        // Locking the reference keeps the slot alive while it is read. Slots already dropped are
        // skipped here and removed at the next createBanner.
        const auto slot = weak.lock();
        if (slot && slot->onScreen()) visible.push_back({slot->unitId(), slot->format(), slot->placement()});
    }
    return visible;
}

}  // namespace engine::ads
