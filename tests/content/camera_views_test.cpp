#include <string>

#include "content/content_fixture.h"
#include "frontend/selection_store_handler.h"
#include "level/game_play_info.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/vehicle_physics/follow_camera.h"
#include "vehicle/camera_control.h"

namespace contenttest {
namespace {

constexpr int kBuses = 5;
constexpr int kLevels = 10;

bool isUnder(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
        if (p == &root) return true;
    }
    return false;
}

// Every view of every bus: nothing of the town stands between the bus and the camera, so no view looks
// out from inside a building, a tree or the ground.
class CameraViews : public ContentFixture {
  protected:
    void TearDown() override { bus::SelectionStoreHandler::currentSelectedbus = 0; }

    // The collider the camera looks through from above the bus, or an empty text.
    std::string blocked(const engine::SceneObject& bus, const vehicle_physics::FollowCamera& camera) {
        const engine::SceneObject& root = *bus.parent();
        const engine::Vec3 pivot = bus.position() + engine::Vec3::up() * camera.lookHeight;
        engine::Vec3 from = pivot;
        const engine::Vec3 to = camera.object().position();
        const auto& physics = host.engine().system<engine::PhysicsWorld>();
        for (int passed = 0; passed < 16; ++passed) {
            auto hit = physics.raycast(from, to);
            if (!hit) return {};
            if (!hit->collider || !isUnder(hit->collider->object(), root))
                return hit->collider ? hit->collider->object().path() : "an unknown collider";
            from = hit->point + (to - pivot).normalized() * 0.01f;
        }
        return {};
    }
    // Puts bus `bus` in every bay of every level in turn, with the camera's views set up for it, and
    // calls `check` there.
    template <class Check>
    void inEveryBay(int bus, Check check) {
        bus::SelectionStoreHandler::currentSelectedbus = bus;
        enterLevel(0);
        seconds(1.5);
        press("Canvas/Skip");  // The fly-through gives the camera back.
        auto* info = bus::GamePlayInfo::instance.get();
        ASSERT_TRUE(info && info->player && info->camera_control);
        engine::SceneObject& root = *info->player->parent();
        for (int level = 0; level < kLevels; ++level) {
            const engine::SceneObject* levelRoot = rootNamed("Level " + std::to_string(level + 1));
            ASSERT_TRUE(levelRoot);
            for (const auto& stop : levelRoot->children()) {
                const engine::SceneObject* bay = stop->findChild("BayMarker");
                if (!bay) continue;
                SCOPED_TRACE("bus " + std::to_string(bus) + " in " + bay->path() + " of level " +
                             std::to_string(level));
                root.setPosition(bay->position());
                root.setRotation(bay->rotation());
                check(*info->player, *info->camera_control);
                ++baysChecked;
            }
        }
    }

    int baysChecked = 0;
};

// The bays lie at the kerb beside shelters and trees: where a view is most likely to end in something.
TEST_F(CameraViews, NoViewOfAnyBusInAnyBayLooksThroughTheTown) {
    for (int bus = 0; bus < kBuses; ++bus) {
        inEveryBay(bus, [&](const engine::SceneObject& player, bus::CameraControl& views) {
            const int count = static_cast<int>(views.player_view_angle->childCount()) + 1;
            for (int view = 0; view < count; ++view) {
                for (int frame = 0; frame < 20; ++frame) {
                    host.frame();
                    ASSERT_EQ(blocked(player, *views.camera_view), "") << "view " << views.index;
                }
                views.ChangeView();
            }
        });
    }
    EXPECT_GT(baysChecked, kBuses * kLevels) << "every level has bays";
}

// At a stop the camera glides to the stop's viewpoint by itself, the follow camera off meanwhile.
TEST_F(CameraViews, TheGlideToAStopsViewpointKeepsOutOfTheTown) {
    constexpr int kGlideFrames = 15 * 60;  // A glide from the chase view takes about 13 s.
    for (int bus = 0; bus < kBuses; ++bus) {
        inEveryBay(bus, [&](const engine::SceneObject& player, bus::CameraControl& views) {
            views.StopViewAnim();
            for (int frame = 0; frame < kGlideFrames; ++frame) {
                host.frame();
                ASSERT_EQ(blocked(player, *views.camera_view), "") << "frame " << frame << " of the glide";
            }
            EXPECT_TRUE(views.camera_view->enabled()) << "the glide arrived and handed back";
        });
    }
}

}  // namespace
}  // namespace contenttest
