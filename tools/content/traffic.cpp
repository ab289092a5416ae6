#include "traffic.h"

#include <string>
#include <vector>

#include "parts.h"
#include "town_plan.h"

namespace content {

namespace {

struct Loop {
    int column, row;  // The block driven round: the one north-east of this junction.
    Rgb paint;
};

const std::vector<Loop> kLoops = {{0, 0, {0.9, 0.9, 0.2}},    {2, 0, {0.2, 0.4, 0.9}},
                                  {4, 2, {0.9, 0.3, 0.3}},    {1, 3, {0.3, 0.8, 0.4}},
                                  {3, 5, {0.95, 0.95, 0.95}}, {5, 4, {0.6, 0.3, 0.7}}};
constexpr int kCarsPerLoop = 2;

// Clockwise seen from above, so the block is always on the right, where the kerbside lane is.
std::vector<Vec> corners(const Loop& loop) {
    double x0 = roadAt(loop.column) + kLaneOffset, x1 = roadAt(loop.column + 1) - kLaneOffset;
    double z0 = roadAt(loop.row) + kLaneOffset, z1 = roadAt(loop.row + 1) - kLaneOffset;
    return {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
}

Json pathFrom(const std::vector<Vec>& points, std::size_t first) {
    Json path = Json::array();
    for (std::size_t k = 0; k < points.size(); ++k)
        path.push_back(vec(points[(first + k) % points.size()]));
    return path;
}

Node car(const std::string& name, Rgb paint, Vec at, Vec towards, Json path) {
    return Node(name)
        .tag("Traffic")
        .at(at)
        .turn({0, yawOf(towards - at), 0})
        .add("RigidBody", {{"kind", "Kinematic"}, {"mass", 1200}})
        .add("BoxCollider", {{"center", vec({0, 0.9, 0})}, {"size", vec({2, 1.5, 4.4})}})
        .add("NavigationAgent", {{"points", std::move(path)}, {"speed", 7}, {"arriveRadius", num(1.5)}})
        .children({shape("Body", "box", {2, 0.9, 4.4}, paint).at({0, 0.7, 0}),
                   shape("Cabin", "box", {1.8, 0.7, 2.4}, {0.3, 0.45, 0.55}).at({0, 1.5, -0.3}),
                   Node("Yield")
                       .at({0, 1, 5.5})
                       .add("BoxCollider", {{"isTrigger", true}, {"size", vec({2.5, 2, 6})}})
                       .add("TrafficHandling")});
}

}  // namespace

Node traffic() {
    Node all = Node("Traffic");
    int n = 0;
    for (const Loop& loop : kLoops) {
        std::vector<Vec> points = corners(loop);
        for (int c = 0; c < kCarsPerLoop; ++c) {
            std::size_t from = static_cast<std::size_t>(c * 2), to = (from + 1) % points.size();
            Vec at = points[from] + (points[to] - points[from]) * 0.3;
            all.child(car("Car " + std::to_string(n++), loop.paint, at, points[to], pathFrom(points, to)));
        }
    }
    return all;
}

}  // namespace content
