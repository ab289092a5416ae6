#pragma once

#include <vector>

#include "platform/engine/physics/physics_bullet.h"

namespace engine {

// Bullet's dispatcher, except for pairs with a trigger whose shapes can be tested for overlap directly
// (boxes and spheres, also as parts of a compound). Those get no contact points at all: a trigger only
// needs to know what it touches, and working out a box-on-box contact manifold each step for every
// trigger lying on the road cost more than the rest of the step. Every other pair goes the usual way.
class TriggerDispatcher : public btCollisionDispatcher {
  public:
    // Two objects found touching in the last collision pass; a part is a compound child's index, or -1.
    struct Touch {
        const btCollisionObject* first;
        int firstPart;
        const btCollisionObject* second;
        int secondPart;
    };
    // A trigger pair that was not tested because neither side is awake: it touches what it touched.
    struct Held {
        const btCollisionObject* first;
        const btCollisionObject* second;
    };

    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    // The findings of the collision pass since the last call, which starts over.
    void beginPass();
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<Held>& held() const { return held_; }

  private:
    struct Part {
        const btCollisionShape* shape;
        btTransform place;
        int index;
    };

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool testTriggerPair(btBroadphasePair& pair);
    static bool partsOf(const btCollisionObject& object, std::vector<Part>& parts);
    void dropAlgorithm(btBroadphasePair& pair);

    std::vector<Touch> touches_;
    std::vector<Held> held_;
    std::vector<Part> partsA_, partsB_;  // Kept to spare an allocation per pair.
};

}  // namespace engine
