/*
 * Implements a scene node: its links to parent and children, its pose and its components. Local
 * pose values are the source; world values are worked out on demand, parent first, and cached
 * until touchPose marks them stale. The same touchPose reports watched objects to the world, once
 * per pose epoch, guided by watcher counts that each node keeps for its whole subtree. Changes of
 * structure, name, activity and components are passed on to the world, so setParent has to keep
 * links, counts and caches in step before it does so.
 */
#include "platform/engine/core/scene_object.h"

#include <algorithm>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    // Stamps the new object with the current epoch, so a watchPose later in the same epoch lists
    // it at once.
    touchPose();
}

SceneObject::~SceneObject() {
    // Children before components, so that nothing below outlives what it may point at.
    children_.clear();
    components_.clear();
}

Engine& SceneObject::engine() const {
    return world_->engine();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->activityChanged(*this);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// For "A/B", each child named A is tried in turn: if the first has no B below it, the search goes
// on to the next A. Inactive objects are found too.
SceneObject* SceneObject::findChild(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        if (SceneObject* deeper = c->findChild(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

std::size_t SceneObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : world_->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    // Also the answer when the object is not in the list, so 0 alone does not prove that it comes
    // first.
    return 0;
}

// Looks at ancestors of any depth but not at the object itself, which is why setParent tests for
// itself separately.
bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (staged_ && !parent_) {
        engine().log().error("cannot move " + path() + " before it joins the scene");
        return;
    }
    if (newParent == this || (newParent && newParent->isChildOf(*this))) {
        engine().log().error("cannot move " + path() + " under its own descendant");
        return;
    }
    // Read before the links change, since these values depend on the old parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();

    auto& oldSiblings = parent_ ? parent_->children_ : world_->roots_;
    auto it =
        std::find_if(oldSiblings.begin(), oldSiblings.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is held here while the object is in neither list; erasing the slot would otherwise
    // destroy it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    oldSiblings.erase(it);
    // A subtree with 3 watchers takes 3 off the old parent and all its ancestors, and adds 3 to
    // the new chain. Its own count does not change.
    if (parent_) parent_->countWatchedAbove(-watchedInSubtree_);
    parent_ = newParent;
    if (parent_) parent_->countWatchedAbove(watchedInSubtree_);
    world_->structureChanged();
    world_->namesChanged();
    touchPose();
    (newParent ? newParent->children_ : world_->roots_).push_back(std::move(self));
    // Joining a parent clears the flag, and a later move back to the root does not restore it.
    if (newParent) persistent_ = false;

    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // World scale is the product of the scales along the chain, so a world scale of 6 under a
        // parent of 2 needs a local scale of 3. On an axis where the parent's scale is near zero,
        // the world value itself becomes the local one.
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::one();
        auto divide = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
        setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    if (!pendingBuild_) world_->activityChanged(*this);
}

void SceneObject::setName(std::string name) {
    name_ = std::move(name);
    world_->namesChanged();
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Scales the local position, rotates it, then adds the parent's position: under an unrotated
// parent at x = 10 with scale 2, a local x of 1 gives 12. The recursion refreshes stale ancestors
// first, which keeps the rule that nothing below a stale pose is fresh.
const SceneObject::Pose& SceneObject::worldPose() const {
    if (!worldPoseStale_) return worldPose_;
    if (parent_) {
        const Pose& up = parent_->worldPose();
        worldPose_ = {up.position + up.rotation * up.scale.scaled(localPosition_),
                      up.rotation * localRotation_, up.scale.scaled(localScale_)};
    } else {
        worldPose_ = {localPosition_, localRotation_, localScale_};
    }
    worldPoseStale_ = false;
    return worldPose_;
}

void SceneObject::forgetWorldPose() {
    // Everything below a stale pose is stale already, so repeated moves without a read in between
    // walk the subtree once.
    if (worldPoseStale_) return;
    worldPoseStale_ = true;
    for (const auto& child : children_)
        child->forgetWorldPose();
}

Vec3 SceneObject::position() const {
    return worldPose().position;
}

void SceneObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat SceneObject::rotation() const {
    return worldPose().rotation;
}

void SceneObject::setRotation(Quat q) {
    // Undoes the parent's turn: with the parent at 90 degrees about an axis and 120 wanted about
    // the same one, the local turn is 30.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

// Watchers are counted, not flagged, so each call with true needs its own call with false;
// otherwise the counts of all ancestors stay wrong.
void SceneObject::watchPose(bool watch) {
    int change = watch ? 1 : -1;
    poseWatchers_ += change;
    countWatchedAbove(change);
    // Already moved in this epoch, before anyone watched: listed now, or its move would go unseen.
    if (watch && poseWatchers_ == 1 && movedThisEpoch()) world_->movedWatched(*this);
}

void SceneObject::countWatchedAbove(int change) {
    for (SceneObject* o = this; o; o = o->parent_)
        o->watchedInSubtree_ += change;
}

bool SceneObject::movedThisEpoch() const {
    // A moved subtree marks only what is watched in it: an ancestor's mark covers this object too.
    std::uint64_t epoch = world_->poseEpoch();
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->movedEpoch_ == epoch) return true;
    }
    return false;
}

void SceneObject::touchPose() {
    // Both steps are needed because they stop at different points: a pose read in mid-epoch is
    // fresh again and must be forgotten at the next move, though the object is already marked for
    // this epoch.
    forgetWorldPose();
    markMoved(world_->poseEpoch());
}

// Marked once an epoch: a subtree already marked in this epoch has everything watched in it listed,
// since whatever joins it later is touched as it joins, and whatever is watched later looks for a
// marked ancestor (movedThisEpoch). Parts of it with nothing watched are not visited: a car's wheels,
// lamps and body panels are most of it.
void SceneObject::markMoved(std::uint64_t epoch) {
    if (movedEpoch_ == epoch) return;
    movedEpoch_ = epoch;
    if (poseWatchers_ > 0) world_->movedWatched(*this);
    // Equal counts mean that no descendant is watched. With 2 watchers here and 5 in the subtree,
    // 3 lie below and the walk goes on.
    if (watchedInSubtree_ == poseWatchers_) return;
    for (const auto& child : children_) {
        if (child->watchedInSubtree_ > 0) child->markMoved(epoch);
    }
}

Vec3 SceneObject::lossyScale() const {
    return worldPose().scale;
}

void SceneObject::setPose(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    const Pose& pose = worldPose();
    return pose.position + pose.rotation * pose.scale.scaled(local);
}

// Reverses transformPoint step by step: subtract the position, undo the rotation, divide by the
// scale. An axis scaled to nearly zero has lost its local value and gives 0.
Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    const Pose& pose = worldPose();
    Vec3 v = pose.rotation.inverse() * (world - pose.position);
    Vec3 s = pose.scale;
    auto divide = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : 0.0f; };
    return {divide(v.x, s.x), divide(v.y, s.y), divide(v.z, s.z)};
}

void SceneObject::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 direction = target - position();
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays as it is.
    if (direction.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, worldUp));
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (!type.create) {
        engine().log().error("type " + type.name + " cannot be created");
        return nullptr;
    }
    std::unique_ptr<Component> component = type.create();
    Component* raw = component.get();
    attachComponent(std::move(component), type);
    return raw;
}

void SceneObject::attachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& c = *component;
    c.object_ = this;
    // Keeps the address, so the TypeInfo must outlive the component. Both fields are set before
    // the world hears of the component.
    c.type_ = &type;
    components_.push_back(std::move(component));
    world_->componentAdded(c);
}

Component* SceneObject::getComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    return type ? getComponent(*type) : nullptr;
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        // Destroyed components can still be in the list, so they are passed over here.
        if (!c->destroyed_ && type.isInstance(*c)) return c.get();
    }
    return nullptr;
}

}  // namespace engine
