#include "vehicle/camera_control.h"

// Filled in with the camera views.

namespace bus {

// The vehicle work fills these in.
void CameraControl::StopViewAnim() {}
void CameraControl::ChangeView() {}

}  // namespace bus
