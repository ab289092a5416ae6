#pragma once

#include <vector>

#include "node.h"

// The screens before the level: start-up, loading, main menu, vehicle store and the three selections.
namespace content {

std::vector<Node> splashScene();
std::vector<Node> loadingScene();
std::vector<Node> mainMenuScene();
std::vector<Node> vehicleStoreScene();
std::vector<Node> modeSelectionScene();
std::vector<Node> levelSelectionScene();
std::vector<Node> controlSelectionScene();
Node dataStorageTemplate();

}  // namespace content
