#include "figures.h"

#include <vector>

#include "parts.h"

namespace content {

namespace {

const std::vector<Rgb> kClothes = {{0.8, 0.2, 0.2}, {0.2, 0.4, 0.8},  {0.9, 0.7, 0.2}, {0.3, 0.6, 0.3},
                                   {0.5, 0.3, 0.6}, {0.2, 0.2, 0.25}, {0.9, 0.5, 0.6}};

}  // namespace

Node walkingFigure(const std::string& name, const std::string& tag, int look) {
    Rgb clothes = kClothes[static_cast<std::size_t>(look) % kClothes.size()];
    return Node(name)
        .add("Animator", {{"controller", "WalkingFigure"}, {"walkSpeed", num(1.3)}})
        .children({shape("Body", "capsule", {0.5, 1.1, 0.35}, clothes).at({0, 0.85, 0}),
                   shape("Head", "sphere", {0.3, 0.3, 0.3}, {0.95, 0.8, 0.65}).at({0, 1.6, 0}),
                   Node("Trigger")
                       .tag(tag)
                       .add("SphereCollider",
                            {{"isTrigger", true}, {"center", vec({0, 0.9, 0})}, {"radius", num(0.3)}})
                       .add("CivilianTrigger")});
}

}  // namespace content
