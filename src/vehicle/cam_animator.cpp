/*
 * Flies the camera through the legs of one animation, picked by the current level. After a delay,
 * prepAnimation picks the entry, and a repeating updateAnimation then moves the camera toward each
 * leg's end marker, going on to the next leg on arrival. The animation and leg indices are the
 * shared state: the helpers read the current leg through them, so they have to be valid before a
 * helper runs. Both finish and Skip stop the repeating call, hide the skip button and switch on
 * the last leg's components.
 */
#include "vehicle/cam_animator.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/vec3.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/scene_data.h"
#include "vehicle/rotation_blend.h"

namespace bus {

void CamAnimator::describe(engine::TypeBuilder<CamAnimator>& t) {
    t.name("CamAnimator")
        .field("animations", &CamAnimator::animations)
        .field("currentAnimationIndex", &CamAnimator::currentAnimationIndex)
        .field("currentAnimationFrameIndex", &CamAnimator::currentAnimationFrameIndex)
        .field("framesPerSecond", &CamAnimator::framesPerSecond)
        .field("skip_btn", &CamAnimator::skip_btn)
        .op("startAnimationAtIndex", &CamAnimator::startAnimationAtIndex)
        .op("updateAnimation", &CamAnimator::updateAnimation)
        .op("Skip", &CamAnimator::Skip)
        .op("prepAnimation", &CamAnimator::prepAnimation);
}

// Delayed and repeating calls name their method by the same strings that describe lists as ops, so
// a rename has to keep them in step.
void CamAnimator::start() {
    callLater("prepAnimation", kStartDelay);
}

// Free drive plays the fly-through of the level number it carries, like a career level.
void CamAnimator::prepAnimation() {
    if (DataStorage* storage = levelStorage(*this)) startAnimationAtIndex(storage->current_level);
}

void CamAnimator::startAnimationAtIndex(int index) {
    if (animations.empty()) {
        scene_data::complain(*this, "animations", "is empty: there is no fly-through to play");
        return;
    }
    // With three animations, level 7 plays entry 2 and level -1 plays entry 0. The list must not
    // be empty here, as clamp is undefined when the upper bound is below the lower.
    const int chosen = std::clamp(index, 0, static_cast<int>(animations.size()) - 1);
    // Checked before anything changes, so a refused entry leaves the indices, the components and a
    // fly-through already under way as they were.
    if (!playable(chosen)) return;
    currentAnimationIndex = chosen;
    currentAnimationFrameIndex = 0;
    disableRequiredScripts();
    // The start marker is used without a test because playable has just found both markers on each
    // leg.
    object().setPosition(currentAnimationFrame().startTransform->position());
    // Started again while playing, the fly-through starts over rather than running twice.
    cancelCall("updateAnimation");
    callRepeating("updateAnimation", 0, framesPerSecond);
    showSkip(true);
}

// The move is by the last frame's duration, not by the step's period: the pace follows the frame rate.
void CamAnimator::updateAnimation() {
    if (!playing()) {
        cancelCall("updateAnimation");
        return;
    }
    const auto& end = currentAnimationFrame().endTransform;
    // Arrival is tested before the move, so a leg that comes within kArrival during one step ends
    // on the next one.
    if (end && engine::Vec3::distance(object().position(), end->position()) < kArrival) {
        // Either branch leaves a valid leg for the step below: finish keeps the index on the last
        // leg, and nextFrame has already put the camera at the new leg's start.
        if (atLastFrame()) {
            finish();
        } else {
            nextFrame();
        }
    }
    step(engine().time().deltaTime());
}

// The camera stays where it is: the components the last leg switches on take it from there.
void CamAnimator::Skip() {
    if (!playing()) return;
    // Jumps to the last leg so that its enableAtEnd list is the one applied; the lists of the legs
    // passed over are not run.
    currentAnimationFrameIndex = lastFrameIndex();
    cancelCall("updateAnimation");
    enableRequiredScripts();
    showSkip(false);
}

const CamAnimation& CamAnimator::currentAnimation() const {
    return animations[static_cast<std::size_t>(currentAnimationIndex)];
}

const CamAnimationFrame& CamAnimator::currentAnimationFrame() const {
    return currentAnimation().animationFrames[static_cast<std::size_t>(currentAnimationFrameIndex)];
}

void CamAnimator::disableRequiredScripts() {
    switchScripts(currentAnimationFrame().disableAtStart, false);
}

void CamAnimator::enableRequiredScripts() {
    switchScripts(currentAnimationFrame().enableAtEnd, true);
}

// Names are looked up on the camera's own object. A missing one is reported and the rest of the
// list is still switched.
void CamAnimator::switchScripts(const std::vector<std::string>& names, bool enabled) {
    for (const std::string& name : names) {
        if (engine::Component* script = object().getComponent(name)) {
            script->setEnabled(enabled);
        } else {
            scene_data::foundNone(*this, "component " + name + " to " + (enabled ? "enable" : "disable"));
        }
    }
}

// A leg without both markers would never arrive, and hold the camera until skipped.
bool CamAnimator::playable(int index) const {
    // The index is used unchecked, so the caller must have brought it into range, as the clamp in
    // startAnimationAtIndex does.
    const auto& frames = animations[static_cast<std::size_t>(index)].animationFrames;
    const std::string entry = "entry " + std::to_string(index);
    if (frames.empty()) {
        scene_data::complain(*this, "animations", entry + " has no animationFrames");
        return false;
    }
    // Stops at the first incomplete leg, counted from 0, so one bad leg keeps the whole
    // fly-through from playing.
    for (std::size_t leg = 0; leg < frames.size(); ++leg) {
        if (frames[leg].startTransform && frames[leg].endTransform) continue;
        scene_data::complain(
            *this, "animations",
            entry + " leg " + std::to_string(leg) + " lacks its startTransform or endTransform");
        return false;
    }
    return true;
}

// The indices point at a leg that exists: scene data or a script can set them to anything.
bool CamAnimator::playing() const {
    if (currentAnimationIndex < 0 || currentAnimationIndex >= static_cast<int>(animations.size()))
        return false;
    const auto frames = static_cast<int>(currentAnimation().animationFrames.size());
    return currentAnimationFrameIndex >= 0 && currentAnimationFrameIndex < frames;
}

int CamAnimator::lastFrameIndex() const {
    return static_cast<int>(currentAnimation().animationFrames.size()) - 1;
}

bool CamAnimator::atLastFrame() const {
    return currentAnimationFrameIndex >= lastFrameIndex();
}

// The order matters, since both switching helpers read the current leg: the old leg's enableAtEnd
// runs before the index moves, the new leg's disableAtStart after. A component named in both ends
// up off. Must not be called on the last leg.
void CamAnimator::nextFrame() {
    enableRequiredScripts();
    ++currentAnimationFrameIndex;
    disableRequiredScripts();
    // The camera jumps to the new start, so legs need not join up. Its rotation is not set, and
    // the turn goes on from where it was.
    if (const auto& from = currentAnimationFrame().startTransform) object().setPosition(from->position());
}

void CamAnimator::finish() {
    cancelCall("updateAnimation");
    showSkip(false);
    enableRequiredScripts();
}

void CamAnimator::showSkip(bool shown) {
    if (skip_btn) skip_btn->setActive(shown);
}

// Markers are tested again because one may be gone since playable saw it, or a script may have
// moved the indices to an entry that was not checked.
void CamAnimator::step(float dt) {
    const CamAnimationFrame& leg = currentAnimationFrame();
    engine::SceneObject& camera = object();
    if (leg.endTransform) {
        // At the default animationSpeed of 30, a frame of 0.02 s allows a move of 0.6 units.
        camera.setPosition(engine::Vec3::moveTowards(camera.position(), leg.endTransform->position(),
                                                     leg.animationSpeed * dt));
    }
    // Blends from the camera's present rotation and not from a fixed one, so the turn slows as it
    // nears the marker's.
    if (leg.startTransform)
        camera.setRotation(nlerp(camera.rotation(), leg.startTransform->rotation(), dt * kTurnRate));
}

}  // namespace bus
