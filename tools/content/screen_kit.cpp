/*
 * Builds the audio sources, camera and sun that the screens share, with screenAudio() making two
 * sources that screenAudioRefs() refers to by id.
 */
#include "screen_kit.h"

namespace content {

namespace {

// `music` sets looping and playing from the start together: a source either repeats from the
// outset or waits to be played.
Node source(const std::string& name, const std::string& id, const std::string& clip, bool music) {
    return Node(name).id(id).add(
        "AudioSource", {{"clip", clip}, {"volume", num(0.5)}, {"loop", music}, {"playOnAwake", music}});
}

}  // namespace

Node screenAudio(const std::string& prefix, const std::string& music) {
    return Node("Audio").children({source("Music", prefix + ".audio.music", music, true),
                                   source("Buttons", prefix + ".audio.buttons", "click", false)});
}

// The prefix and the suffixes must match those in screenAudio(), and so must the order: music
// first, buttons second.
Json screenAudioRefs(const std::string& prefix) {
    return Json::array(
        {refTo(prefix + ".audio.music", "AudioSource"), refTo(prefix + ".audio.buttons", "AudioSource")});
}

Node screenCamera(Vec at, Vec turn) {
    return Node("Main Camera")
        .at(at)
        .turn(turn)
        .add("Camera", {{"fieldOfView", 60}, {"nearClip", num(0.3)}, {"farClip", 1500}, {"depth", 0}});
}

Node sun() {
    return Node("Directional Light")
        .turn({50, -30, 0})
        .add("Light", {{"color", color({1, 0.96, 0.88})}, {"intensity", num(1.1)}, {"shadows", true}});
}

}  // namespace content
