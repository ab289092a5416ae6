#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/render/rgba_image.h"
#include "node.h"
#include "platform/engine/render/model_data.h"

namespace content {

// Writes the generated files under one folder, always in the same bytes for the same description.
class ContentWriter {
  public:
    explicit ContentWriter(std::filesystem::path folder);

    void scene(const std::string& file, const std::vector<Node>& roots);
    void json(const std::string& file, const Json& document);
    void text(const std::string& file, const std::string& body);
    void model(const std::string& file, const engine::ModelData& model);
    void image(const std::string& file, const desktop::RgbaImage& image);

  private:
    std::filesystem::path folder_;
};

}  // namespace content
