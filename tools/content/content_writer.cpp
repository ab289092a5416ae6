/*
 * Turns scene descriptions, documents, models and pictures into files below one folder. Scenes
 * become JSON and JSON becomes text, so those and encoded pictures all end in text(), while models
 * go through the glTF writer. Either way the parent folders are made first and a reported failure
 * is thrown.
 */
#include "content_writer.h"

#include <fstream>
#include <stdexcept>

#include "desktop/render/png_file.h"
#include "platform/engine/render/gltf_file.h"

namespace content {

ContentWriter::ContentWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ContentWriter::scene(const std::string& file, const std::vector<Node>& roots) {
    Json objects = Json::array();
    for (const Node& root : roots)
        objects.push_back(root.json());
    Json document{{"objects", std::move(objects)}};
    json(file, document);
}

void ContentWriter::json(const std::string& file, const Json& document) {
    text(file, document.dump(1) + "\n");
}

void ContentWriter::text(const std::string& file, const std::string& body) {
    std::filesystem::path path = folder_ / file;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends the same on each platform and lets PNG bytes pass unaltered;
    // trunc drops an older file's contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << body;
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

void ContentWriter::model(const std::string& file, const engine::ModelData& model) {
    std::filesystem::path path = folder_ / file;
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    if (!engine::GltfFile::write(path, model, &error)) throw std::runtime_error(error);
}

void ContentWriter::image(const std::string& file, const desktop::RgbaImage& image) {
    text(file, desktop::PngFile::encode(image));
}

}  // namespace content
