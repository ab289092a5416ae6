#pragma once

#include <string>

#include "node.h"

// Pieces shared by the screens: their two audio sources and the camera that shows the 3D backdrop.
namespace content {

// The top banner takes a strip about a tenth of the screen high across the whole width, so the top row
// of buttons and badges sits below it.
constexpr double kTopRowY = 370;
// The rectangle banner fills the bottom-left corner up to about the middle of the screen; a dialog that
// shows it stands to its right.
constexpr double kBesideRectX = 380;

// "Audio" with "Music" (source 0, looping `music`) and "Buttons" (source 1), ids `prefix`.audio.music
// and `prefix`.audio.buttons.
Node screenAudio(const std::string& prefix, const std::string& music);
Json screenAudioRefs(const std::string& prefix);
Node screenCamera(Vec at, Vec turn);
Node sun();

}  // namespace content
