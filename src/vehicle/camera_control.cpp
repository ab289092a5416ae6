#include "vehicle/camera_control.h"

// Filled in with the camera views.
