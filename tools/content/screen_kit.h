#pragma once

#include <string>

#include "node.h"

// Pieces shared by the screens: their two audio sources and the camera that shows the 3D backdrop.
namespace content {

// "Audio" with "Music" (source 0, looping `music`) and "Buttons" (source 1), ids `prefix`.audio.music
// and `prefix`.audio.buttons.
Node screenAudio(const std::string& prefix, const std::string& music);
Json screenAudioRefs(const std::string& prefix);
Node screenCamera(Vec at, Vec turn);
Node sun();

}  // namespace content
