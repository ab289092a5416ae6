/*
 * Builds the cars that circle blocks or stand parked, and the model file holding their meshes. A
 * car's type is an index into kBodies; carMesh turns it into the mesh name that carsModelFile
 * lists and carLook asks for, which is what ties a node to its model. The node names made in
 * carModel, such as "van Body", must likewise match those carsModelFile pairs with the meshes.
 * Paint is modelled white, and each car's own colour is put on its Body node.
 */
#include "traffic.h"

#include <string>
#include <vector>

#include "model_builder.h"
#include "parts.h"
#include "town_plan.h"

namespace content {

namespace {

struct Loop {
    int column, row;  // The block driven round: the one north-east of this junction.
    Rgb paint;
};

// Column and row have to stay within 0 to kBlocks - 1, because corners also takes the road at
// index + 1: row 5 lies between roads 5 and 6, the last.
const std::vector<Loop> kLoops = {{0, 0, {0.9, 0.9, 0.2}},    {2, 0, {0.2, 0.4, 0.9}},
                                  {4, 2, {0.9, 0.3, 0.3}},    {1, 3, {0.3, 0.8, 0.4}},
                                  {3, 5, {0.95, 0.95, 0.95}}, {5, 4, {0.6, 0.3, 0.7}}};
constexpr int kCarsPerLoop = 2;

// The sill, waist and roof are heights above the ground; cabinFrom is the cabin's rear end and
// cabinTo its front, measured from the car's middle with +z forwards.
struct BodyType {
    std::string name;
    double length, width, sill, waist, roof, cabinFrom, cabinTo;  // Metres; the cabin along z.
};

// A position here is the type number used by carLook, parkedCar and traffic, so reordering changes
// which car a number means. The name "taxi" is also compared in carModel and carLook.
const std::vector<BodyType> kBodies = {
    {"hatchback", 3.9, 1.75, 0.3, 1.0, 1.5, -1.85, 0.55},
    {"saloon", 4.4, 1.8, 0.3, 0.95, 1.45, -1.2, 0.9},
    {"van", 4.4, 1.95, 0.35, 1.15, 2.1, -2.15, 1.2},
    {"taxi", 4.4, 1.8, 0.3, 0.95, 1.45, -1.2, 0.9},
};
const Rgb kTaxiYellow{0.95, 0.78, 0.1};

void carModel(ModelBuilder& b, const BodyType& t) {
    int body = b.node(t.name + " Body");
    int trim = b.node(t.name + " Trim");
    int paint = b.material("car paint", {1, 1, 1});
    int glass = b.glass("car glass", {0.14, 0.2, 0.26}, 0.6);
    int tyre = b.material("car tyre", {0.08, 0.08, 0.08});
    int hub = b.material("car hub", {0.7, 0.7, 0.72});
    int dark = b.material("car trim", {0.12, 0.12, 0.13});
    int head = b.material("car head lamp", {1, 1, 0.9}, -1, {0.5, 0.5, 0.4});
    int tail = b.material("car tail lamp", {0.7, 0.05, 0.05}, -1, {0.35, 0.02, 0.02});
    double hl = t.length / 2, hw = t.width / 2, cabin = t.cabinTo - t.cabinFrom;
    double cabinMid = (t.cabinFrom + t.cabinTo) / 2;
    b.box(body, paint, {0, (t.sill + t.waist) / 2, 0}, {t.width, t.waist - t.sill, t.length});
    b.box(trim, glass, {0, (t.waist + t.roof) / 2, cabinMid}, {t.width - 0.12, t.roof - t.waist, cabin});
    b.box(body, paint, {0, t.roof + 0.03, cabinMid}, {t.width - 0.1, 0.08, cabin + 0.05});
    // Seat backs, front and rear, for the glass to show.
    for (double z : {t.cabinTo - 0.9, t.cabinFrom + 0.5})
        b.box(trim, dark, {0, t.waist + 0.15, z}, {t.width - 0.4, 0.45, 0.12});
    for (double side : {-1.0, 1.0}) {
        // Pillars at the windscreen and at the back, so the glass reads as windows.
        b.box(body, paint, {side * (hw - 0.07), (t.waist + t.roof) / 2, t.cabinTo - 0.05},
              {0.1, t.roof - t.waist, 0.12});
        b.box(body, paint, {side * (hw - 0.07), (t.waist + t.roof) / 2, t.cabinFrom + 0.1},
              {0.1, t.roof - t.waist, 0.25});
        // The quarter turn about z lays the cylinder's axis across the car. A tyre 0.66 across
        // with its centre 0.33 up just touches the ground.
        for (double z : {hl - 0.85, -hl + 0.8}) {
            // The tyre a centimetre proud of the body's side and the hub half a centimetre of the
            // tyre: faces in one plane show whichever was drawn last.
            b.cylinder(trim, tyre, {side * (hw - 0.11), 0.33, z}, {0.66, 0.24, 0.66}, {0, 0, 90}, 12);
            b.cylinder(trim, hub, {side * (hw - 0.11), 0.33, z}, {0.36, 0.25, 0.36}, {0, 0, 90}, 8);
        }
        b.box(trim, head, {side * (hw - 0.3), t.waist - 0.15, hl + 0.01}, {0.38, 0.14, 0.04});
        b.box(trim, tail, {side * (hw - 0.2), t.waist - 0.15, -hl - 0.01}, {0.3, 0.14, 0.04});
    }
    b.box(trim, dark, {0, t.sill + 0.08, hl + 0.04}, {t.width + 0.04, 0.16, 0.1});
    b.box(trim, dark, {0, t.sill + 0.08, -hl - 0.04}, {t.width + 0.04, 0.16, 0.1});
    // The sign stands on the roof panel: the panel, 0.08 thick about roof + 0.03, ends at roof +
    // 0.07, just where the sign, 0.2 tall about roof + 0.17, begins.
    if (t.name == "taxi") {
        b.box(trim, b.material("taxi sign", {1, 0.95, 0.7}, -1, {0.6, 0.55, 0.3}),
              {0, t.roof + 0.17, cabinMid}, {0.7, 0.2, 0.25});
        b.box(trim, dark, {0, t.waist - 0.25, 0}, {t.width + 0.02, 0.1, t.length - 0.8});  // Chequer band.
    }
}

std::string carMesh(int type, const std::string& part) {
    return "car_" + kBodies[static_cast<std::size_t>(type)].name + "_" + part;
}

// Clockwise seen from above, so the block is always on the right, where the kerbside lane is.
std::vector<Vec> corners(const Loop& loop) {
    // Column 0 lies between roads at -180 and -120, so its loop runs from x = -177 to -123, in the
    // lane nearest the block.
    double x0 = roadAt(loop.column) + kLaneOffset, x1 = roadAt(loop.column + 1) - kLaneOffset;
    double z0 = roadAt(loop.row) + kLaneOffset, z1 = roadAt(loop.row + 1) - kLaneOffset;
    return {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
}

// Rotates the ring to start at `first` and wraps round: with four corners and first = 3 the order
// is 3, 0, 1, 2.
Json pathFrom(const std::vector<Vec>& points, std::size_t first) {
    Json path = Json::array();
    for (std::size_t k = 0; k < points.size(); ++k)
        path.push_back(vec(points[(first + k) % points.size()]));
    return path;
}

std::vector<Node> carLook(int type, Rgb paint) {
    if (kBodies[static_cast<std::size_t>(type)].name == "taxi") paint = kTaxiYellow;
    // The trim's tint is white, so that glass, tyres and lamps keep their material colours.
    return {shape("Body", carMesh(type, "body"), {1, 1, 1}, paint),
            shape("Trim", carMesh(type, "trim"), {1, 1, 1}, {1, 1, 1})};
}

// Every moving car gets the same collider whatever its body. The Yield trigger, 6 long and centred
// 5.5 ahead, covers z from 2.5 to 8.5; the collider's nose is at 2.2, so the car stays out of its
// own trigger.
Node car(const std::string& name, int type, Rgb paint, Vec at, Vec towards, Json path) {
    return Node(name)
        .tag("Traffic")
        .at(at)
        .turn({0, yawOf(towards - at), 0})
        .add("RigidBody", {{"kind", "Kinematic"}, {"mass", 1200}})
        .add("BoxCollider", {{"center", vec({0, 0.9, 0})}, {"size", vec({2, 1.5, 4.4})}})
        .add("NavigationAgent", {{"points", std::move(path)}, {"speed", 7}, {"arriveRadius", num(1.5)}})
        .children(carLook(type, paint))
        .child(Node("Yield")
                   .at({0, 1, 5.5})
                   .add("BoxCollider", {{"isTrigger", true}, {"size", vec({2.5, 2, 6})}})
                   .add("TrafficHandling"));
}

}  // namespace

Node traffic() {
    Node all = Node("Traffic");
    int n = 0;
    for (const Loop& loop : kLoops) {
        std::vector<Vec> points = corners(loop);
        for (int c = 0; c < kCarsPerLoop; ++c) {
            // The two cars start on opposite sides, from corners 0 and 2, each 30% of the way to
            // the next corner. `from` must stay below 4, so kCarsPerLoop cannot exceed 2 with this
            // formula.
            std::size_t from = static_cast<std::size_t>(c * 2), to = (from + 1) % points.size();
            Vec at = points[from] + (points[to] - points[from]) * 0.3;
            // Types are dealt out in turn by the running number n, which goes on across loops. The
            // path starts at the corner the car already faces, so its first point is ahead of it,
            // not behind.
            all.child(car("Car " + std::to_string(n), n % static_cast<int>(kBodies.size()), loop.paint, at,
                          points[to], pathFrom(points, to)));
            ++n;
        }
    }
    return all;
}

Node parkedCar(const std::string& name, int type, Rgb paint) {
    // at() throws on a type out of range, before carLook indexes the same table unchecked. The
    // collider reaches 0.15 beyond sill and roof: 0.15 to 1.65 for the hatchback.
    const BodyType& body = kBodies.at(static_cast<std::size_t>(type));
    return Node(name)
        .add("BoxCollider", {{"center", vec({0, (body.sill + body.roof) / 2, 0})},
                             {"size", vec({body.width, body.roof - body.sill + 0.3, body.length})}})
        .children(carLook(type, paint));
}

int carTypes() {
    return static_cast<int>(kBodies.size());
}

ModelFile carsModelFile() {
    ModelBuilder b;
    b.paintVertices();
    ModelFile file{"models/cars.glb", {}, {}};
    for (int type = 0; type < static_cast<int>(kBodies.size()); ++type) {
        carModel(b, kBodies[static_cast<std::size_t>(type)]);
        const std::string& name = kBodies[static_cast<std::size_t>(type)].name;
        file.meshes.push_back({carMesh(type, "body"), name + " Body"});
        file.meshes.push_back({carMesh(type, "trim"), name + " Trim"});
    }
    // The model is taken once all types have been added to the one builder, so it holds every node
    // named in the mesh list.
    file.model = b.model();
    return file;
}

}  // namespace content
