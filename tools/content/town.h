#pragma once

#include <string>
#include <vector>

#include "model_files.h"
#include "node.h"

namespace content {

// Ground, roads, junctions, pavements with their kerbs, buildings, bus-stop shelters and street props.
std::vector<Node> town();
// The model files that draw it: one per block, the roads, the shelter and the street lamp.
std::vector<ModelFile> townModels();
// Where the shelters stand: the northbound lane of road `column`, halfway along block `row`.
struct StopSite {
    int column, row;
};
const std::vector<StopSite>& stopSites();
Vec stopBay(StopSite site);
// The marker high above shelter `stop` that the map shows.
std::string mapMarkerId(int stop);

}  // namespace content
