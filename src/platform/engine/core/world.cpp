/*
 * Owns the tree of scene objects and runs the life of their components: awake, onEnable, start,
 * the frame passes, onDisable and onDestroy. When activity changes, collectChanges updates the
 * flags and lists the affected components, then wake and goDormant make the calls. A component
 * joins the pass lists after its start. Destroy requests queue until flushDestroys, and WalkScope
 * marks the stretches in which unloadScene refuses and clear waits. Objects made in build() or
 * staged stay inactive until the build ends or commitStaged runs.
 */
#include "platform/engine/core/world.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/component.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"

namespace engine {

namespace {

// Packs order and sequence into one number, so a single comparison sorts by execution order and
// then by the order of adding. Flipping the top bit maps -1 to 0x7FFFFFFF and 0 to 0x80000000,
// which puts -1 first in an unsigned comparison.
std::uint64_t orderKey(int executionOrder, std::uint32_t sequence) {
    auto biased = static_cast<std::uint32_t>(executionOrder) ^ 0x80000000u;  // Negative orders sort first.
    return (static_cast<std::uint64_t>(biased) << 32) | sequence;
}

void sortByOrder(std::vector<Component*>& components, auto key) {
    std::stable_sort(components.begin(), components.end(),
                     [&](const Component* a, const Component* b) { return key(a) < key(b); });
}

}  // namespace

World::World(Engine& engine) : engine_(engine) {
    structureChanged();
}

void World::structureChanged() {
    // One count for every world, so that a world made where another was never reads as unchanged.
    static std::uint64_t last = 0;
    // The counter is a plain static without a lock, so worlds must be changed from one thread.
    structureVersion_ = ++last;
}

World::~World() {
    // Done in the destructor's body so that onDestroy calls still find the world's members alive.
    clear();
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    structureChanged();
    namesChanged();
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    created.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    // Under a staged parent the object waits with it, and commitStaged releases the whole tree. It
    // is not noted in builtTops_, because the end of a build must not wake it.
    if (parent && parent->staged_) {
        created.staged_ = true;
        created.pendingBuild_ = true;
    } else if (buildDepth_ > 0) {
        // The object is noted even when its parent is part of the same build; build() copes with
        // meeting it twice.
        created.pendingBuild_ = true;
        builtTops_.emplace_back(created);
    } else {
        // No components exist yet, so setting the flag is enough and nothing has to be woken.
        created.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    }
    return created;
}

// Runs buildFn with waking held back, then wakes what was made in one sorted batch, so an awake
// can already reach the other objects of the build. Builds nest, and the outermost one does the
// waking.
void World::build(const std::function<void()>& buildFn) {
    ++buildDepth_;
    buildFn();
    if (--buildDepth_ > 0) return;
    structureChanged();

    std::vector<Ref<SceneObject>> built = std::move(builtTops_);
    builtTops_.clear();
    // The flags are cleared in a loop of their own, so the walk from a parent takes in the
    // children built with it. When such a child's turn comes, its state no longer changes and its
    // components are not listed twice.
    for (auto& ref : built) {
        if (SceneObject* o = ref.get()) o->pendingBuild_ = false;
    }
    std::vector<Component*> waking, sleeping;
    for (auto& ref : built) {
        SceneObject* o = ref.get();
        if (!o) continue;
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        collectChanges(*o, parentActive, waking, sleeping);
    }
    // Components added during the build to objects that were already live.
    for (auto& ref : builtComponents_) {
        if (Component* c = ref.get(); c && c->object_->activeInHierarchy_) waking.push_back(c);
    }
    // Emptied before waking, since an awake may start a build of its own that fills these lists
    // again.
    builtComponents_.clear();
    wake(waking);
}

// Makes a root that is held apart from roots_, so find and forEachObject do not see it until
// commitStaged moves it over.
SceneObject& World::createStaged(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    object->staged_ = true;
    object->pendingBuild_ = true;
    SceneObject& created = *object;
    staging_.push_back(std::move(object));
    return created;
}

// Passes ownership to the caller, and dropping the result frees the tree. Null means that the
// object is not a staged root, for example because it was committed already.
std::unique_ptr<SceneObject> World::takeStaged(SceneObject& root) {
    auto it = std::find_if(staging_.begin(), staging_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == staging_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    staging_.erase(it);
    return owned;
}

void World::commitStaged(const std::vector<Ref<SceneObject>>& roots) {
    structureChanged();
    namesChanged();
    // Clears the flags down the whole tree; a child left pending would be kept inactive by
    // collectChanges.
    std::function<void(SceneObject&)> release = [&](SceneObject& o) {
        o.staged_ = false;
        o.pendingBuild_ = false;
        for (const auto& child : o.children_)
            release(*child);
    };
    // The roots all join before any component wakes, so an awake in the first can find objects in
    // the last.
    std::vector<SceneObject*> joined;
    for (const auto& ref : roots) {
        SceneObject* root = ref.get();
        if (!root) continue;
        if (auto owned = takeStaged(*root)) {
            release(*owned);
            roots_.push_back(std::move(owned));
            joined.push_back(root);
        }
    }
    std::vector<Component*> waking, sleeping;
    for (SceneObject* root : joined)
        collectChanges(*root, true, waking, sleeping);
    wake(waking);
}

void World::discardStaged(const std::vector<Ref<SceneObject>>& roots) {
    // Never joined the scene: no component ever had a call, so none gets one now.
    for (const auto& ref : roots) {
        // The returned owner is dropped at once, which frees the tree.
        if (SceneObject* root = ref.get()) takeStaged(*root);
    }
}

// Only queues the request: the object keeps living until flushDestroys. The flag makes a second
// request for the same object do nothing.
void World::destroy(SceneObject& object) {
    if (object.destroyed_ || object.awaitingDestroy_) return;
    object.awaitingDestroy_ = true;
    pendingObjectDestroys_.emplace_back(object);
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    // The same component may be queued twice. The flush holds it by Ref, which reads empty once
    // the first request has freed it.
    pendingComponentDestroys_.emplace_back(component);
}

void World::markPersistent(SceneObject& object) {
    if (object.parent_) {
        engine_.log().error("only a root object can be kept across scene loads: " + object.path());
        return;
    }
    object.persistent_ = true;
}

namespace {

// Past this many different names and paths the answers are dropped and gathered again: game code that
// finds by names it makes up as it goes must not grow the table without end.
constexpr std::size_t kMostFindAnswers = 4096;

}  // namespace

// Caches which objects bear the name, but not which of them is active: activity is tested on each
// call, as it can change without a change of names. The cached Refs read empty for freed objects,
// so those are passed over.
SceneObject* World::find(std::string_view nameOrPath) const {
    auto it = findAnswers_.find(nameOrPath);
    if (it == findAnswers_.end()) {
        if (findAnswers_.size() >= kMostFindAnswers) findAnswers_.clear();
        it = findAnswers_.emplace(std::string(nameOrPath), FindAnswers{}).first;
        // One off the current version, so the test below is sure to gather the candidates of a new
        // entry.
        it->second.namesVersion = namesVersion_ - 1;
    }
    FindAnswers& answers = it->second;
    if (answers.namesVersion != namesVersion_) {
        answers.candidates = findCandidates(nameOrPath);
        answers.namesVersion = namesVersion_;
    }
    // A path search passes over an inactive root; a name search over everything under an inactive object.
    const bool path = nameOrPath.find('/') != std::string_view::npos;
    auto reached = [path](const SceneObject& o) {
        for (const SceneObject* up = o.parent(); up; up = up->parent()) {
            // For a path only the topmost ancestor is tested here; for a plain name each ancestor
            // is.
            if ((!path || !up->parent()) && !up->activeInHierarchy()) return false;
        }
        return true;
    };
    // Candidates keep the order of the tree, so the first active match wins.
    for (const Ref<SceneObject>& candidate : answers.candidates) {
        SceneObject* o = candidate.get();
        if (o && o->activeInHierarchy() && reached(*o)) return o;
    }
    return nullptr;
}

// Gathers matches whatever their activity, which find() judges later. For "Hud/Panel/Ok" the roots
// named "Hud" are each asked for the child "Panel/Ok", so a path gives at most one candidate per
// root. A name without a slash is compared with the whole tree.
std::vector<Ref<SceneObject>> World::findCandidates(std::string_view nameOrPath) const {
    std::vector<Ref<SceneObject>> found;
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->name() != rootName) continue;
            if (SceneObject* o = root->findChild(nameOrPath.substr(slash + 1))) found.emplace_back(*o);
        }
        return found;
    }
    forEachObject([&](SceneObject& o) {
        if (o.name() == nameOrPath) found.emplace_back(o);
    });
    return found;
}

// Visits parents before children. It counts by index and reads the size again at each step, so fn
// may append objects without breaking the loop, and those appended are visited too. It must not
// free the object it is given, whose children are read afterwards.
void World::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        fn(o);
        for (std::size_t i = 0; i < o.childCount(); ++i)
            visit(*o.child(i));
    };
    for (std::size_t i = 0; i < roots_.size(); ++i)
        visit(*roots_[i]);
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        // Inactive objects are left out, and findWithTag inherits that.
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

void World::movedWatched(SceneObject& object) {
    movedWatchSlots_.push_back(object.poseWatchSlot());
}

// Hands over the recorded slots and leaves an empty list, so a move is reported to one caller. The
// epoch rises on each call, even when nothing has moved.
std::vector<std::uint32_t> World::takeMovedWatched() {
    ++poseEpoch_;
    return std::exchange(movedWatchSlots_, {});
}

std::size_t World::objectCount() const {
    std::size_t n = 0;
    forEachObject([&](SceneObject&) { ++n; });
    return n;
}

// --- Activity -------------------------------------------------------------------------------------

void World::componentAdded(Component& c) {
    structureChanged();
    // The sequence is fixed at adding and stays with the component, so equal execution orders run
    // in the order of adding, also after it is disabled and enabled again.
    c.orderKey_ = orderKey(c.type_->executionOrder, nextSequence_++);
    SceneObject& o = *c.object_;
    if (o.pendingBuild_) return;  // Woken with its object when the build ends.
    if (buildDepth_ > 0) {
        builtComponents_.emplace_back(c);
        return;
    }
    if (!o.activeInHierarchy_) return;
    // Wakes on the spot, so awake and onEnable have run before the call that added the component
    // returns.
    std::vector<Component*> one{&c};
    wake(one);
}

void World::componentEnabledChanged(Component& c) {
    structureChanged();
    // A component that has not been awoken is left alone: wake() reads enabled_ itself when its
    // turn comes. The live_ tests below make a repeated switch to the same state do nothing.
    if (c.destroyed_ || !c.awoken_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.live_) goLive(c);
    if (!c.enabled_ && c.live_) goDormant(c);
}

void World::activityChanged(SceneObject& top) {
    structureChanged();
    refresh(top);
}

// Brings the subtree in line with a changed active state, putting components to sleep before
// waking others. Routines end here because the object became inactive; disabling a single
// component goes through componentEnabledChanged, which leaves them running.
void World::refresh(SceneObject& top) {
    std::vector<Component*> waking, sleeping;
    bool parentActive = top.parent_ ? top.parent_->activeInHierarchy_ : true;
    collectChanges(top, parentActive, waking, sleeping);
    for (Component* c : sleeping) {
        if (c->live_) goDormant(*c);
        engine_.routines().stopAllOf(*c);
    }
    wake(waking);
}

// Recomputes the active flags from this object down and lists the components of objects whose
// state flipped. It makes no calls itself, so by the first callback the whole subtree already has
// its new flags. The caller must act on the lists, as a second walk would find no change.
void World::collectChanges(SceneObject& object, bool parentActive, std::vector<Component*>& waking,
                           std::vector<Component*>& sleeping) {
    bool active = parentActive && object.activeSelf_ && !object.destroyed_ && !object.pendingBuild_;
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        for (const auto& c : object.components_)
            (active ? waking : sleeping).push_back(c.get());
    }
    // Children are walked even when this object did not change, since one of them may have just
    // been built or switched itself.
    for (const auto& child : object.children_)
        collectChanges(*child, active, waking, sleeping);
}

// Sorted over all the objects in the list, not object by object. A component gets awake and
// onEnable together before the next one's turn, so code in awake cannot count on later components
// having woken.
void World::wake(std::vector<Component*>& components) {
    WalkScope walk(*this);
    sortByOrder(components, [](const Component* c) { return c->orderKey_; });
    for (Component* c : components) {
        // Tested again because an earlier callback in this loop may have switched the object off.
        if (c->destroyed_ || !c->object_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Set before the call, so that a nested wake started from awake cannot call it twice.
            c->awoken_ = true;
            c->awake();
        }
        // A disabled component has had its awake but waits for onEnable. The object's activity is
        // read again in case awake switched it off.
        if (c->enabled_ && !c->live_ && c->object_->activeInHierarchy_) goLive(*c);
    }
}

void World::goLive(Component& c) {
    WalkScope walk(*this);
    // Set before onEnable, so a component that disables itself there is seen as live and gets its
    // onDisable.
    c.live_ = true;
    c.onEnable();
    if (!c.live_) return;  // Disabled itself.
    if (!c.started_) {
        // If onEnable switched the component off and on again, the inner call has queued it
        // already; the flag prevents a second entry.
        if (!c.awaitingStart_) {
            c.awaitingStart_ = true;
            awaitingStart_.push_back(&c);
        }
        return;
    }
    // Reached by components that were started earlier: they come back without another start.
    joinPasses(c);
}

void World::joinPasses(Component& c) {
    for (PassBits pass : {kFixedUpdatePass, kUpdatePass, kLateUpdatePass}) {
        // Enters just the passes that the type overrides. The listedPasses_ bits keep a component
        // from being added twice and tell releaseFromPasses where to remove it.
        if ((c.type_->passes & pass) && !(c.listedPasses_ & pass)) {
            passList(pass)->add(&c, c.orderKey_);
            c.listedPasses_ |= pass;
        }
    }
}

void World::goDormant(Component& c) {
    WalkScope walk(*this);
    c.live_ = false;
    // Done before onDisable: if that call enables the component again, it joins the lists anew,
    // and a release afterwards would undo it.
    releaseFromPasses(c);
    c.onDisable();
}

// The flags say what there is to undo, so calling this twice is harmless, and the destroy paths do
// so after goDormant.
void World::releaseFromPasses(Component& c) {
    for (PassBits pass : {kFixedUpdatePass, kUpdatePass, kLateUpdatePass}) {
        if (c.listedPasses_ & pass) passList(pass)->remove(&c, c.orderKey_);
    }
    c.listedPasses_ = 0;
    if (c.awaitingStart_) {
        c.awaitingStart_ = false;
        // During runStartPass the entry may sit in the batch already taken out, where this finds
        // nothing; the cleared flag is what makes the batch skip it.
        std::erase(awaitingStart_, &c);
    }
}

// Takes a single pass bit. A combination gives null, which the callers do not test for.
PassList* World::passList(PassBits pass) {
    switch (pass) {
        case kFixedUpdatePass:
            return &fixedUpdate_;
        case kUpdatePass:
            return &update_;
        case kLateUpdatePass:
            return &lateUpdate_;
    }
    return nullptr;
}

// --- Frame passes ---------------------------------------------------------------------------------

void World::runStartPass() {
    WalkScope walk(*this);
    // Components enabled by another's start get theirs in the same pass, before any update.
    while (!awaitingStart_.empty()) {
        // The queue is moved out first, so a start that enables other components fills a fresh one
        // for the next round.
        std::vector<Component*> batch = std::move(awaitingStart_);
        awaitingStart_.clear();
        sortByOrder(batch, [](const Component* c) { return c->orderKey_; });
        for (Component* c : batch) {
            if (!c->awaitingStart_) continue;  // Disabled or destroyed meanwhile.
            // Cleared before start. A component that was disabled and enabled again while waiting
            // can stand in this batch and in the new queue, and the flag lets only the first entry
            // through.
            c->awaitingStart_ = false;
            c->started_ = true;
            c->start();
            // If start disabled the component, it stays out of the passes; goLive adds it when it
            // is enabled again.
            if (c->live_) joinPasses(*c);
        }
    }
}

void World::runPass(PassBits pass) {
    WalkScope walk(*this);
    PassList& list = *passList(pass);
    switch (pass) {
        case kFixedUpdatePass:
            list.forEach([](Component& c) { c.fixedUpdate(); });
            break;
        case kUpdatePass:
            list.forEach([](Component& c) { c.update(); });
            break;
        case kLateUpdatePass:
            list.forEach([](Component& c) { c.lateUpdate(); });
            break;
    }
}

void World::broadcastApplicationPause(bool paused) {
    WalkScope walk(*this);
    // Collected first and held by Ref, because a callback may disable or free a component later in
    // the list; both are checked before its call.
    std::vector<Ref<Component>> listeners;
    forEachObject([&](SceneObject& o) {
        for (const auto& c : o.components_) {
            if (c->live_) listeners.emplace_back(*c);
        }
    });
    for (auto& ref : listeners) {
        if (Component* c = ref.get(); c && c->live_) c->onApplicationPause(paused);
    }
}

// --- Destruction ----------------------------------------------------------------------------------

void World::flushDestroys() {
    // Its walk scope ends when it returns, so the clear below is not put off on its account.
    flushRequestedDestroys();
    // A clear asked for during a walk, this frame's included, happens here, where no walk is under way.
    if (clearPending_) clear();
}

void World::flushRequestedDestroys() {
    WalkScope walk(*this);
    // onDestroy may ask for more destroys; they happen in this same flush.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        // The queues are moved out before they are worked through, since onDestroy may add to
        // them. Components go before objects in each round.
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.get(); c && !c->destroyed_) destroyComponentNow(*c);
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& ref : objects) {
            // When a parent and its child are both queued, destroying the parent frees the child
            // too, and the child's Ref then reads empty.
            if (SceneObject* o = ref.get(); o && !o->destroyed_) destroyNow(*o);
        }
    }
}

// Destroys an object and its subtree at once, in a fixed order: mark, disable, onDestroy, detach,
// free. The object must not be used after this returns.
void World::destroyNow(SceneObject& object) {
    WalkScope walk(*this);
    structureChanged();
    namesChanged();
    std::vector<SceneObject*> subtree;
    std::function<void(SceneObject&)> gather = [&](SceneObject& o) {
        subtree.push_back(&o);
        for (const auto& child : o.children_)
            gather(*child);
    };
    gather(object);
    // The whole subtree is marked before the first callback, so collectChanges can only turn it
    // off and further destroy requests for it are ignored.
    for (SceneObject* o : subtree)
        o->destroyed_ = true;

    // Deactivation calls first, then destroy calls, as for a scene unload.
    std::vector<Component*> waking, sleeping;
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    collectChanges(object, parentActive, waking, sleeping);
    for (Component* c : sleeping) {
        if (c->live_) goDormant(*c);
    }
    std::vector<Component*> dying;
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_)
            dying.push_back(c.get());
    }
    // From a copy: an onDestroy may add components to an object on its way out.
    for (Component* c : dying) {
        engine_.routines().stopAllOf(*c);
        releaseFromPasses(*c);
        c->destroyed_ = true;
        // A component that never woke gets no onDestroy, so awake and onDestroy come in pairs.
        if (c->awoken_) c->onDestroy();
    }

    std::unique_ptr<SceneObject> owned;
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    // Searched for after the callbacks, as they may have added siblings and moved the list's
    // storage.
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
        // Taken out before the erase, so the destructors run once the list is whole again.
        owned = std::move(*it);
        siblings.erase(it);
    }
    // `owned` goes out of scope here: the subtree and its components are freed and their Refs read empty.
}

// Follows the order of destroyNow for a single component: onDisable, end of routines, leaving the
// passes, onDestroy, then freeing. The object and its other components stay.
void World::destroyComponentNow(Component& c) {
    WalkScope walk(*this);
    structureChanged();
    if (c.live_) goDormant(c);
    engine_.routines().stopAllOf(c);
    releaseFromPasses(c);
    c.destroyed_ = true;
    if (c.awoken_) c.onDestroy();
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // The component is freed at the end of this block, so c must not be touched beyond it.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void World::unloadScene() {
    // Refused rather than put off: the caller goes on as if the scene were gone, and the end of the frame
    // already has the switch that does this safely (SceneManager::loadScene).
    if (walking()) {
        engine_.log().error(
            "World::unloadScene refused: the world is walking its objects (ask for a scene load instead)");
        return;
    }
    // Listed before anything is destroyed, since destroyNow erases from roots_. A root made by an
    // onDestroy during the unload is not on the list and so survives it.
    std::vector<Ref<SceneObject>> doomed;
    for (const auto& root : roots_) {
        if (!root->persistent_) doomed.emplace_back(*root);
    }
    for (auto& ref : doomed) {
        if (SceneObject* o = ref.get(); o && !o->destroyed_) destroyNow(*o);
    }
}

void World::clear() {
    // Put off rather than refused: a clear is a teardown that must not be lost, and the frame's destroys
    // are the next point where nothing holds on to the objects.
    if (walking()) {
        clearPending_ = true;
        return;
    }
    clearPending_ = false;
    // Staged objects are freed without any callbacks, as in discardStaged.
    staging_.clear();
    // Takes persistent roots as well. The list is read again each round, so roots added by an
    // onDestroy are destroyed too.
    while (!roots_.empty())
        destroyNow(*roots_.back());
    // Requests still queued concern objects that are gone by now, so they are dropped.
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    clearPending_ = false;  // One asked for by an onDestroy of this clear is done too.
}

}  // namespace engine
