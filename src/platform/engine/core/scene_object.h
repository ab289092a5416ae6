#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace engine {

class Engine;
class World;

// A node of the scene: name, tag, activity, place in the hierarchy, transform and components.
// Owned by the world (roots) or by its parent (children); everyone else holds a Ref.
class alignas(64) SceneObject : public RefTarget {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    World& world() const { return *world_; }
    Engine& engine() const;
    bool persistent() const { return persistent_; }
    bool destroyed() const { return destroyed_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;  // A direct child, or a path "A/B/C".
    std::size_t siblingIndex() const;
    bool isChildOf(const SceneObject& ancestor) const;
    // Moves under a new parent (nullptr: to the scene root), by default keeping the world pose.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    void detach() { setParent(nullptr, true); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::string path() const;  // From its root: "Canvas/Dialogues/Pause".

    // Transform. Local values are relative to the parent; the others are in world space.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touchPose();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touchPose();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touchPose();
    }
    // A system that mirrors world poses (physics) watches the objects it mirrors: a watched object whose
    // world pose may have changed (its own or a parent's local pose set, or a new parent) is listed by
    // the world until the system takes the list (World::takeMovedWatched), so unmoved ones cost nothing.
    void watchPose(bool watch);
    bool poseWatched() const { return poseWatchers_ > 0; }
    // Where the watcher keeps its record of this object, so that a listed object leads straight to it
    // rather than through a search of every watched object. Only the watcher sets it.
    std::uint32_t poseWatchSlot() const { return poseWatchSlot_; }
    void setPoseWatchSlot(std::uint32_t slot) { poseWatchSlot_ = slot; }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;
    void setPose(Vec3 position, Quat rotation);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Turns so that forward points at `target` with `worldUp` as the up hint.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    // Components.
    template <class T>
    T* addComponent();
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* getComponent() const;
    Component* getComponent(std::string_view typeName) const;  // By registered type name.
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;

    void attachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
    // The world pose, worked out from the parent's when first asked for after a change and kept until
    // the next: a deep object's accessors walked up every parent, several times over, on every call.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::one();
    };
    const Pose& worldPose() const;
    void touchPose();
    void markMoved(std::uint64_t epoch);
    // Adds `change` to the watched count of this object and every ancestor.
    void countWatchedAbove(int change);
    bool movedThisEpoch() const;
    void forgetWorldPose();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;

    // Laid out by use, a cache line at a time (the object starts on one). The first holds what a move
    // reads of every child below it, moved or not: whether its world pose is stale, its children and
    // whether anything below it is watched. The second and third hold the pose, the fourth the names.
    // A town's traffic moves thousands of objects a frame; before, a car's untouched body panels cost
    // two lines each, and its own pose four.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // Set by the world once the object is live in the scene.
    bool persistent_ = false;
    bool destroyed_ = false;
    bool awaitingDestroy_ = false;
    bool pendingBuild_ = false;  // Created inside a build that has not finished.
    bool staged_ = false;        // Under a staged root: not part of the scene yet.
    // A stale pose's descendants are stale too: a pose is worked out only after its parent's.
    mutable bool worldPoseStale_ = true;
    int poseWatchers_ = 0;
    int watchedInSubtree_ = 0;  // Pose watchers of this object and all below it.
    std::uint32_t poseWatchSlot_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;

    mutable Pose worldPose_;
    Vec3 localPosition_;
    std::uint64_t movedEpoch_ = 0;  // The world's pose epoch in which this subtree was last marked moved.

    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    World* world_;
    std::vector<std::unique_ptr<Component>> components_;

    std::string name_;
    std::string tag_ = "Untagged";
};

template <class T>
T* SceneObject::addComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    attachComponent(std::move(component), typeInfoOf<T>());
    return raw;
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) out.push_back(typed);
    }
    return out;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : getComponents<T>())
        out.push_back(c);
    for (const auto& child : children_)
        child->collectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace engine
