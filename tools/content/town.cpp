#include "town.h"

#include <string>

#include "parts.h"
#include "town_plan.h"

namespace content {

namespace {

constexpr double kRoadLength = kBlocks * kBlockPitch + kRoadWidth;
constexpr double kPavement = kBlockPitch - kRoadWidth;
constexpr double kKerbHeight = 0.15;
constexpr double kBuildingZone = kPavement / 2 - 6;  // Keeps a footway in front of every building.

const Rgb kAsphalt{0.22, 0.22, 0.24};
const Rgb kJunctionTint{0.27, 0.27, 0.29};
const Rgb kStone{0.62, 0.6, 0.56};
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

Node ground() {
    return Node("Ground")
        .at({0, -0.5, 0})
        .add("MeshRenderer", {{"mesh", "box"}, {"color", color(kGrass)}, {"size", vec({900, 1, 900})}})
        .add("BoxCollider", {{"size", vec({900, 1, 900})}});
}

Node roads() {
    Node network = Node("Roads");
    for (int k = 0; k <= kBlocks; ++k) {
        std::string n = std::to_string(k);
        network.child(
            solid("Road X" + n, "box", {kRoadLength, 0.1, kRoadWidth}, kAsphalt).at({0, -0.04, roadAt(k)}));
        network.child(
            solid("Road Z" + n, "box", {kRoadWidth, 0.1, kRoadLength}, kAsphalt).at({roadAt(k), -0.04, 0}));
    }
    return network;
}

Node junctions() {
    Node all = Node("Junctions");
    for (int i = 0; i <= kBlocks; ++i) {
        for (int j = 0; j <= kBlocks; ++j) {
            Node junction = shape("Junction " + std::to_string(i) + "-" + std::to_string(j), "box",
                                  {kRoadWidth, 0.02, kRoadWidth}, kJunctionTint)
                                .at(content::junction(i, j) + Vec{0, 0.012, 0});
            for (int s = -2; s <= 2; ++s)
                junction.child(
                    shape("Stripe " + std::to_string(s + 2), "box", {0.6, 0.02, 3}, {0.9, 0.9, 0.9})
                        .at({s * 1.6, 0.005, -kRoadWidth / 2 - 1.5}));
            all.child(junction);
        }
    }
    return all;
}

Node building(Dice& dice, int n, Vec at) {
    double width = 10 + dice.roll(10), depth = 10 + dice.roll(8), height = 8 + dice.roll(6) * 5;
    Rgb facade = kFacades[static_cast<std::size_t>(dice.roll(static_cast<int>(kFacades.size())))];
    return solid("Building " + std::to_string(n), "box", {width, height, depth}, facade)
        .at(at + Vec{0, height / 2 + kKerbHeight, 0})
        .child(
            shape("Roof", "box", {width + 0.4, 0.4, depth + 0.4}, {0.3, 0.3, 0.32}).at({0, height / 2, 0}));
}

Node tree(int n, Vec at) {
    return Node("Tree " + std::to_string(n))
        .at(at + Vec{0, kKerbHeight, 0})
        .child(solid("Trunk", "cylinder", {0.4, 3, 0.4}, {0.4, 0.28, 0.15}).at({0, 1.5, 0}))
        // Solid, though out of a bus's reach above the pavement, so that cameras keep out of it.
        .child(shape("Crown", "sphere", {3, 3, 3}, {0.2, 0.5, 0.2})
                   .at({0, 4, 0})
                   .add("SphereCollider", {{"radius", 1.5}}));
}

Node block(Dice& dice, int i, int j) {
    Vec centre = junction(i, j) + Vec{kBlockPitch / 2, 0, kBlockPitch / 2};
    Node block = Node("Block " + std::to_string(i) + "-" + std::to_string(j)).at(centre);
    block.child(
        solid("Pavement", "box", {kPavement, kKerbHeight, kPavement}, kStone).at({0, kKerbHeight / 2, 0}));
    bool park = (i + 2 * j) % 7 == 3;
    int count = park ? 0 : 1 + dice.roll(3);
    for (int b = 0; b < count; ++b) {
        double x = (b % 2 == 0 ? -1 : 1) * kBuildingZone / 2, z = (b < 2 ? -1 : 1) * kBuildingZone / 2;
        if (count == 1) x = z = 0;
        block.child(building(dice, b, {x, 0, z}));
    }
    double corner = kPavement / 2 - 2.5;
    int trees = 0;
    for (double x : {-corner, corner})
        for (double z : {-corner, corner})
            block.child(tree(trees++, {x, 0, z}));
    if (park)
        for (int t = 0; t < 6; ++t)
            block.child(tree(trees++, {-12.0 + 5 * t, 0, (t % 2 ? 6.0 : -6.0)}));
    return block;
}

Node blocks() {
    Dice dice(20261223u);
    Node all = Node("Blocks");
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j)
            all.child(block(dice, i, j));
    return all;
}

Node shelter(StopSite site, int n) {
    Vec at = stopBay(site) + Vec{kRoadWidth / 2 + 2.5 - kLaneOffset, kKerbHeight, 1.5};
    const Rgb frame{0.25, 0.35, 0.45};
    return Node("Bus Stop " + std::to_string(n))
        .at(at)
        .children({solid("Back Wall", "box", {0.1, 2.4, 5}, {0.6, 0.75, 0.85}).at({1.2, 1.2, 0}),
                   shape("Roof", "box", {2.6, 0.12, 5.4}, frame).at({0, 2.5, 0}),
                   solid("Bench", "box", {0.6, 0.45, 3}, {0.45, 0.3, 0.2}).at({0.7, 0.23, 0}),
                   solid("Sign Pole", "cylinder", {0.12, 3, 0.12}, frame).at({-1.2, 1.5, 3.2}),
                   shape("Sign", "box", {0.05, 0.6, 0.6}, {0.95, 0.75, 0.1}).at({-1.2, 3, 3.2}),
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
            all.child(solid("Lamp Post " + std::to_string(n++), "cylinder", {0.15, 5, 0.15}, {0.2, 0.2, 0.2})
                          .at({roadAt(i) - kRoadWidth / 2 - 0.8, 2.5 + kKerbHeight,
                               roadAt(j) + kBlockPitch / 2 + 15}));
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
    return {Node("Town").children({ground(), roads(), junctions(), blocks(), shelters(), streetLamps()})};
}

}  // namespace content
