#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/vehicle_physics/follow_camera.h"
#include "vehicle/smooth_follow_info.h"

namespace bus {

// Aims the follow camera at the level's bus, cycles the player's camera views, and glides the camera
// to the bus's stop viewpoint when a stop is served.
class CameraControl : public engine::Component {
  public:
    // Views before the bus's fixed viewpoints.
    static constexpr int kSmoothFollowView = 0;
    static constexpr int kOrbitView = 1;
    static constexpr int kFirstFixedView = 2;
    static constexpr int kStopViewpoint = 1;
    static constexpr float kGlidePeriod = 0.01f;
    static constexpr float kGlideStep = 0.01f;
    static constexpr float kGlideArrival = 0.005f;

    static void describe(engine::TypeBuilder<CameraControl>& t);

    void awake() override;

    void SetCamera();
    void ChangeView();
    void StopViewAnim();
    void StopView();

    std::vector<SmoothFollowInfo> camera_view_info;
    engine::Ref<engine::SceneObject> free_cam_text;
    engine::Ref<vehicle_physics::FollowCamera> camera_view;
    engine::Ref<engine::SceneObject> player_view_angle;
    engine::Ref<engine::SceneObject> anim_target;
    int index = 0;
    bool stop_anim = false;

  private:
    void UpdateView();

    void applyView();
    void showFreeCamText(bool shown);
    void handBackAtStop();
    int lastView() const;
};

}  // namespace bus
