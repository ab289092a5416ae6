// Writes the game's content folder: make_content [FOLDER] (default: content).
#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "content_writer.h"
#include "front_end_screens.h"
#include "level_scene.h"
#include "model_files.h"

namespace {

using content::Node;

// Holds a function and not a built scene, so nodes are made when write() reaches the entry.
struct Scene {
    std::string file;
    std::vector<Node> (*build)();
};

// write() copies this order into scenes.txt. The number at the front of each file name equals the
// entry's position, 0 to 7, so a scene added or moved means renumbering.
const std::vector<Scene> kScenes = {
    {"scenes/00_splash.json", content::splashScene},
    {"scenes/01_loading.json", content::loadingScene},
    {"scenes/02_main_menu.json", content::mainMenuScene},
    {"scenes/03_vehicle_store.json", content::vehicleStoreScene},
    {"scenes/04_mode_selection.json", content::modeSelectionScene},
    {"scenes/05_level_selection.json", content::levelSelectionScene},
    {"scenes/06_control_selection.json", content::controlSelectionScene},
    {"scenes/07_level.json", content::levelScene},
};

// The scene list is gathered while the scenes are written. The data storage template goes through
// the same scene() call but is left out of scenes.txt.
void write(const std::string& folder) {
    content::ContentWriter out(folder);
    std::string list;
    for (const Scene& scene : kScenes) {
        out.scene(scene.file, scene.build());
        list += scene.file + "\n";
    }
    out.text("scenes.txt", list);
    out.json("assets.json", content::assetCatalogue());
    for (const content::ModelFile& model : content::modelFiles())
        out.model(model.file, model.model);
    for (const content::ImageFile& image : content::imageFiles())
        out.image(image.file, image.image);
    out.scene("templates/data_storage.json", {content::dataStorageTemplate()});
}

}  // namespace

// Takes at most one argument. Returns 2 for wrong usage, 1 when an exception stops the writing,
// and 0 otherwise.
int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: make_content [FOLDER]\n";
        return 2;
    }
    try {
        write(argc == 2 ? argv[1] : "content");
    } catch (const std::exception& e) {
        std::cerr << "make_content: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
