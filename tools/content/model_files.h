#pragma once

#include <string>
#include <utility>
#include <vector>

#include "desktop/render/rgba_image.h"
#include "platform/engine/render/model_data.h"

namespace content {

// One model file the generator writes, and the meshes of the catalogue that draw from it: a name and
// the node it starts at ("" for the whole model).
struct ModelFile {
    std::string file;  // Under the content folder.
    engine::ModelData model;
    std::vector<std::pair<std::string, std::string>> meshes;
};

struct ImageFile {
    std::string file;
    desktop::RgbaImage image;
};

// Every model and texture of the content, in a fixed order.
const std::vector<ModelFile>& modelFiles();
std::vector<ImageFile> imageFiles();

}  // namespace content
