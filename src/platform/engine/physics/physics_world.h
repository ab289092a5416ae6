#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/engine_system.h"
#include "platform/engine/core/inline_vector.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/vec3.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace engine {

class Collider;
class Engine;
class PhysicsDynamics;
class PhysicsPairFilter;
class TriggerDispatcher;
class RigidBody;
class SceneObject;
struct PhysicsProxy;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
};

// The Bullet world behind colliders and rigid bodies, stepped once per fixed step: poses in from the
// objects that game code moves, one Bullet step of exactly the fixed time, dynamic poses back out to
// their objects, then trigger enter and exit events.
//
// Our Bullet objects carry a PhysicsProxy in their user pointer, marked by kProxyTag in user index 3;
// code that adds its own objects to dynamics() leaves both alone on ours.
class PhysicsWorld : public EngineSystem {
  public:
    static constexpr int kProxyTag = 0x50485953;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics();
    Engine& engine() const { return engine_; }

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // The nearest solid collider on the segment; triggers are not hit.
    std::optional<RaycastHit> raycast(Vec3 from, Vec3 to) const;

    // The proxy of one of our Bullet objects, null for anyone else's.
    static PhysicsProxy* proxyOf(const btCollisionObject* object);

    void onFixedStep(float dt) override;

  private:
    friend class Collider;
    friend class RigidBody;

    // A pair of colliders touching in the last step, the earlier-made first, with the step it was last
    // found touching in.
    struct TouchingPair {
        Collider* first;
        Collider* second;
        std::uint64_t firstOrder, secondOrder;
        std::uint64_t seen = 0;
        auto key() const { return std::pair(firstOrder, secondOrder); }
    };
    struct PairHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
            return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    // One of ours on a watched object: a body or a collider.
    struct Watcher {
        RigidBody* body = nullptr;
        Collider* collider = nullptr;
        bool operator==(const Watcher&) const = default;
    };
    // What of ours sits on one object, to be looked at when the object moves: most often a body and its
    // collider, or a trigger, held in the record itself (a heap array of their own cost every moved car
    // two cache lines more a step).
    using Watched = InlineVector<Watcher, 2>;
    struct TriggerEvent {
        Ref<Collider> first, second;
        bool enter;
    };

    // Entry points for the components.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void changeKind(RigidBody& body);

    RigidBody* ownerOf(const Collider& collider) const;
    void attach(Collider& collider);
    void refilter(Collider& collider);
    void detach(Collider& collider);
    void reattachUnder(RigidBody& body);
    bool makeShape(Collider& collider);
    void placeStandalone(Collider& collider);
    void clearCompound(RigidBody& body);
    void rebuild(RigidBody& body);
    void configure(RigidBody& body);
    void addToWorld(btCollisionObject& object, const PhysicsProxy& proxy, bool kinematic);
    void removeFromWorld(btCollisionObject& object);

    void watch(SceneObject& object, RigidBody* body, Collider* collider, bool on);
    std::uint32_t takeWatchSlot();
    void pushPoses();
    void rebuildRestingTreeIfGrown();
    void pushPose(RigidBody& body);
    void pushPose(Collider& collider);
    void writeBack();
    void updateTriggers();
    void markTouching(std::vector<TouchingPair>& entered);
    void addTouch(std::vector<TouchingPair>& entered, const PhysicsProxy& a, int partA, const PhysicsProxy& b,
                  int partB);
    void keepTouches(const btCollisionObject* a, const btCollisionObject* b);
    Collider* colliderOf(const PhysicsProxy& proxy, int childIndex) const;
    void forget(const Collider& collider);
    void deliver(Collider& self, Collider& other, bool enter);

    Engine& engine_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<TriggerDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<PhysicsPairFilter> pairFilter_;  // Before the world: the world's pair cache points at it.
    std::unique_ptr<PhysicsDynamics> dynamics_;
    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> bodies_;
    // By the pair's creation orders, which no two colliders share: each step marks what it finds
    // instead of sorting every touching pair afresh.
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, TouchingPair, PairHash> touching_;
    std::uint64_t step_ = 0;
    std::uint64_t pushRound_ = 0;  // Counts pose pushes, so that a body is pushed once in each.
    // Leaves of the broadphase's tree of resting proxies when it was last built whole, or its fewest since.
    int restingLeavesBuilt_ = 0;
    // Indexed by SceneObject::poseWatchSlot; freed slots are handed out again.
    std::vector<Watched> watched_;
    std::vector<std::uint32_t> freeWatchSlots_;
};

}  // namespace engine
