#include "bus_art.h"

#include <cmath>

#include "model_builder.h"
#include "texture_atlas.h"

namespace content {

namespace {

const Rgb kGlass{0.16, 0.22, 0.28};
const Rgb kRubber{0.08, 0.08, 0.09};
const Rgb kChrome{0.75, 0.76, 0.78};

constexpr double kHalfWidth = 1.25;
constexpr double kWindowLow = 1.75, kWindowHigh = 2.8;
constexpr double kTop = kBusHullBase + kBusHullHeight;

struct Materials {
    int paint, stripe, roof, glass, mirror, rubber, chrome, grille, lampGlass, tail, sign, seat, lining;
};

Materials materials(ModelBuilder& b, const BusModel& bus, int index) {
    int atlas = b.texture(TextureAtlas::kUri);
    int sign = b.texture("../" + busSignFile(index));
    return {b.material("paint", bus.paint), b.material("stripe", bus.stripe), b.material("roof", bus.roof),
            // Tinted, so the seats and the riders show through without the bus looking empty.
            b.glass("glass", kGlass, 0.55), b.material("mirror", kGlass), b.material("rubber", kRubber),
            b.material("chrome", kChrome), b.material("grille", {1, 1, 1}, atlas),
            b.material("lamp glass", {0.95, 0.95, 0.9}),
            // Unlit: the tail lamps that light over these lenses are the bus's own, switched with the
            // head lamps.
            b.material("tail lamp", {0.45, 0.05, 0.05}),
            b.material("destination", {1, 1, 1}, sign, {0.9, 0.9, 0.9}),
            b.material("seat", {0.18, 0.22, 0.42}), b.material("lining", {0.62, 0.62, 0.6})};
}

// The parts both bodies share: the lower body and skirt stripe, the windows between pillars or in one
// band, the upper body and roof, and the dark arches over the wheels.
void hull(ModelBuilder& b, int node, const Materials& m, const BusModel& bus, double length,
          const std::vector<double>& axles) {
    double lowerHeight = kWindowLow - kBusHullBase;
    b.box(node, m.paint, {0, kBusHullBase + lowerHeight / 2, 0}, {2 * kHalfWidth, lowerHeight, length});
    b.box(node, m.stripe, {0, 0.95, 0}, {2 * kHalfWidth + 0.02, 0.22, length - 0.05});
    double upper = kTop - kWindowHigh;
    b.box(node, m.paint, {0, kWindowHigh + upper / 2, 0}, {2 * kHalfWidth, upper, length});
    b.box(node, m.glass, {0, (kWindowLow + kWindowHigh) / 2, 0},
          {2 * kHalfWidth - 0.04, kWindowHigh - kWindowLow, length - 0.1});
    if (!bus.glassBand) {
        int pillars = static_cast<int>(length / 1.5);
        // One pillar on each side, not across the bus, so the view in through the glass is clear.
        for (int p = 0; p <= pillars; ++p) {
            double z = -length / 2 + 0.1 + p * (length - 0.2) / pillars;
            for (double side : {-1.0, 1.0})
                b.box(node, m.paint, {side * (kHalfWidth - 0.03), (kWindowLow + kWindowHigh) / 2, z},
                      {0.08, kWindowHigh - kWindowLow, 0.14});
        }
    } else {
        // A thin black frame round the band instead of pillars.
        for (double side : {-1.0, 1.0})
            for (double y : {kWindowLow, kWindowHigh})
                b.box(node, m.rubber, {side * (kHalfWidth - 0.03), y, 0}, {0.08, 0.05, length - 0.1});
    }
    // Inside, seen through the glass: a grey lining over the sills and under the roof, not the paint.
    for (double y : {kWindowLow + 0.005, kWindowHigh - 0.005})
        b.box(node, m.lining, {0, y, 0}, {2 * kHalfWidth - 0.1, 0.01, length - 0.2});
    // Seat backs in pairs down the saloon, rising over the sills, for the windows to show.
    for (double z = length / 2 - 2.25; z > -length / 2 + 0.8; z -= 1.1)
        for (double side : {-1.0, 1.0})
            b.box(node, m.seat, {side * 0.7, kWindowLow + 0.2, z}, {0.55, 0.5, 0.1});
    b.box(node, m.roof, {0, kTop + 0.05, 0}, {2 * kHalfWidth - 0.2, 0.1, length - 0.4});
    for (double z : axles)
        for (double side : {-1.0, 1.0})
            b.box(node, m.rubber, {side * (kHalfWidth + 0.005), 0.95, z}, {0.02, 0.5, 1.3});
}

void frontEnd(ModelBuilder& b, int node, const Materials& m, const BusModel& bus, double front) {
    // The windscreen leans back by the bus's rake; the sign sits above it in the paint.
    double low = 1.15, high = kWindowHigh + 0.05, mid = (low + high) / 2;
    double lean = bus.frontRake / (high - low);
    b.box(node, m.glass, {0, mid, front + 0.01 - bus.frontRake / 2}, {2 * kHalfWidth - 0.1, high - low, 0.06},
          {-std::atan(lean) * 57.29578, 0, 0});
    b.box(node, m.paint, {0, 0.92, front}, {2 * kHalfWidth, 0.45, 0.08});
    b.box(node, m.grille, {0, 0.9, front + 0.05}, {1.2, 0.25, 0.02}, {},
          TextureAtlas::uv(TextureAtlas::Tile::Grille));
    b.box(node, m.rubber, {0, 0.72, front + 0.06}, {2 * kHalfWidth + 0.04, 0.16, 0.12});  // Bumper.
    for (double side : {-1.0, 1.0}) {
        b.box(node, m.chrome, {side * 0.85, 1.1, front + 0.02}, {0.5, 0.22, 0.05});  // Lamp housing.
        // Mirrors on arms ahead of the cab.
        b.box(node, m.rubber, {side * (kHalfWidth + 0.2), 2.75, front - 0.15}, {0.45, 0.05, 0.05});
        b.box(node, m.rubber, {side * (kHalfWidth + 0.42), 2.45, front - 0.15}, {0.06, 0.55, 0.05});
        b.box(node, m.mirror, {side * (kHalfWidth + 0.42), 2.3, front - 0.1}, {0.12, 0.42, 0.2});
    }
    b.box(node, m.sign, {0, kWindowHigh + 0.2, front + 0.01}, {1.9, 0.26, 0.04}, {}, {0, 0, 1, 1});
}

void backEnd(ModelBuilder& b, int node, const Materials& m, double back) {
    b.box(node, m.glass, {0, 2.3, back - 0.01}, {2 * kHalfWidth - 0.3, 0.8, 0.04});
    b.box(node, m.grille, {0, 1.25, back - 0.02}, {1.6, 0.5, 0.02}, {},
          TextureAtlas::uv(TextureAtlas::Tile::Grille));
    b.box(node, m.rubber, {0, 0.72, back - 0.06}, {2 * kHalfWidth + 0.04, 0.16, 0.12});
    for (const LampSpot& lens : tailLampSpots(back))
        b.box(node, m.tail, lens.at, lens.size);
}

// The folds of the joint, behind the bus proper, over the gap to the back part.
void bellows(ModelBuilder& b, int node, const Materials& m, double back) {
    int folds = 7;
    for (int f = 0; f < folds; ++f) {
        double z = back - kBusGap * (f + 0.5) / folds;
        double inset = f % 2 == 0 ? 0.1 : 0.16;
        b.box(node, m.rubber, {0, (kBusHullBase + 0.2 + kTop - 0.05) / 2, z},
              {2 * (kHalfWidth - inset), kTop - kBusHullBase - 0.25 - inset, kBusGap / folds + 0.01});
    }
}

void roofPod(ModelBuilder& b, int node, const Materials& m, double z) {
    b.box(node, m.roof, {0, kTop + 0.22, z}, {1.7, 0.3, 2.4});
    b.box(node, m.grille, {0, kTop + 0.38, z}, {1.2, 0.02, 1.6}, {},
          TextureAtlas::uv(TextureAtlas::Tile::Grille));
}

}  // namespace

std::vector<double> frontAxles(double length) {
    double axle = length / 2 - 1.5;
    return {axle, -axle + 0.5};
}

std::vector<double> backAxles(double length) {
    return {-length / 2 + 2};
}

std::vector<LampSpot> tailLampSpots(double back) {
    std::vector<LampSpot> spots;
    for (double side : {-1.0, 1.0}) {
        spots.push_back({{side * 1.0, 1.15, back - 0.03}, {0.3, 0.35, 0.04}});
        spots.push_back({{side * 1.0, 2.95, back - 0.03}, {0.2, 0.1, 0.04}});
    }
    return spots;
}

std::string busSignFile(int index) {
    return "textures/sign_bus" + std::to_string(index) + ".png";
}

engine::ModelData busBodiesModel(int index) {
    const BusModel& bus = busModels().at(static_cast<std::size_t>(index));
    ModelBuilder b;
    Materials m = materials(b, bus, index);
    int front = b.node("Front Body");
    hull(b, front, m, bus, bus.frontLength, frontAxles(bus.frontLength));
    frontEnd(b, front, m, bus, bus.frontLength / 2);
    bellows(b, front, m, -bus.frontLength / 2);
    if (bus.roofPod) roofPod(b, front, m, 0);
    int back = b.node("Back Body");
    hull(b, back, m, bus, bus.backLength, backAxles(bus.backLength));
    backEnd(b, back, m, -bus.backLength / 2);
    if (bus.roofPod) roofPod(b, back, m, -1);
    return b.model();
}

engine::ModelData busPartsModel() {
    ModelBuilder b;
    int glass = b.material("door glass", {0.2, 0.28, 0.34});
    int rubber = b.material("rubber", kRubber);
    int chrome = b.material("chrome", kChrome);
    int tyre = b.material("tyre", {0.1, 0.1, 0.1});
    int white = b.material("lamp", {1, 1, 1});

    // A door leaf 1.2 m wide and 2 m tall, its middle at the origin, as the door animation holds it.
    int door = b.node("Door");
    b.box(door, glass, {0, 0, 0}, {0.05, 1.9, 1.1});
    b.box(door, rubber, {0, 0.97, 0}, {0.08, 0.08, 1.2});
    b.box(door, rubber, {0, -0.97, 0}, {0.08, 0.08, 1.2});
    b.box(door, rubber, {0, 0, 0.57}, {0.08, 2, 0.06});
    b.box(door, rubber, {0, 0, -0.57}, {0.08, 2, 0.06});
    b.box(door, chrome, {0.05, 0, 0}, {0.03, 0.04, 0.9});  // Grab rail.

    // A wheel 1 m across and 0.4 m wide on its axle along x; spokes, so a turning wheel shows it.
    int wheel = b.node("Wheel");
    b.cylinder(wheel, tyre, {}, {1, 0.4, 1}, {0, 0, 90}, 16);
    b.cylinder(wheel, chrome, {}, {0.62, 0.42, 0.62}, {0, 0, 90}, 12);
    for (int s = 0; s < 3; ++s)
        b.box(wheel, rubber, {}, {0.44, 0.1, 0.55}, {s * 60.0, 0, 0});

    // A lamp's lens: a flat disc facing along z, a unit across, scaled by its renderer.
    int lamp = b.node("Lamp");
    b.cylinder(lamp, white, {}, {1, 1, 1}, {90, 0, 0}, 12);

    int seated = b.node("Seated Passenger");
    b.box(seated, b.material("shirt", {0.9, 0.9, 0.9}), {0, 0, 0}, {0.45, 0.6, 0.3});
    b.sphere(seated, b.material("skin", {0.93, 0.78, 0.65}), {0, 0.45, 0}, {0.25, 0.28, 0.25});
    return b.model();
}

}  // namespace content
