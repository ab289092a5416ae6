#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "node.h"

namespace content {

// Writes the generated files under one folder, always in the same bytes for the same description.
class ContentWriter {
  public:
    explicit ContentWriter(std::filesystem::path folder);

    void scene(const std::string& file, const std::vector<Node>& roots);
    void json(const std::string& file, const Json& document);
    void text(const std::string& file, const std::string& body);

  private:
    std::filesystem::path folder_;
};

}  // namespace content
