#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "node.h"

namespace content {

// Writes the generated files under one folder, always in the same bytes for the same description.
class ContentWriter {
  public:
    explicit ContentWriter(std::filesystem::path folder);

    // Component types the host does not register yet: left out of every scene, together with the
    // bindings and references that name them, so that the scenes load meanwhile.
    void holdBack(std::set<std::string> types) { heldBack_ = std::move(types); }

    void scene(const std::string& file, const std::vector<Node>& roots);
    void json(const std::string& file, const Json& document);
    void text(const std::string& file, const std::string& body);

  private:
    void strip(Json& value) const;
    bool heldBackRef(const Json& value) const;

    std::filesystem::path folder_;
    std::set<std::string> heldBack_;
};

}  // namespace content
