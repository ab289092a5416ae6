// One frame with one fixed step of a town: a road mesh, a grid of trigger volumes and cars, each a kinematic
// body with a yielding volume in front, driven round the grid by navigation agents.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/navigation/navigation_agent.h"

namespace {

using engine::Vec3;

// Distance between neighbouring volumes on both axes. Car lanes are offset by half of it, so
// changing it moves the grid and the loops together.
constexpr float kSpacing = 12;

// Fills the world inside one `world.build` call: flat road, trigger grid, then cars, each with a
// trigger box as a child object.
void buildTown(engine::Engine& engine, int agents, int volumes) {
    engine::World& world = engine.world();
    world.build([&] {
        auto* road = world.createObject("Road").addComponent<engine::MeshCollider>();
        road->vertices = {{-400, 0, -400}, {400, 0, -400}, {400, 0, 400}, {-400, 0, 400}};
        // Two triangles share the diagonal from corner 0 to corner 2, both wound so that their
        // right-hand normal points up.
        road->triangles = {0, 2, 1, 0, 3, 2};

        const int columns = 20;
        for (int i = 0; i < volumes; ++i) {
            auto& volume = world.createObject("Volume" + std::to_string(i));
            // Row by row, 20 to a row: volume 25 is column 5, row 1, so it stands at x = 60, z =
            // 12.
            volume.setPosition({(i % columns) * kSpacing, 1, (i / columns) * kSpacing});
            auto* box = volume.addComponent<engine::BoxCollider>();
            box->size = {4, 2, 4};
            box->isTrigger = true;
        }

        for (int i = 0; i < agents; ++i) {
            auto& car = world.createObject("Car" + std::to_string(i));
            // Each car drives its own rectangle between the rows of volumes.
            float x = (i % 10) * kSpacing * 2 + kSpacing / 2;
            // Car 23 starts at x = 78, z = 30. Its loop is 12 by 36 while rows of cars are 12
            // apart, so cars 10 apart in number share stretches of lane.
            float z = (i / 10) * kSpacing + kSpacing / 2;
            car.setPosition({x, 1, z});
            car.addComponent<engine::RigidBody>()->kind = engine::RigidBodyKind::Kinematic;
            car.addComponent<engine::BoxCollider>()->size = {2, 1.5f, 4.5f};
            auto& ahead = world.createObject("Ahead", &car);
            // The box reaches from 2.5 to 5.5 ahead of the car's centre, just clear of the car's
            // own front at 2.25.
            ahead.setLocalPosition({0, 0, 4});
            auto* yield = ahead.addComponent<engine::BoxCollider>();
            yield->size = {2, 1.5f, 3};
            yield->isTrigger = true;
            auto* agent = car.addComponent<navigation::NavigationAgent>();
            // The far corner comes first because the car already stands on the last point, which
            // closes the loop.
            agent->points = {{x, 1, z + 3 * kSpacing},
                             {x + kSpacing, 1, z + 3 * kSpacing},
                             {x + kSpacing, 1, z},
                             {x, 1, z}};
            agent->speed = 8;
        }
    });
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine engine(clock);
    engine.system<engine::PhysicsWorld>();
    buildTown(engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto frame = [&] {
        // Advancing by exactly one fixed step keeps the simulated time per frame the same however
        // long the frame really takes.
        clock.advance(engine::Time::kFixedDeltaTime);
        engine.step();
    };
    for (int i = 0; i < 120; ++i)
        frame();  // Under way, cars at speed.
    for (auto _ : state)
        frame();
    // Counts all collision objects in the Bullet world, not rigid bodies alone.
    state.counters["bodies"] =
        static_cast<double>(engine.system<engine::PhysicsWorld>().dynamics().getNumCollisionObjects());
}

// Volumes stay at 200 in both cases, so the difference between them comes from the 80 extra cars.
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"agents", "volumes"})
    ->Args({20, 200})
    ->Args({100, 200})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
