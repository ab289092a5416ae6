#include "town.h"

#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "model_files.h"
#include "parts.h"
#include "town_art.h"
#include "town_plan.h"
#include "traffic.h"

namespace content {

namespace {

constexpr double kRoadLength = kBlocks * kBlockPitch + kRoadWidth;
constexpr double kPavement = kBlockPitch - kRoadWidth;
constexpr double kKerbHeight = 0.15;
constexpr double kBuildingZone = kPavement / 2 - 6;  // Keeps a footway in front of every building.

constexpr double kParkedFromKerb = 1.5;  // From the kerb's edge to a parked car's middle.
constexpr double kParkingBay = 6;        // Length of a painted bay along the kerb.

const Rgb kGrass{0.3, 0.55, 0.25};

// A fixed sequence, so the town looks the same on every run of the generator.
class Dice {
  public:
    explicit Dice(unsigned seed) : state_(seed) {}
    int roll(int sides) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<unsigned>(sides));
    }

  private:
    unsigned state_;
};

const std::vector<Rgb> kFacades = {{0.8, 0.72, 0.6}, {0.65, 0.3, 0.25}, {0.85, 0.85, 0.8}, {0.45, 0.5, 0.6},
                                   {0.9, 0.8, 0.45}, {0.55, 0.65, 0.5}, {0.7, 0.55, 0.7},  {0.5, 0.45, 0.4}};

// Collides as `solid` does, drawn by the model of its block instead of a renderer of its own.
Node collider(const std::string& name, Vec size) {
    return Node(name).add("BoxCollider", {{"size", vec(size)}});
}

// Drawn by model file `mesh`, as placed.
Node drawn(const std::string& name, const std::string& mesh) {
    return shape(name, mesh, {1, 1, 1}, {1, 1, 1});
}

Node ground() {
    return Node("Ground")
        .at({0, -0.5, 0})
        .add("MeshRenderer", {{"mesh", "box"}, {"color", color(kGrass)}, {"size", vec({900, 1, 900})}})
        .add("BoxCollider", {{"size", vec({900, 1, 900})}});
}

// The catalogue's name for one piece of the roads model.
std::string roadMesh(int i, int j) {
    return "roads_" + std::to_string(i) + "_" + std::to_string(j);
}

// The roads collide as slabs; their asphalt, markings and crossings are the roads model.
Node roads() {
    Node network("Roads");
    for (int i = 0; i < kRoadPieces; ++i)
        for (int j = 0; j < kRoadPieces; ++j)
            network.child(drawn("Surface " + std::to_string(i) + " " + std::to_string(j), roadMesh(i, j)));
    for (int k = 0; k <= kBlocks; ++k) {
        std::string n = std::to_string(k);
        network.child(collider("Road X" + n, {kRoadLength, 0.1, kRoadWidth}).at({0, -0.04, roadAt(k)}));
        network.child(collider("Road Z" + n, {kRoadWidth, 0.1, kRoadLength}).at({roadAt(k), -0.04, 0}));
    }
    return network;
}

Archetype archetypeOf(double height, int pick) {
    if (height >= 28) return pick % 2 ? Archetype::Office : Archetype::Flats;
    if (height <= 13) return pick % 2 ? Archetype::House : Archetype::Shop;
    const Archetype mid[] = {Archetype::Shop, Archetype::Flats, Archetype::Flats, Archetype::Office};
    return mid[pick % 4];
}

// The building's collider, and its model in the block's file.
Node building(Dice& dice, ModelBuilder& art, int node, int n, Vec at) {
    double width = 10 + dice.roll(10), depth = 10 + dice.roll(8), height = 8 + dice.roll(6) * 5;
    Rgb facade = kFacades[static_cast<std::size_t>(dice.roll(static_cast<int>(kFacades.size())))];
    // The look comes from the place, not the dice, so the town's layout is as it always was.
    int pick =
        static_cast<int>(std::lround(std::abs(at.x) + 3 * std::abs(at.z) + width + 7 * depth + height));
    buildingArt(art, node, at + Vec{0, kKerbHeight, 0}, {width, height, depth}, facade,
                archetypeOf(height, pick), pick);
    return collider("Building " + std::to_string(n), {width, height, depth})
        .at(at + Vec{0, height / 2 + kKerbHeight, 0});
}

Node tree(ModelBuilder& art, int node, int n, Vec at) {
    const CrownBounds crown = treeArt(art, node, at + Vec{0, kKerbHeight, 0},
                                      static_cast<int>(std::lround(std::abs(at.x * 7 + at.z * 3))) + n);
    return Node("Tree " + std::to_string(n))
        .at(at + Vec{0, kKerbHeight, 0})
        .child(collider("Trunk", {0.4, 3, 0.4}).at({0, 1.5, 0}))
        // Cameras keep out of the leaves; a bus in a bay under them brushes through.
        .child(Node("Crown")
                   .at(crown.centre)
                   .add("BoxCollider", {{"size", vec(crown.size)}, {"blocksBodies", false}}));
}

// Cars parked on the footway along the kerbs that face the east-west roads, in painted bays: those
// kerbs have no stops, drop points, lamp posts or bins, and the middle of a block is well clear of the
// corners the bus turns. Each car faces the way the lane beside it runs.
void parkedCars(Dice& dice, Node& block, ModelBuilder& art, int node) {
    const Rgb paints[] = {{0.75, 0.1, 0.1}, {0.15, 0.25, 0.55}, {0.85, 0.85, 0.82},
                          {0.2, 0.2, 0.22}, {0.5, 0.55, 0.6},   {0.2, 0.45, 0.3}};
    int n = 0;
    for (double side : {-1.0, 1.0}) {
        if (dice.roll(5) != 0) continue;
        int cars = 1 + dice.roll(2);
        double first = -6.0 + dice.roll(7);
        double z = side * (kPavement / 2 - kParkedFromKerb);
        for (int c = 0; c < cars; ++c) {
            Vec at{first + c * kParkingBay, kKerbHeight, z};
            parkingBayArt(art, node, at + Vec{0, 0.004, 0}, kParkingBay, 2.3);
            int type = dice.roll(carTypes());
            block.child(parkedCar("Parked Car " + std::to_string(n++), type,
                                  paints[dice.roll(static_cast<int>(std::size(paints)))])
                            .at(at)
                            .turn({0, side > 0 ? 90.0 : -90.0, 0}));
        }
    }
}

std::string blockMesh(int i, int j) {
    return "block_" + std::to_string(i) + "_" + std::to_string(j);
}

Node block(Dice& dice, Dice& parking, int i, int j, ModelBuilder& art) {
    int node = art.node("Block");
    Vec centre = junction(i, j) + Vec{kBlockPitch / 2, 0, kBlockPitch / 2};
    Node block = Node("Block " + std::to_string(i) + "-" + std::to_string(j)).at(centre);
    block.child(drawn("Model", blockMesh(i, j)));
    bool park = (i + 2 * j) % 7 == 3;
    pavementArt(art, node, kPavement, kKerbHeight, park ? 17 : 0);
    block.child(collider("Pavement", {kPavement, kKerbHeight, kPavement}).at({0, kKerbHeight / 2, 0}));
    int count = park ? 0 : 1 + dice.roll(3);
    for (int b = 0; b < count; ++b) {
        double x = (b % 2 == 0 ? -1 : 1) * kBuildingZone / 2, z = (b < 2 ? -1 : 1) * kBuildingZone / 2;
        if (count == 1) x = z = 0;
        block.child(building(dice, art, node, b, {x, 0, z}));
    }
    double corner = kPavement / 2 - 2.5;
    int trees = 0;
    for (double x : {-corner, corner})
        for (double z : {-corner, corner})
            block.child(tree(art, node, trees++, {x, 0, z}));
    if (park) {
        for (int t = 0; t < 6; ++t)
            block.child(tree(art, node, trees++, {-12.0 + 5 * t, 0, (t % 2 ? 6.0 : -6.0)}));
        // Benches, bins and a low fence round the lawn: drawn only, off the roads.
        for (int k = 0; k < 3; ++k) {
            benchArt(art, node, {-8.0 + 8 * k, kKerbHeight, 0}, k % 2 ? 180 : 0);
            binArt(art, node, {-5.0 + 8 * k, kKerbHeight, 1.5});
        }
        double f = 17.5;
        fenceArt(art, node, {-f, kKerbHeight, -f}, {f, kKerbHeight, -f});
        fenceArt(art, node, {-f, kKerbHeight, f}, {f, kKerbHeight, f});
    } else {
        binArt(art, node, {kPavement / 2 - 1.2, kKerbHeight, 4});
    }
    parkedCars(parking, block, art, node);
    return block;
}

struct TownBuild {
    Node blocks{"Blocks"};
    std::vector<ModelFile> models;
};

const TownBuild& townBuild() {
    static const TownBuild built = [] {
        TownBuild t;
        Dice dice(20261223u);
        // Apart from the buildings' dice, so that parking leaves the town's layout as it was.
        Dice parking(20261225u);
        for (int i = 0; i < kBlocks; ++i) {
            for (int j = 0; j < kBlocks; ++j) {
                ModelBuilder art;
                art.paintVertices();
                t.blocks.child(block(dice, parking, i, j, art));
                t.models.push_back(
                    {"models/" + blockMesh(i, j) + ".glb", art.model(), {{blockMesh(i, j), ""}}});
            }
        }
        ModelFile roadsFile{"models/roads.glb", roadsModel(), {}};
        for (int i = 0; i < kRoadPieces; ++i)
            for (int j = 0; j < kRoadPieces; ++j)
                roadsFile.meshes.push_back({roadMesh(i, j), roadPiece(i, j)});
        t.models.push_back(std::move(roadsFile));
        t.models.push_back({"models/shelter.glb", shelterModel(), {{"shelter", ""}}});
        t.models.push_back({"models/street_lamp.glb",
                            [] {
                                ModelBuilder b;
                                b.paintVertices();
                                lampPostArt(b, b.node("Street Lamp"), {}, 90);
                                return b.model();
                            }(),
                            {{"street_lamp", ""}}});
        return t;
    }();
    return built;
}

Node blocks() {
    return townBuild().blocks;
}

Node shelter(StopSite site, int n) {
    Vec at = stopBay(site) + Vec{kRoadWidth / 2 + 2.5 - kLaneOffset, kKerbHeight, 1.5};
    return Node("Bus Stop " + std::to_string(n))
        .at(at)
        .children({drawn("Shelter", "shelter"), collider("Back Wall", {0.1, 2.4, 5}).at({1.2, 1.2, 0}),
                   collider("Bench", {0.6, 0.45, 3}).at({0.7, 0.23, 0}),
                   collider("Sign Pole", {0.12, 3, 0.12}).at({-1.2, 1.5, 3.2}),
                   lamp("MapMarker", {1.2, 1.2, 1.2}, {0.95, 0.3, 0.2}).id(mapMarkerId(n)).at({0, 14, 0})});
}

Node shelters() {
    Node all = Node("BusStops");
    int n = 0;
    for (StopSite site : stopSites())
        all.child(shelter(site, n++));
    return all;
}

Node streetLamps() {
    Node all = Node("StreetLamps");
    int n = 0;
    for (int i = 0; i <= kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j)
            all.child(collider("Lamp Post " + std::to_string(n++), {0.15, 5, 0.15})
                          .at({roadAt(i) - kRoadWidth / 2 - 0.8, 2.5 + kKerbHeight,
                               roadAt(j) + kBlockPitch / 2 + 15})
                          .child(drawn("Lamp", "street_lamp").at({0, -2.5, 0})));
    return all;
}

}  // namespace

std::string mapMarkerId(int stop) {
    return "stop" + std::to_string(stop) + ".marker";
}

const std::vector<StopSite>& stopSites() {
    static const std::vector<StopSite> sites = {{0, 1}, {1, 0}, {1, 2}, {1, 4}, {2, 1}, {2, 3},
                                                {3, 0}, {3, 2}, {3, 4}, {4, 1}, {4, 3}, {4, 5},
                                                {5, 2}, {5, 4}, {6, 1}, {6, 3}};
    return sites;
}

Vec stopBay(StopSite site) {
    return junction(site.column, site.row) + Vec{kLaneOffset, 0, kBlockPitch / 2};
}

std::vector<Node> town() {
    return {Node("Town").children({ground(), roads(), blocks(), shelters(), streetLamps()})};
}

std::vector<ModelFile> townModels() {
    return townBuild().models;
}

}  // namespace content
