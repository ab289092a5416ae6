#pragma once

#include <string>

#include "node.h"
#include "platform/engine/render/model_data.h"

namespace content {

// A walking passenger whose trigger volume (child "Trigger") carries `tag`: "Pick" for one waiting at
// a stop, "Drop" for one that leaves the bus. Its arms and legs ("Arm L", "Arm R", "Leg L", "Leg R")
// are objects of their own that the walking animation swings.
Node walkingFigure(const std::string& name, const std::string& tag, int look);

// The people's model file: for each look a torso (with the head), an arm and a leg, each a node.
engine::ModelData figuresModel();
int figureLooks();
// The mesh of one part ("torso", "arm", "leg") of a look; looks past the last repeat.
std::string figureMesh(int look, const std::string& part);

}  // namespace content
