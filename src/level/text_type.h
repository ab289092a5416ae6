/*
 * Numbers the level's messages and registers their names with the engine, which TextAnim uses to
 * look up a message by its number.
 */
#pragma once

#include "platform/engine/core/type_registry.h"

namespace bus {

// The messages the level can show, by the number of their picture in TextAnim.sprites.
enum class TextType {
    // The values are written out because each is an index into the sprites: moving or inserting
    // one means reordering the pictures to match.
    PickUpExtinguisher = 0,
    GrabAxe = 1,
    ExtinguishFire = 2,
    BreakGlass = 3,
    ClimbLadderAndExtinguishFire = 4,
    DrivebackFireStation = 5,
    DriveHospital = 6,
    Emergency = 7,
    NextIncidentPlace = 8,
};

inline void describe(engine::EnumBuilder<TextType>& e) {
    e.name("TextType")
        .value("PickUpExtinguisher", TextType::PickUpExtinguisher)
        .value("GrabAxe", TextType::GrabAxe)
        .value("ExtinguishFire", TextType::ExtinguishFire)
        .value("BreakGlass", TextType::BreakGlass)
        .value("ClimbLadderAndExtinguishFire", TextType::ClimbLadderAndExtinguishFire)
        .value("DrivebackFireStation", TextType::DrivebackFireStation)
        .value("DriveHospital", TextType::DriveHospital)
        .value("Emergency", TextType::Emergency)
        .value("NextIncidentPlace", TextType::NextIncidentPlace);
}

}  // namespace bus
