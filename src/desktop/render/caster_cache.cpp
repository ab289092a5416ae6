#include "desktop/render/caster_cache.h"

namespace desktop {

void CasterCache::beginFrame() {
    ++frame_;
    keptSeen_ = 0;
    waiting_ = 0;
}

void CasterCache::note(Key caster, const void* mesh, const Mat4& model) {
    auto [it, added] = records_.try_emplace(caster);
    Record& r = it->second;
    if (added || r.seen + 1 < frame_) {
        // New, or back after a frame away (a new caster may live where a gone one did): from scratch.
        if (r.kept) spoiled_ = true;
        r = {mesh, model, frame_, frame_, false, false};
        return;
    }
    r.seen = frame_;
    if (r.mesh != mesh || r.model.m != model.m) {
        r.mesh = mesh;
        r.model = model;
        r.moved = true;
        if (r.kept) spoiled_ = true;
    }
    if (r.kept) {
        ++keptSeen_;
    } else if (!r.moved) {
        ++waiting_;
    }
}

bool CasterCache::endFrame() {
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.seen != frame_) {
            if (it->second.kept) spoiled_ = true;
            it = records_.erase(it);
        } else {
            ++it;
        }
    }
    if (spoiled_ || keptSeen_ != kept_) return false;
    // A map with nothing in it is no saving; otherwise newcomers wait a while, so that a run of them
    // costs one new map, not one each.
    bool waitedLong = frame_ - lastKeep_ >= static_cast<std::uint64_t>(kKeepWait);
    return waiting_ == 0 || (kept_ > 0 && !waitedLong);
}

void CasterCache::keepStill() {
    kept_ = 0;
    for (auto& [caster, r] : records_) {
        r.kept = !r.moved && r.first < frame_ && r.seen == frame_;
        kept_ += r.kept ? 1 : 0;
    }
    lastKeep_ = frame_;
    spoiled_ = false;
}

void CasterCache::dropKept() {
    for (auto& [caster, r] : records_)
        r.kept = false;
    kept_ = 0;
    spoiled_ = false;
}

bool CasterCache::kept(Key caster) const {
    auto it = records_.find(caster);
    return it != records_.end() && it->second.kept;
}

}  // namespace desktop
