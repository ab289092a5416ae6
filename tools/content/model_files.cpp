/*
 * Collects the generated models and textures into lists of file path and content. build() calls
 * the art builders and pairs each model with the mesh names that draw from it and the node each
 * one starts at. modelFiles() keeps that result for the rest of the run, while imageFiles() paints
 * its images anew on each call. Both loop over busModels() by index, so a bus's number ties its
 * model file to its sign.
 */
#include "model_files.h"

#include "bus_art.h"
#include "figures.h"
#include "texture_atlas.h"
#include "town.h"
#include "town_art.h"
#include "traffic.h"

namespace content {

namespace {

std::vector<ModelFile> build() {
    std::vector<ModelFile> files;
    for (int b = 0; b < static_cast<int>(busModels().size()); ++b) {
        std::string id = "bus" + std::to_string(b);
        files.push_back({"models/" + id + ".glb",
                         busBodiesModel(b),
                         {{id + "_front", "Front Body"}, {id + "_back", "Back Body"}}});
    }
    files.push_back({"models/bus_parts.glb",
                     busPartsModel(),
                     {{"bus_door", "Door"},
                      {"bus_wheel", "Wheel"},
                      {"lamp", "Lamp"},
                      {"seated_passenger", "Seated Passenger"}}});
    ModelFile people{"models/people.glb", figuresModel(), {}};
    // A mesh's catalogue name is also the name of the node it starts at, so figureMesh() must give
    // the names that the nodes of figuresModel() bear.
    for (int look = 0; look < figureLooks(); ++look)
        for (const char* part : {"torso", "arm", "leg"})
            people.meshes.push_back({figureMesh(look, part), figureMesh(look, part)});
    files.push_back(std::move(people));
    files.push_back(carsModelFile());
    files.push_back({"models/bay.glb", bayModel(), {{"bay_marking", ""}}});
    files.push_back({"models/gate.glb", gateModel(12), {{"checkpoint_gate", ""}}});
    files.push_back({"models/arrow.glb", arrowModel(), {{"guide_arrow", ""}}});
    for (ModelFile& f : townModels())
        files.push_back(std::move(f));
    return files;
}

}  // namespace

const std::vector<ModelFile>& modelFiles() {
    static const std::vector<ModelFile> files = build();
    return files;
}

std::vector<ImageFile> imageFiles() {
    std::vector<ImageFile> images{{TextureAtlas::kFile, TextureAtlas::paint()}};
    for (int b = 0; b < static_cast<int>(busModels().size()); ++b)
        images.push_back(
            {busSignFile(b), TextureAtlas::sign(busModels().at(static_cast<std::size_t>(b)).sign)});
    return images;
}

}  // namespace content
