#include <string>

#include "content/content_fixture.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/gltf_file.h"
#include "platform/engine/render/mesh_renderer.h"
#include "vehicle/single_control.h"

namespace contenttest {
namespace {

// The bus of the first level with its head lamps' object, the tail lamps under it and the back part
// they ride on.
class BusLamps : public ContentFixture {
  protected:
    BusLamps() {
        enterLevel(0);
        seconds(1);
        const engine::SceneObject* bus = world().find("Bus 0");
        if (!bus) return;
        front = bus->children().at(0).get();
        back = bus->children().at(1).get();
        head = front->findChild("HeadLights");
        tail = head ? head->findChild("Tail Lamps") : nullptr;
    }

    // How far behind the back part's hull a lamp is, along the part; negative when it is inside.
    float behindTheBack(const engine::SceneObject& lamp) const {
        const auto* hull = back->findChild("Hull")->getComponent<engine::BoxCollider>();
        return -back->inverseTransformPoint(lamp.position()).z - hull->size.z / 2;
    }

    const engine::SceneObject* front = nullptr;
    const engine::SceneObject* back = nullptr;
    const engine::SceneObject* head = nullptr;
    const engine::SceneObject* tail = nullptr;
};

TEST_F(BusLamps, TheHeadLampsButtonSwitchesTheTailLampsAtTheBackOfTheBackPart) {
    ASSERT_NE(tail, nullptr) << "no tail lamps under the head lamps' object";
    EXPECT_FALSE(tail->activeInHierarchy()) << "every lamp starts off";
    ASSERT_TRUE(press("Canvas/GenericControls/LightButtons/Headlights"));
    seconds(0.5);
    EXPECT_TRUE(head->activeSelf());
    ASSERT_TRUE(tail->activeInHierarchy());
    ASSERT_GE(tail->children().size(), 2u);
    for (const auto& lamp : tail->children()) {
        const auto* glow = lamp->getComponent<engine::MeshRenderer>();
        ASSERT_NE(glow, nullptr) << lamp->name();
        EXPECT_TRUE(glow->emissive) << lamp->name();
        EXPECT_FALSE(glow->castShadows) << lamp->name();
        EXPECT_GT(glow->color.r, 0.5f) << lamp->name() << " is red";
        EXPECT_LT(glow->color.g, 0.3f) << lamp->name();
        float behind = behindTheBack(*lamp);
        EXPECT_GT(behind, 0.0f) << lamp->name() << " is not at the back";
        EXPECT_LT(behind, 0.1f) << lamp->name() << " is adrift of the back";
    }
    ASSERT_TRUE(press("Canvas/GenericControls/LightButtons/Headlights"));
    host.frame();
    EXPECT_FALSE(tail->activeInHierarchy()) << "off again with the head lamps";
}

// The brake lamps follow the bus proper's brake as the driving scheme sets it: the handbrake button
// of the wheel-and-pedals scheme brakes and releases the bus.
TEST_F(BusLamps, TheBrakeLampsLightWhileTheBusProperBrakes) {
    ASSERT_NE(back, nullptr);
    const engine::SceneObject* brake = back->findChild("Brake Lamps");
    ASSERT_NE(brake, nullptr);
    ASSERT_GE(brake->children().size(), 2u);
    auto* scheme = world().find("SingleControlUI")->getComponent<bus::SingleControl>();
    auto allLit = [&](bool lit) {
        for (const auto& lamp : brake->children())
            if (lamp->activeInHierarchy() != lit) return false;
        return true;
    };
    scheme->HandBrake(true);
    seconds(0.2);
    EXPECT_TRUE(allLit(true)) << "braked";
    for (const auto& lamp : brake->children()) {
        EXPECT_TRUE(lamp->getComponent<engine::MeshRenderer>()->emissive) << lamp->name();
        EXPECT_LT(behindTheBack(*lamp), 0.1f) << lamp->name() << " is adrift of the back";
    }
    scheme->HandBrake(false);
    seconds(0.2);
    EXPECT_TRUE(allLit(false)) << "released";
}

// Lit or not is the lamps' to show: the body's lenses under them have no light of their own.
TEST(BusLampLenses, TheBackBodysTailLampLensesDoNotGlow) {
    for (int bus = 0; bus < 5; ++bus) {
        std::string file = std::string(BUS_SOURCE_DIR) + "/content/models/bus" + std::to_string(bus) + ".glb";
        std::string error;
        auto model = engine::GltfFile::read(file, &error);
        ASSERT_TRUE(model) << error;
        bool found = false;
        for (const auto& m : model->materials) {
            if (m.name != "tail lamp") continue;
            found = true;
            EXPECT_EQ(m.emissive, engine::Vec3::zero()) << file;
        }
        EXPECT_TRUE(found) << file;
    }
}

}  // namespace
}  // namespace contenttest
