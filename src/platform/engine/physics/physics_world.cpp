#include "platform/engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_dynamics.h"
#include "platform/engine/physics/physics_pair_filter.h"
#include "platform/engine/physics/physics_pose.h"
#include "platform/engine/physics/physics_proxy.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/physics/trigger_dispatcher.h"

namespace engine {

namespace {

constexpr float kGravity = -9.81f;
// Ray tests with Bullet's default filter (group 1, the vehicle's wheel rays among them) pass through
// triggers: a volume lying on the road must not hold a wheel up.
constexpr int kTriggerMask = btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::DefaultFilter;
// A compound child is re-placed only past these: its pose relative to a moving body wobbles in the
// last bits from step to step.
constexpr float kChildShift = 1e-4f;
constexpr float kChildTurnDegrees = 0.01f;
// How far ahead of a moving proxy its broadphase box reaches, as a share of its half size.
constexpr float kBroadphaseLookAhead = 2.0f;
// The tree of resting proxies is built whole again once it has grown by a quarter since it was last
// built, and by at least this many leaves.
constexpr int kRestingRebuildLeaves = 64;
// Groups of up to this many leaves are left to Bullet's bottom-up build, whose cost grows with the square
// of the group: a hundred thousand leaves took 568 ms at Bullet's default of 128, 151 ms at 8.
constexpr int kBottomUpGroup = 8;

enum class Motion { Dynamic, Kinematic, Static };

// A collider of its own that can never push a body: a trigger, or one that blocks no body and so is never
// paired. It is a plain collision object, which Bullet leaves out of its walks over rigid bodies (their
// velocities, forces and motion states) every step; a solid one is a rigid body, so that, moved by game
// code, it lends its velocity to what it pushes.
bool pushesNothing(const PhysicsProxy& proxy) {
    return proxy.trigger || !proxy.blocksBodies;
}

bool inWorld(const btCollisionObject& object) {
    return object.getBroadphaseHandle() != nullptr;
}

Motion motionOf(const RigidBody& body, bool moving) {
    if (body.isKinematic()) return Motion::Kinematic;
    if (body.kind == RigidBodyKind::Static) return moving ? Motion::Kinematic : Motion::Static;
    return Motion::Dynamic;
}

float dynamicMass(const RigidBody& body) {
    return std::isfinite(body.mass) && body.mass > 0 ? body.mass : 1.0f;
}

// A moved object's new place, written past setWorldTransform(), which also counts a revision of the
// object for outside caches of it. Nothing reads that count, and it sits in a cache line of its own that
// nothing else a step touches: two thousand cars and their yield volumes fetched that line for every
// move, only to add one.
void moveInBullet(btCollisionObject& object, const btTransform& transform) {
    object.getWorldTransform() = transform;
}

btTransform centerOfMassTransform(const RigidBody& body, const WorldPose& pose) {
    return toBullet(pose.transformPoint(body.centerOfMass), pose.rotation);
}

// The collider's pose in the frame of the body's centre of mass (scale in `scale`, for the shape).
WorldPose relativePose(const RigidBody& body, const WorldPose& bodyPose, const Collider& collider) {
    WorldPose own = worldPoseOf(collider.object());
    Quat inverse = bodyPose.rotation.inverse();
    Vec3 com = bodyPose.transformPoint(body.centerOfMass);
    return {inverse * (own.transformPoint(collider.center) - com), inverse * own.rotation, own.scale};
}

// The closest hit, with the compound child it was on.
struct ClosestSolidHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int child = -1;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : EngineSystem(SystemSlot::Physics),
      engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      pairFilter_(std::make_unique<PhysicsPairFilter>()),
      dynamics_(std::make_unique<PhysicsDynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                  configuration_.get())) {
    dynamics_->setGravity(btVector3(0, kGravity, 0));
    dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Static objects never move in Bullet's eyes: one that game code moves becomes kinematic first.
    dynamics_->setForceUpdateAllAabbs(false);
    // A moved proxy meets the trees only when it leaves its fattened box, which reaches its whole size
    // ahead in the direction it moves: a car at town speed does so about every thirty-fifth step.
    // Meeting the trees every step, or once per step for all movers together, made the broadphase
    // more than half of a step with traffic.
    static_cast<btDbvtBroadphase&>(*broadphase_).m_deferedcollide = false;
    static_cast<btDbvtBroadphase&>(*broadphase_).setVelocityPrediction(kBroadphaseLookAhead);
    // The tree of resting proxies is rebalanced by one pass a step. Bullet's default of a pass for
    // every hundredth of its leaves starts over whenever a proxy comes to rest, which with busy
    // traffic is nearly every step: a thousand passes a step through a town's worth of kerbs and walls.
    static_cast<btDbvtBroadphase&>(*broadphase_).m_fupdates = 0;
}

PhysicsWorld::~PhysicsWorld() {
    // The engine clears its objects before its systems, so normally nothing is left here.
    for (RigidBody* body : bodies_) {
        removeFromWorld(*body->body_);
        body->physics_ = nullptr;
        body->colliders_.clear();
    }
    for (Collider* collider : colliders_) {
        if (collider->own_) removeFromWorld(*collider->own_);
        collider->physics_ = nullptr;
    }
    dynamics_.reset();
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() {
    return *dynamics_;
}

PhysicsProxy* PhysicsWorld::proxyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex3() != kProxyTag) return nullptr;
    return static_cast<PhysicsProxy*>(object->getUserPointer());
}

Vec3 PhysicsWorld::gravity() const {
    return fromBullet(dynamics_->getGravity());
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    dynamics_->setGravity(toBullet(gravity));
}

// --- Membership -----------------------------------------------------------------------------------

void PhysicsWorld::add(Collider& collider) {
    if (collider.physics_) return;
    collider.physics_ = this;
    watch(collider.object(), nullptr, &collider, true);
    colliders_.push_back(&collider);
    if (makeShape(collider)) attach(collider);
}

void PhysicsWorld::remove(Collider& collider) {
    if (collider.physics_ != this) return;
    forget(collider);
    detach(collider);
    std::erase(colliders_, &collider);
    watch(collider.object(), nullptr, &collider, false);
    collider.physics_ = nullptr;
    collider.own_.reset();
    collider.shape_.reset();
    collider.moving_ = false;
}

void PhysicsWorld::add(RigidBody& body) {
    if (body.physics_) return;
    if (body.kind == RigidBodyKind::Dynamic && !(std::isfinite(body.mass) && body.mass > 0)) {
        engine_.log().error(body.object().path() +
                            ": RigidBody: a dynamic body needs a mass above zero; using 1");
    }
    body.physics_ = this;
    watch(body.object(), &body, nullptr, true);
    bodies_.push_back(&body);
    body.moving_ = false;
    reattachUnder(body);
    rebuild(body);
}

void PhysicsWorld::remove(RigidBody& body) {
    if (body.physics_ != this) return;
    removeFromWorld(*body.body_);
    std::erase(bodies_, &body);
    watch(body.object(), &body, nullptr, false);
    body.physics_ = nullptr;
    // Its colliders stay in the world, as part of an outer body or as static colliders, and keep their
    // trigger contacts.
    std::vector<Collider*> members;
    for (Collider* c : colliders_) {
        if (c->proxy_.body == &body) members.push_back(c);
    }
    for (Collider* c : members) {
        detach(*c);
        // It was moving with the body: as a static collider it keeps being tracked, so that it keeps
        // the contacts it has.
        c->moving_ = true;
        attach(*c);
    }
}

void PhysicsWorld::changeKind(RigidBody& body) {
    // Frozen where its object is, and released at rest.
    body.body_->setLinearVelocity(btVector3(0, 0, 0));
    body.body_->setAngularVelocity(btVector3(0, 0, 0));
    rebuild(body);
}

RigidBody* PhysicsWorld::ownerOf(const Collider& collider) const {
    for (const SceneObject* o = &collider.object(); o; o = o->parent()) {
        if (RigidBody* body = o->getComponent<RigidBody>(); body && body->physics_ == this) return body;
    }
    return nullptr;
}

void PhysicsWorld::attach(Collider& collider) {
    RigidBody* owner = ownerOf(collider);
    collider.proxy_ = {};
    collider.proxy_.body = owner;
    collider.proxy_.trigger = collider.isTrigger;
    collider.proxy_.sensesStatic = collider.sensesStatic_;
    collider.proxy_.blocksBodies = collider.blocksBodies;
    if (!collider.shape_) return;
    if (owner && !collider.isTrigger && collider.blocksBodies) {
        owner->colliders_.push_back(&collider);
        rebuild(*owner);
    } else {
        // A trigger, or a collider that blocks no body, rides along on a body as an object of its own, so
        // that it never pushes anything.
        collider.proxy_.collider = &collider;
        placeStandalone(collider);
    }
}

void PhysicsWorld::refilter(Collider& collider) {
    collider.proxy_.sensesStatic = collider.sensesStatic_;
    if (!collider.own_ || !inWorld(*collider.own_)) return;
    // Out and in again: the broadphase forgets the object's pairs and finds them anew through the filter.
    removeFromWorld(*collider.own_);
    addToWorld(*collider.own_, collider.proxy_, collider.moving_ || collider.proxy_.body);
}

void PhysicsWorld::detach(Collider& collider) {
    if (collider.own_) removeFromWorld(*collider.own_);
    RigidBody* owner = collider.proxy_.body;
    collider.proxy_ = {};
    collider.childIndex_ = -1;
    if (owner && std::erase(owner->colliders_, &collider) > 0) rebuild(*owner);
}

void PhysicsWorld::reattachUnder(RigidBody& body) {
    std::vector<Collider*> under;
    for (Collider* c : colliders_) {
        if (&c->object() == &body.object() || c->object().isChildOf(body.object())) under.push_back(c);
    }
    for (Collider* c : under) {
        if (ownerOf(*c) == c->proxy_.body) continue;
        detach(*c);
        attach(*c);
    }
}

bool PhysicsWorld::makeShape(Collider& collider) {
    Vec3 scale = worldPoseOf(collider.object()).scale;
    collider.shape_.reset();
    std::string error;
    collider.shape_ = collider.makeShape(scale, error);
    collider.shapeScale_ = scale;
    if (!collider.shape_) {
        engine_.log().error(collider.object().path() + ": " + collider.type().name + ": " + error);
        return false;
    }
    return true;
}

void PhysicsWorld::placeStandalone(Collider& collider) {
    WorldPose pose = worldPoseOf(collider.object());
    btTransform transform = toBullet(pose.transformPoint(collider.center), pose.rotation);
    // The Bullet object outlives a move between bodies, which reads the collider's fields afresh: one that
    // has become able to push, or unable, is made again as the other kind.
    const bool plain = pushesNothing(collider.proxy_);
    if (collider.own_ && !btRigidBody::upcast(collider.own_.get()) != plain) {
        removeFromWorld(*collider.own_);
        collider.own_.reset();
    }
    if (!collider.own_) {
        if (plain) {
            collider.own_ = std::make_unique<btCollisionObject>();
            collider.own_->setCollisionShape(collider.shape_.get());
        } else {
            collider.own_ = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0, nullptr, collider.shape_.get()));
        }
        collider.own_->setUserPointer(&collider.proxy_);
        collider.own_->setUserIndex3(kProxyTag);
        // The body's own friction then decides how it grips the scenery.
        collider.own_->setFriction(1.0f);
    } else {
        collider.own_->setCollisionShape(collider.shape_.get());
    }
    collider.own_->setWorldTransform(transform);
    collider.own_->setInterpolationWorldTransform(transform);
    collider.lastPose_ = pose;

    bool kinematic = collider.moving_ || collider.proxy_.body;
    int flags = collider.own_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    collider.own_->setCollisionFlags(flags);
    addToWorld(*collider.own_, collider.proxy_, kinematic);
}

void PhysicsWorld::clearCompound(RigidBody& body) {
    removeFromWorld(*body.body_);
    btCompoundShape& compound = *body.compound_;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
}

void PhysicsWorld::rebuild(RigidBody& body) {
    btRigidBody& rigid = *body.body_;
    clearCompound(body);
    WorldPose pose = worldPoseOf(body.object());
    btCompoundShape& compound = *body.compound_;
    for (std::size_t i = 0; i < body.colliders_.size(); ++i) {
        Collider& c = *body.colliders_[i];
        c.childIndex_ = static_cast<int>(i);
        c.lastPose_ = relativePose(body, pose, c);
        compound.addChildShape(toBullet(c.lastPose_.position, c.lastPose_.rotation), c.shape_.get());
    }
    rigid.setCollisionShape(body.colliders_.empty() ? RigidBody::placeholderShape() : &compound);
    btTransform transform = centerOfMassTransform(body, pose);
    rigid.setWorldTransform(transform);
    rigid.setInterpolationWorldTransform(transform);
    body.lastPose_ = pose;
    if (!body.physics_) return;
    bool wasDynamic = body.proxy_.dynamic;
    int activation = rigid.getActivationState();
    configure(body);
    addToWorld(rigid, body.proxy_, motionOf(body, body.moving_) == Motion::Kinematic);
    if (wasDynamic && !body.proxy_.dynamic) body.neverSleeps_ = activation == DISABLE_DEACTIVATION;
    if (body.proxy_.dynamic) {
        if (!wasDynamic) rigid.forceActivationState(body.neverSleeps_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rigid.activate(true);
    }
}

void PhysicsWorld::configure(RigidBody& body) {
    btRigidBody& rigid = *body.body_;
    Motion motion = motionOf(body, body.moving_);
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (motion == Motion::Dynamic) {
        float mass = dynamicMass(body);
        btVector3 inertia(0, 0, 0);
        if (body.colliders_.empty()) {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // A ball of half a metre.
        } else {
            body.compound_->calculateLocalInertia(mass, inertia);
        }
        rigid.setMassProps(mass, inertia);
        rigid.setCollisionFlags(flags);
        rigid.updateInertiaTensor();
    } else {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setCollisionFlags(flags | (motion == Motion::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                     : btCollisionObject::CF_STATIC_OBJECT));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    rigid.setDamping(std::clamp(body.linearDamping, 0.0f, 1.0f), std::clamp(body.angularDamping, 0.0f, 1.0f));
    rigid.setFriction(body.friction);
    body.proxy_.dynamic = motion == Motion::Dynamic;
}

void PhysicsWorld::addToWorld(btCollisionObject& object, const PhysicsProxy& proxy, bool kinematic) {
    int group = proxy.trigger   ? btBroadphaseProxy::SensorTrigger
                : proxy.dynamic ? btBroadphaseProxy::DefaultFilter
                : kinematic     ? btBroadphaseProxy::KinematicFilter
                                : btBroadphaseProxy::StaticFilter;
    int mask = proxy.trigger ? kTriggerMask : btBroadphaseProxy::AllFilter;
    if (btRigidBody* rigid = btRigidBody::upcast(&object)) {
        dynamics_->addRigidBody(rigid, group, mask);
    } else {
        dynamics_->addCollisionObject(&object, group, mask);
    }
    if (kinematic) object.forceActivationState(DISABLE_DEACTIVATION);
    if (!kinematic && !proxy.dynamic) object.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::removeFromWorld(btCollisionObject& object) {
    if (inWorld(object)) dynamics_->removeCollisionObject(&object);
}

// --- The step -------------------------------------------------------------------------------------

void PhysicsWorld::onFixedStep(float dt) {
    pushPoses();
    dispatcher_->beginPass();
    dynamics_->stepSimulation(dt, 0);
    rebuildRestingTreeIfGrown();
    writeBack();
    updateTriggers();
}

// Bullet puts each proxy that comes to rest into the resting tree beside the leaf nearest it, and our
// broadphase never rebalances that tree by more than a pass a step (see the constructor). Scenery that
// joins a scene already built, town beside town, then grows it as a chain: with a hundred and sixty
// copies of the town, leaves lay 64 levels deep on average instead of 18, and every proxy leaving its
// box walked that chain. Built whole once it has grown by a quarter, the tree costs its rebuilds a few
// microseconds for each leaf that joined, paid in the step it came to rest in.
void PhysicsWorld::rebuildRestingTreeIfGrown() {
    btDbvt& resting = static_cast<btDbvtBroadphase&>(*broadphase_).m_sets[1];
    restingLeavesBuilt_ = std::min(restingLeavesBuilt_, resting.m_leaves);
    if (resting.m_leaves < restingLeavesBuilt_ + std::max(restingLeavesBuilt_ / 4, kRestingRebuildLeaves))
        return;
    resting.optimizeTopDown(kBottomUpGroup);
    restingLeavesBuilt_ = resting.m_leaves;
}

void PhysicsWorld::watch(SceneObject& object, RigidBody* body, Collider* collider, bool on) {
    if (on && !object.poseWatched()) object.setPoseWatchSlot(takeWatchSlot());
    Watched& entry = watched_[object.poseWatchSlot()];
    object.watchPose(on);
    if (on) {
        entry.push_back({body, collider});
        return;
    }
    entry.erase({body, collider});
    if (!object.poseWatched()) freeWatchSlots_.push_back(object.poseWatchSlot());
}

std::uint32_t PhysicsWorld::takeWatchSlot() {
    if (freeWatchSlots_.empty()) {
        watched_.emplace_back();
        return static_cast<std::uint32_t>(watched_.size() - 1);
    }
    const std::uint32_t slot = freeWatchSlots_.back();
    freeWatchSlots_.pop_back();
    return slot;
}

// Only what may have moved since the last step is looked at: the objects the world lists as moved
// among those watched here. Each is pushed as it comes up, a body once however many of its colliders'
// objects moved: its push reads every collider's pose as it now stands. Pushed at once rather than
// gathered first, an object's records are still in the cache from finding them, and a car's trigger
// comes right after the car it rides on.
void PhysicsWorld::pushPoses() {
    const std::uint64_t round = ++pushRound_;
    auto pushOnce = [&](RigidBody& body) {
        if (std::exchange(body.pushedInRound_, round) != round) pushPose(body);
    };
    for (std::uint32_t slot : engine_.world().takeMovedWatched()) {
        // Listed while watched, but possibly let go of since: a freed slot's record is empty. One the
        // physics world never handed out is some other watcher's.
        if (slot >= watched_.size()) continue;
        // Bodies first, then colliders: a collider that first moves on its own joins the Bullet world
        // again, behind whatever joined before it, and the steps that follow go by that order.
        const Watched& entry = watched_[slot];
        for (const Watcher& w : entry) {
            if (w.body) pushOnce(*w.body);
        }
        for (const Watcher& w : entry) {
            Collider* c = w.collider;
            if (!c) continue;
            if (c->own_ && inWorld(*c->own_)) {
                pushPose(*c);
            } else if (c->proxy_.body) {
                pushOnce(*c->proxy_.body);
            }
        }
    }
}

void PhysicsWorld::pushPose(RigidBody& body) {
    WorldPose pose = worldPoseOf(body.object());

    std::vector<Collider*> rescaled;
    for (Collider* c : body.colliders_) {
        if (!(worldPoseOf(c->object()).scale == c->shapeScale_)) rescaled.push_back(c);
    }
    if (!rescaled.empty()) {
        // Out of the compound before their old shapes go.
        clearCompound(body);
        for (Collider* c : rescaled) {
            if (makeShape(*c)) continue;
            std::erase(body.colliders_, c);
            c->childIndex_ = -1;
        }
        rebuild(body);
        return;
    }
    bool childMoved = false;
    for (Collider* c : body.colliders_) {
        WorldPose relative = relativePose(body, pose, *c);
        if (Vec3::distance(relative.position, c->lastPose_.position) <= kChildShift &&
            Quat::angle(relative.rotation, c->lastPose_.rotation) <= kChildTurnDegrees) {
            continue;
        }
        c->lastPose_ = relative;
        body.compound_->updateChildTransform(c->childIndex_, toBullet(relative.position, relative.rotation));
        childMoved = true;
    }

    bool moved = !pose.sameAs(body.lastPose_);
    if (!moved && !childMoved) return;
    Motion motion = motionOf(body, body.moving_);
    if (motion == Motion::Static) {
        body.moving_ = true;
        changeKind(body);
        return;
    }
    btRigidBody& rigid = *body.body_;
    if (moved) {
        btTransform transform = centerOfMassTransform(body, pose);
        moveInBullet(rigid, transform);
        // Game code placed a dynamic body: it carries on from there.
        if (motion == Motion::Dynamic) rigid.setInterpolationWorldTransform(transform);
        body.lastPose_ = pose;
    }
    // A sleeping body would not notice what its moved parts now touch.
    if (motion == Motion::Dynamic) rigid.activate(true);
}

void PhysicsWorld::pushPose(Collider& collider) {
    WorldPose pose = worldPoseOf(collider.object());
    if (!(pose.scale == collider.shapeScale_)) {
        removeFromWorld(*collider.own_);
        if (makeShape(collider)) placeStandalone(collider);
        return;
    }
    if (pose.sameAs(collider.lastPose_)) return;
    if (!collider.moving_ && !collider.proxy_.body) {
        WorldPose before = collider.lastPose_;
        collider.moving_ = true;
        removeFromWorld(*collider.own_);
        placeStandalone(collider);
        // Coming from the old pose, so that Bullet sees the move as a velocity.
        collider.own_->setInterpolationWorldTransform(
            toBullet(before.transformPoint(collider.center), before.rotation));
        return;
    }
    moveInBullet(*collider.own_, toBullet(pose.transformPoint(collider.center), pose.rotation));
    collider.lastPose_ = pose;
}

// The dynamic bodies only, as the Bullet world lists them: walking all of ours to skip the kinematic ones
// cost a cache miss for every car of the traffic each step.
void PhysicsWorld::writeBack() {
    for (btRigidBody* rigid : dynamics_->dynamicBodies()) {
        const PhysicsProxy* proxy = proxyOf(rigid);
        if (!proxy || proxy->collider || !rigid->isActive()) continue;
        RigidBody* body = proxy->body;
        const btTransform& transform = rigid->getWorldTransform();
        Quat rotation = fromBullet(transform.getRotation());
        SceneObject& object = body->object();
        Vec3 scale = worldPoseOf(object).scale;
        object.setPose(fromBullet(transform.getOrigin()) - rotation * scale.scaled(body->centerOfMass),
                       rotation);
        body->lastPose_ = worldPoseOf(object);
    }
}

// --- Trigger events -------------------------------------------------------------------------------

// What touches now: contact points of the pairs Bullet worked out, the overlaps the dispatcher found
// for itself, and what pairs of sleepers touched before. Each is marked as seen in this step; the
// pairs not touching before are listed in `entered`.
void PhysicsWorld::markTouching(std::vector<TouchingPair>& entered) {
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const PhysicsProxy* a = proxyOf(manifold->getBody0());
        const PhysicsProxy* b = proxyOf(manifold->getBody1());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() <= 0) addTouch(entered, *a, point.m_index0, *b, point.m_index1);
        }
    }
    for (const TriggerDispatcher::Touch& touch : dispatcher_->touches())
        addTouch(entered, *proxyOf(touch.first), touch.firstPart, *proxyOf(touch.second), touch.secondPart);
    for (const TriggerDispatcher::Held& held : dispatcher_->held())
        keepTouches(held.first, held.second);
}

void PhysicsWorld::addTouch(std::vector<TouchingPair>& entered, const PhysicsProxy& a, int partA,
                            const PhysicsProxy& b, int partB) {
    Collider* first = colliderOf(a, partA);
    Collider* second = colliderOf(b, partB);
    if (!first || !second || first == second) return;
    if (second->creationOrder_ < first->creationOrder_) std::swap(first, second);
    TouchingPair pair{first, second, first->creationOrder_, second->creationOrder_, step_};
    auto [it, added] = touching_.try_emplace(pair.key(), pair);
    if (added) {
        entered.push_back(pair);
    } else {
        it->second.seen = step_;
    }
}

// Looked up pair by pair: walking every touching pair for each held one grew with the square of the
// traffic.
void PhysicsWorld::keepTouches(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsProxy* pa = proxyOf(a);
    const PhysicsProxy* pb = proxyOf(b);
    if (!pa || !pb) return;
    // The colliders a Bullet object stands for: its own, or the parts of its body's compound.
    auto partsOf = [](const PhysicsProxy& p) -> std::span<Collider* const> {
        if (p.collider) return {&p.collider, 1};
        if (p.body) return p.body->colliders_;
        return {};
    };
    for (Collider* x : partsOf(*pa)) {
        for (Collider* y : partsOf(*pb)) {
            auto key = x->creationOrder_ < y->creationOrder_
                           ? std::pair(x->creationOrder_, y->creationOrder_)
                           : std::pair(y->creationOrder_, x->creationOrder_);
            if (auto it = touching_.find(key); it != touching_.end()) it->second.seen = step_;
        }
    }
}

Collider* PhysicsWorld::colliderOf(const PhysicsProxy& proxy, int childIndex) const {
    if (proxy.collider) return proxy.collider;
    if (!proxy.body) return nullptr;
    const auto& parts = proxy.body->colliders_;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < parts.size()) return parts[childIndex];
    return parts.size() == 1 ? parts.front() : nullptr;
}

void PhysicsWorld::updateTriggers() {
    ++step_;
    std::vector<TouchingPair> entered;
    markTouching(entered);
    std::vector<TriggerEvent> events;
    std::vector<TouchingPair> changed;
    changed.reserve(entered.size());
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->second.seen == step_) {
            ++it;
            continue;
        }
        changed.push_back(it->second);
        it = touching_.erase(it);
    }
    const std::size_t exits = changed.size();
    changed.insert(changed.end(), entered.begin(), entered.end());
    // Events in the order of the pairs' creation orders, enters and exits alike, as one sorted pass
    // over the old and new touching lists would give them: only the changes are sorted.
    std::vector<std::size_t> order(changed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t x, std::size_t y) { return changed[x].key() < changed[y].key(); });
    events.reserve(order.size());
    for (std::size_t i : order)
        events.push_back({changed[i].first, changed[i].second, i >= exits});

    for (const TriggerEvent& event : events) {
        Collider* first = event.first.get();
        Collider* second = event.second.get();
        // An earlier handler may have taken either out of the world: it left without a word.
        if (!first || !second || first->physics_ != this || second->physics_ != this) continue;
        deliver(*first, *second, event.enter);
        deliver(*second, *first, event.enter);
    }
}

void PhysicsWorld::deliver(Collider& self, Collider& other, bool enter) {
    std::vector<Ref<Component>> listeners;
    for (const auto& component : self.object().components())
        listeners.emplace_back(*component);
    Ref<Collider> otherRef(other);
    for (const auto& ref : listeners) {
        Component* listener = ref.get();
        if (!listener || !listener->isActiveAndEnabled() || !otherRef) continue;
        if (enter) {
            listener->onTriggerEnter(other);
        } else {
            listener->onTriggerExit(other);
        }
    }
}

void PhysicsWorld::forget(const Collider& collider) {
    std::erase_if(touching_, [&](const auto& entry) {
        return entry.second.first == &collider || entry.second.second == &collider;
    });
}

// --- Queries --------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 from, Vec3 to) const {
    ClosestSolidHit hit(toBullet(from), toBullet(to));
    dynamics_->rayTest(toBullet(from), toBullet(to), hit);
    if (!hit.hasHit()) return std::nullopt;
    RaycastHit out;
    out.point = fromBullet(hit.m_hitPointWorld);
    out.normal = fromBullet(hit.m_hitNormalWorld).normalized();
    out.distance = Vec3::distance(from, to) * float(hit.m_closestHitFraction);
    if (const PhysicsProxy* proxy = proxyOf(hit.m_collisionObject))
        out.collider = colliderOf(*proxy, hit.child);
    return out;
}

}  // namespace engine
