#include "vehicle/camera_control.h"

#include <string>

#include "level/game_play_info.h"
#include "platform/engine/core/log.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/scene_contract.h"
#include "progress/scene_data.h"
#include "vehicle/rotation_blend.h"

namespace bus {

using vehicle_physics::CameraMode;

void CameraControl::describe(engine::TypeBuilder<CameraControl>& t) {
    t.name("CameraControl")
        .field("camera_view_info", &CameraControl::camera_view_info)
        .field("free_cam_text", &CameraControl::free_cam_text)
        .field("camera_view", &CameraControl::camera_view)
        .field("player_view_angle", &CameraControl::player_view_angle)
        .field("anim_target", &CameraControl::anim_target)
        .field("index", &CameraControl::index)
        .field("stop_anim", &CameraControl::stop_anim)
        .op("SetCamera", &CameraControl::SetCamera)
        .op("ChangeView", &CameraControl::ChangeView)
        .op("StopViewAnim", &CameraControl::StopViewAnim)
        .op("StopView", &CameraControl::StopView)
        .op("UpdateView", &CameraControl::UpdateView);
}

void CameraControl::awake() {
    camera_view = scene_data::required<vehicle_physics::FollowCamera>(*this, &object(), "FollowCamera");
}

void CameraControl::SetCamera() {
    engine::SceneObject* player = GamePlayInfo::entry(&GamePlayInfo::player);
    if (!player) return;
    player_view_angle = player->findChild(names::kCameraView);
    if (!player_view_angle)
        scene_data::foundNone(*this, std::string(names::kCameraView) + " on " + player->path());
    vehicle_physics::FollowCamera* follow = camera_view.get();
    DataStorage* storage = levelStorage(*this);
    if (storage && follow) {
        const int bus = storage->current_vehicle;
        if (const SmoothFollowInfo* view = scene_data::at(*this, camera_view_info, bus, "camera_view_info")) {
            follow->setHeight(view->height);
            follow->setDistance(view->distance);
        }
        log().info(std::to_string(bus) + " is number");
    }
    if (follow) {
        follow->setTarget(*player);
        follow->setMode(CameraMode::SmoothFollow);
    }
    index = kSmoothFollowView;
    anim_target = player_view_angle ? player_view_angle->child(kStopViewpoint) : nullptr;
}

// The first change after a stop glide puts back the view the player had chosen before it.
void CameraControl::ChangeView() {
    if (!player_view_angle) {
        scene_data::complain(*this, "player_view_angle", "is not set: the bus has no views yet");
        return;
    }
    if (stop_anim) {
        stop_anim = false;
    } else {
        index = index >= lastView() ? kSmoothFollowView : index + 1;
    }
    applyView();
}

void CameraControl::StopViewAnim() {
    if (camera_view) camera_view->setEnabled(false);
    stop_anim = true;
    // A second stop before the first glide has arrived glides once, not at double pace.
    cancelCall("UpdateView");
    callRepeating("UpdateView", 0, kGlidePeriod);
}

void CameraControl::StopView() {
    handBackAtStop();
}

// Closes a fixed share of the gap each run, so the glide eases out as it arrives.
void CameraControl::UpdateView() {
    engine::SceneObject* stop = anim_target.get();
    if (!stop) {
        cancelCall("UpdateView");
        scene_data::complain(*this, "anim_target", "is not set: the glide has nowhere to go");
        return;
    }
    engine::SceneObject& camera = object();
    // The glide keeps out of what stands in front of the bus, and ends where the follow camera, which
    // takes over from it, would stand at the viewpoint: in front of a tree that grows there.
    const engine::Vec3 end = camera_view ? camera_view->clearOfObstacles(stop->position()) : stop->position();
    engine::Vec3 next = camera.position() + (end - camera.position()) * kGlideStep;
    camera.setPosition(camera_view ? camera_view->clearOfObstacles(next) : next);
    camera.setRotation(nlerp(camera.rotation(), stop->rotation(), kGlideStep));
    if (engine::Vec3::distance(camera.position(), end) >= kGlideArrival) return;
    cancelCall("UpdateView");
    handBackAtStop();
}

// The mode is left as the player chose it: Fixed stays at the stop viewpoint, the others take over
// from there.
void CameraControl::handBackAtStop() {
    if (!camera_view) return;
    camera_view->setEnabled(true);
    camera_view->setFixedPositionTarget(anim_target);
}

void CameraControl::applyView() {
    vehicle_physics::FollowCamera* follow = camera_view.get();
    if (!follow) return;
    if (index == kSmoothFollowView) {
        follow->setMode(CameraMode::SmoothFollow);
    } else if (index == kOrbitView) {
        follow->setMode(CameraMode::MouseOrbit);
        showFreeCamText(true);
    } else {
        follow->setMode(CameraMode::Fixed);
        follow->setFixedPositionTarget(
            player_view_angle->child(static_cast<std::size_t>(index - kFirstFixedView)));
        showFreeCamText(false);
    }
}

void CameraControl::showFreeCamText(bool shown) {
    if (free_cam_text) free_cam_text->setActive(shown);
}

// Follow and orbit, then every child of the holder but the last as a fixed viewpoint.
int CameraControl::lastView() const {
    return static_cast<int>(player_view_angle->childCount());
}

}  // namespace bus
