/*
 * Builds the walking people twice over: as meshes for the model file and as scene nodes that use
 * those meshes. The two sides meet through mesh names such as person3_arm, made in one helper so
 * that they agree. Limb meshes have their pivot at the origin, and walkingFigure places that pivot
 * at the shoulder or hip, so changing a limb's length means changing the joint heights too.
 */
#include "figures.h"

#include <vector>

#include "model_builder.h"
#include "parts.h"

namespace content {

namespace {

const std::vector<Rgb> kClothes = {{0.8, 0.2, 0.2}, {0.2, 0.4, 0.8},  {0.9, 0.7, 0.2}, {0.3, 0.6, 0.3},
                                   {0.5, 0.3, 0.6}, {0.2, 0.2, 0.25}, {0.9, 0.5, 0.6}, {0.95, 0.95, 0.92}};
const std::vector<Rgb> kSkins = {
    {0.95, 0.8, 0.67}, {0.78, 0.57, 0.42}, {0.55, 0.38, 0.26}, {0.9, 0.72, 0.55}};
const std::vector<Rgb> kTrousers = {{0.15, 0.18, 0.3}, {0.25, 0.25, 0.25}, {0.45, 0.38, 0.3}};
const std::vector<Rgb> kHair = {{0.1, 0.07, 0.05}, {0.45, 0.3, 0.15}, {0.8, 0.7, 0.45}, {0.6, 0.6, 0.6}};

// Joint places in metres above the ground and to the side. The leg mesh reaches down to -0.84 -
// 0.04 = -0.88, so a hip at 0.88 sets the soles on y 0.
constexpr double kShoulder = 1.42, kHip = 0.88, kShoulderSide = 0.27, kHipSide = 0.11;

std::string part(int look, const std::string& what) {
    return "person" + std::to_string(look) + "_" + what;
}

}  // namespace

int figureLooks() {
    return static_cast<int>(kClothes.size());
}

std::string figureMesh(int look, const std::string& part) {
    // The parameter hides the helper of the same name, hence the qualifier. Look 18 wraps to 18 %
    // 8 = 2; a negative look would keep its sign and name no mesh.
    return content::part(look % figureLooks(), part);
}

engine::ModelData figuresModel() {
    ModelBuilder b;
    b.paintVertices();
    for (int look = 0; look < figureLooks(); ++look) {
        // The look / 3 term shifts the cycle after three looks, so that colours do not pair up the
        // same way: for trousers, look 3 gives (3 + 1) % 3 = 1, where look 0 gives 0.
        auto pick = [look](const std::vector<Rgb>& from, int step) {
            return from[static_cast<std::size_t>(look * step + look / 3) % from.size()];
        };
        std::string n = std::to_string(look);
        int clothes = b.material("clothes " + n, kClothes[static_cast<std::size_t>(look)]);
        int skin = b.material("skin " + n, pick(kSkins, 3));
        int trousers = b.material("trousers " + n, pick(kTrousers, 1));
        int hair = b.material("hair " + n, pick(kHair, 5));
        int shoes = b.material("shoes", {0.1, 0.08, 0.07});

        // The body from the hips to the crown; limbs hang from their pivots at the origin.
        int torso = b.node(part(look, "torso"));
        b.box(torso, clothes, {0, 1.15, 0}, {0.46, 0.6, 0.26});
        b.box(torso, trousers, {0, 0.9, 0}, {0.4, 0.14, 0.24});
        b.box(torso, skin, {0, 1.5, 0}, {0.1, 0.08, 0.1});
        b.sphere(torso, skin, {0, 1.64, 0.01}, {0.23, 0.26, 0.24}, 4, 8);
        b.sphere(torso, hair, {0, 1.71, -0.02}, {0.25, 0.16, 0.25}, 3, 8);
        int arm = b.node(part(look, "arm"));
        // The sleeve ends at -0.41, just where the hand's box begins, so the arm has no gap.
        b.box(arm, clothes, {0, -0.2, 0}, {0.12, 0.42, 0.13});
        b.box(arm, skin, {0, -0.5, 0}, {0.1, 0.18, 0.1});
        int leg = b.node(part(look, "leg"));
        b.box(leg, trousers, {0, -0.4, 0}, {0.16, 0.8, 0.17});
        b.box(leg, shoes, {0, -0.84, 0.04}, {0.16, 0.08, 0.26});
    }
    return b.model();
}

Node walkingFigure(const std::string& name, const std::string& tag, int look) {
    auto limb = [look](const std::string& label, const std::string& what, Vec pivot) {
        return shape(label, figureMesh(look, what), {1, 1, 1}, {1, 1, 1}).at(pivot);
    };
    return Node(name)
        .add("Animator", {{"controller", "WalkingFigure"}, {"walkSpeed", num(1.3)}})
        .children({shape("Body", figureMesh(look, "torso"), {1, 1, 1}, {1, 1, 1}),
                   limb("Arm L", "arm", {-kShoulderSide, kShoulder, 0}),
                   limb("Arm R", "arm", {kShoulderSide, kShoulder, 0}),
                   limb("Leg L", "leg", {-kHipSide, kHip, 0}), limb("Leg R", "leg", {kHipSide, kHip, 0}),
                   Node("Trigger")
                       .tag(tag)
                       .add("SphereCollider",
                            {{"isTrigger", true}, {"center", vec({0, 0.9, 0})}, {"radius", num(0.3)}})
                       .add("CivilianTrigger")});
}

}  // namespace content
