#pragma once

// Bullet for the physics code: an internal header, shared with the vehicle physics (which also takes a few
// of Bullet's vehicle and ray headers itself) and never seen by the game. Bullet's headers are not written
// for our warning level.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include "platform/engine/core/quat.h"
#include "platform/engine/core/vec3.h"

namespace engine {

// Our axes and Bullet's are the same numbers: Bullet does not care about handedness.
inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}
inline Vec3 fromBullet(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline Quat fromBullet(const btQuaternion& q) {
    return Quat{float(q.x()), float(q.y()), float(q.z()), float(q.w())}.normalized();
}

}  // namespace engine
