#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/pass_list.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_info.h"

namespace engine {

class Component;
class Engine;
class SceneObject;

// Owns the scene's objects and delivers the component calls: creation, activation, the frame passes,
// deactivation and destruction, in execution order then scene order.
class World {
  public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    // A new object, active, at the scene root or under `parent`. Outside a build its components get
    // their creation calls as they are added.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Builds a group of objects whose components get their creation calls together once `build`
    // returns, in execution order: how scenes and templates come alive.
    void build(const std::function<void()>& build);
    bool building() const { return buildDepth_ > 0; }

    // A root held back from the scene while a scene or template is built, possibly over several frames:
    // it and everything created under it stay out of searches and passes and get no calls until
    // committed, which joins them to the scene with their creation calls in execution order.
    SceneObject& createStaged(std::string name);
    void commitStaged(const std::vector<Ref<SceneObject>>& roots);
    void discardStaged(const std::vector<Ref<SceneObject>>& roots);

    // Deferred to the end of the frame; until then the target still exists.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Keeps a root object across scene loads.
    void markPersistent(SceneObject& object);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The first active object of that name, depth first over the roots; a path "A/B" from a root too.
    // What could answer a name or path is kept until an object is created, destroyed, renamed or moved
    // in the hierarchy; only its activity is looked at again on each call.
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // The watch slots (SceneObject::poseWatchSlot) of the watched objects whose world pose may have
    // changed since the last call, each once; the call starts the list afresh. Slots, not handles: the
    // watcher's records are what it needs, and reaching them through each object was, with thousands
    // of cars, three cache misses a listed object. A slot let go of since it was listed leads to an
    // empty record, or to whichever object has it now, which costs the watcher one needless look.
    std::vector<std::uint32_t> takeMovedWatched();

    // Changes whenever the hierarchy, an object's activity or a component's presence or enabled flag may
    // have changed, and is never the same for two worlds: what is worked out from those (the canvas's
    // draw order) can be kept while it stays the same.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // Every object, active or not, depth first.
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;
    std::size_t objectCount() const;

    // Frame passes, driven by the engine.
    void runStartPass();
    void runPass(PassBits pass);
    void flushDestroys();
    void broadcastApplicationPause(bool paused);
    // Destroys every object that is not persistent, now: the first half of a scene load. Refused, with an
    // error line, while the world walks its objects (see walking()).
    void unloadScene();
    // Destroys everything, persistent objects too (engine shutdown). Asked for while the world walks its
    // objects, it happens with the frame's destroys instead.
    void clear();

    // True while the world delivers component calls: creation and activation calls, the start and frame
    // passes, deactivation, destroys, the pause broadcast. The walk holds plain pointers to components
    // and objects, so a call that frees objects wholesale (unloadScene, clear, a scene switch) must not
    // run inside it; destroy() is the safe form there.
    bool walking() const { return walkDepth_ > 0; }

  private:
    friend class SceneObject;
    friend class Component;

    // Marks a walk for as long as it lives; walks nest (an awake may add a component, which wakes it).
    class WalkScope {
      public:
        explicit WalkScope(World& world) : world_(world) { ++world_.walkDepth_; }
        ~WalkScope() { --world_.walkDepth_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

      private:
        World& world_;
    };

    // The objects that could answer one find, in the order the search meets them, active or not: for
    // a path, the first match under each root of its first name; for a name, every object of it.
    struct FindAnswers {
        std::uint64_t namesVersion = 0;
        std::vector<Ref<SceneObject>> candidates;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    // Entry points for SceneObject and Component.
    std::uint64_t poseEpoch() const { return poseEpoch_; }
    // An object was created, destroyed, renamed or moved under another parent: what finds knew is old.
    void namesChanged() { ++namesVersion_; }
    void structureChanged();
    void movedWatched(SceneObject& object);
    void componentAdded(Component& component);
    void componentEnabledChanged(Component& component);
    void activityChanged(SceneObject& top);

    std::vector<Ref<SceneObject>> findCandidates(std::string_view nameOrPath) const;
    void refresh(SceneObject& top);
    void collectChanges(SceneObject& object, bool parentActive, std::vector<Component*>& waking,
                        std::vector<Component*>& sleeping);
    void wake(std::vector<Component*>& components);
    std::unique_ptr<SceneObject> takeStaged(SceneObject& root);
    void goLive(Component& c);
    void goDormant(Component& c);
    void flushRequestedDestroys();
    void destroyNow(SceneObject& object);
    void destroyComponentNow(Component& component);
    void joinPasses(Component& c);
    void releaseFromPasses(Component& c);
    PassList* passList(PassBits pass);

    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> staging_;
    PassList fixedUpdate_;
    PassList update_;
    PassList lateUpdate_;
    std::vector<Component*> awaitingStart_;
    std::vector<Ref<SceneObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<Ref<SceneObject>> builtTops_;
    std::vector<Ref<Component>> builtComponents_;
    int buildDepth_ = 0;
    int walkDepth_ = 0;
    bool clearPending_ = false;
    std::uint32_t nextSequence_ = 0;
    std::uint64_t poseEpoch_ = 1;
    std::uint64_t structureVersion_ = 0;
    std::vector<std::uint32_t> movedWatchSlots_;
    // Game code and the autoplay ask for the same few paths every frame, and walking the roots and
    // comparing names for each was a twentieth of a whole career.
    std::uint64_t namesVersion_ = 0;
    mutable std::unordered_map<std::string, FindAnswers, NameHash, std::equal_to<>> findAnswers_;
};

}  // namespace engine
