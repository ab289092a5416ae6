#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetCatalog;
struct ParsedScene;

// Turns a scene or template file into a validated tree, checking everything that can be checked before
// an object exists: JSON, keys, types, fields, values, ids, references and assets. Reads only the type
// registry and the asset catalogue, so it may run off the main thread.
class SceneParser {
  public:
    explicit SceneParser(const AssetCatalog& assets) : assets_(assets) {}

    // nullptr with `error` = "<source>: <object path>: <field>: <what is wrong>" (the first error).
    std::shared_ptr<const ParsedScene> parse(std::string_view text, const std::string& source,
                                             std::string* error) const;
    std::shared_ptr<const ParsedScene> parseFile(const std::filesystem::path& file, std::string* error) const;

  private:
    const AssetCatalog& assets_;
};

}  // namespace engine
