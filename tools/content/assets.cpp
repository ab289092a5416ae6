/*
 * Turns fixed tables of sprites, clips, primitive meshes and templates into one JSON catalogue
 * keyed by asset name. sprites() and clips() each convert a table into a section, while
 * assetCatalogue() builds the mesh and template sections itself and joins the four. Two groups of
 * entries are not in the tables: the level button sprites, which are generated in a loop, and the
 * meshes reported by modelFiles(). Names act as keys within a section, so they have to be unique
 * there.
 */
#include "assets.h"

#include <string>
#include <vector>

#include "model_files.h"

namespace content {

namespace {

// Rows in kSprites fill these fields by position, so reordering the fields would silently swap
// values, since all of them are strings.
struct Sprite {
    std::string name, shape, color, label;
    // The empty default lets other rows stop after the label, and sprites() then writes no
    // direction for them.
    std::string direction = "";  // Arrows only: where they point.
};

struct Clip {
    std::string name;
    // Tone is in cycles per second and length in seconds, so their product is the number of cycles
    // in the clip: the engine's 40 over 2 seconds gives 80. A tone of 40.3 would give 80.6 and
    // break the loop in mid-cycle.
    double tone, length;
    std::string shape;
};

// The tables are built during start-up of the program, so assetCatalogue() must not be called from
// the initialiser of a global in another source file, which might run first. Sprites for two
// states of one control, such as handbrake_off and handbrake_on, are separate rows that share
// shape and label and differ in colour.
const std::vector<Sprite> kSprites = {
    {"panel_background", "rounded", "#1d2b3a", ""},
    {"shade", "rect", "#0000008c", ""},
    {"button", "rounded", "#2f7bd9", ""},
    {"splash_logo", "rounded", "#f2b705", "BUS TOWN"},
    {"loading_bar", "rect", "#37c871", ""},
    {"play", "rounded", "#37c871", "PLAY"},
    {"settings", "circle", "#5a6b7d", "SET"},
    {"exit", "circle", "#d9534f", "EXIT"},
    {"help", "circle", "#5bc0de", "?"},
    {"more_games", "rounded", "#9b59b6", "MORE GAMES"},
    {"developer_page", "rounded", "#8e44ad", "OUR PAGE"},
    {"rate", "rounded", "#f0ad4e", "RATE"},
    {"privacy", "rounded", "#5a6b7d", "PRIVACY"},
    {"ok", "rounded", "#37c871", "OK"},
    {"cancel", "rounded", "#d9534f", "CANCEL"},
    {"quit", "rounded", "#5a6b7d", "EXIT"},
    {"back", "circle", "#5a6b7d", "<"},
    {"next", "rounded", "#37c871", "NEXT"},
    {"select", "rounded", "#37c871", "SELECT"},
    {"buy", "rounded", "#f0ad4e", "BUY"},
    {"watch_video", "rounded", "#e67e22", "VIDEO"},
    {"video_badge", "circle", "#e67e22", ">"},
    {"lock", "rect", "#333333", "LOCK"},
    {"coin", "circle", "#f2c94c", "C"},
    {"price_badge", "rounded", "#f2c94c", ""},
    {"arrow_left", "arrow", "#ffffff", "", "left"},
    {"arrow_right", "arrow", "#ffffff", "", "right"},
    {"career", "rounded", "#2f7bd9", "CAREER"},
    {"career_chosen", "rounded", "#f2b705", "CAREER (CHOSEN)"},
    {"free", "rounded", "#2f7bd9", "FREE DRIVE"},
    {"free_chosen", "rounded", "#f2b705", "FREE DRIVE (CHOSEN)"},
    {"single", "rounded", "#2f7bd9", "WHEEL + PEDALS"},
    {"dual", "rounded", "#2f7bd9", "WHEEL + GEARS"},
    {"dot_green", "circle", "#37c871", ""},
    {"dot_black", "circle", "#222222", ""},
    {"star_yellow", "star", "#f2c94c", ""},
    {"star_empty", "star", "#555555", ""},
    {"medal", "star", "#f2c94c", ""},
    {"home", "rounded", "#5a6b7d", "HOME"},
    {"restart", "rounded", "#5a6b7d", "AGAIN"},
    {"pause", "circle", "#5a6b7d", "II"},
    {"resume", "rounded", "#37c871", "RESUME"},
    {"skip", "rounded", "#5a6b7d", "SKIP"},
    {"camera", "circle", "#5a6b7d", "CAM"},
    {"horn", "circle", "#5a6b7d", "HORN"},
    {"doors_open", "rounded", "#37c871", "OPEN DOORS"},
    {"doors_close", "rounded", "#d9534f", "CLOSE DOORS"},
    {"steering_wheel", "circle", "#444444", ""},
    {"pedal_accelerator", "rect", "#888888", "GAS"},
    {"pedal_brake", "rect", "#888888", "BRAKE"},
    {"pedal_reverse", "rect", "#888888", "R"},
    {"handbrake_off", "rect", "#777777", "P"},
    {"handbrake_on", "rect", "#d9534f", "P"},
    {"race_off", "rect", "#777777", "GAS"},
    {"race_on", "rect", "#37c871", "GAS"},
    {"gear_slider", "rect", "#333333", ""},
    {"gear_r", "rounded", "#d9534f", "R"},
    {"gear_1", "rounded", "#2f7bd9", "1"},
    {"gear_2", "rounded", "#2f7bd9", "2"},
    {"gear_3", "rounded", "#2f7bd9", "3"},
    {"gear_4", "rounded", "#2f7bd9", "4"},
    {"hazard", "rect", "#777777", "!"},
    {"hazard_lit", "rect", "#f39c12", "!"},
    {"indicator_left", "arrow", "#777777", "", "left"},
    {"indicator_left_lit", "arrow", "#2ecc71", "", "left"},
    {"indicator_right", "arrow", "#777777", "", "right"},
    {"indicator_right_lit", "arrow", "#2ecc71", "", "right"},
    {"headlights", "circle", "#f7f1a1", "LIGHT"},
    {"map_marker", "circle", "#e74c3c", ""},
    {"guide_arrow", "arrow", "#37c871", "", "up"},
    {"timer_badge", "rounded", "#1d2b3a", ""},
    {"msg_pick_up_extinguisher", "rounded", "#c0392b", "PICK UP THE EXTINGUISHER"},
    {"msg_grab_axe", "rounded", "#c0392b", "GRAB THE AXE"},
    {"msg_extinguish_fire", "rounded", "#c0392b", "PUT OUT THE FIRE"},
    {"msg_break_glass", "rounded", "#c0392b", "BREAK THE GLASS"},
    {"msg_climb_ladder", "rounded", "#c0392b", "CLIMB AND PUT OUT THE FIRE"},
    {"msg_drive_back_station", "rounded", "#2f7bd9", "DRIVE BACK TO THE DEPOT"},
    {"msg_drive_hospital", "rounded", "#2f7bd9", "DRIVE TO THE HOSPITAL"},
    {"msg_emergency", "rounded", "#c0392b", "EMERGENCY"},
    {"msg_next_place", "rounded", "#2f7bd9", "DRIVE TO THE NEXT STOP"},
    {"icon_game_0", "rounded", "#16a085", "G1"},
    {"icon_game_1", "rounded", "#8e44ad", "G2"},
    {"icon_game_2", "rounded", "#d35400", "G3"},
    {"icon_game_3", "rounded", "#2c3e50", "G4"},
    {"icon_game_4", "rounded", "#27ae60", "G5"},
};

// Songs loop whole bars; the engine's loop holds whole cycles of its note, so neither clicks as it
// comes round.
const std::vector<Clip> kClips = {
    {"music_menu", 262, 16, "song"},    {"music_level", 196, 32, "song"},
    {"click", 1800, 0.05, "tick"},      {"level_fail", 220, 1.5, "fall"},
    {"level_complete", 523, 2, "rise"}, {"pressure_brake", 900, 1.1, "hiss"},
    {"door", 2000, 1.2, "hiss"},        {"horn", 330, 0.8, "horn"},
    {"checkpoint", 1047, 0.4, "chime"}, {"engine", 40, 2, "engine"},
    {"indicator", 2400, 0.12, "tick"},
};

// Each word serves both as the mesh's name in the catalogue and as the primitive it is made from,
// so "box" becomes an entry whose primitive is "box".
const std::vector<std::string> kMeshes = {"box", "sphere", "cylinder", "plane", "capsule"};

// Pairs of catalogue name and file path; the path is written out as it stands and is not opened
// here.
const std::vector<std::pair<std::string, std::string>> kTemplates = {
    {"data_storage", "templates/data_storage.json"},
};

Json sprites() {
    Json section = Json::object();
    for (const Sprite& s : kSprites) {
        // The label is written even when empty, unlike the direction. This assignment sets the
        // whole entry, so it has to come before the direction is added: "arrow_left" ends up with
        // four fields, "coin" with three.
        section[s.name] = {{"shape", s.shape}, {"color", s.color}, {"label", s.label}};
        if (!s.direction.empty()) section[s.name]["direction"] = s.direction;
    }
    // Levels count from 0, so this adds 40 entries, from level_pressed_0 to level_unpressed_19. A
    // pressed button has the colour of "career_chosen" and an unpressed one that of "career". More
    // levels need a higher bound here.
    for (int level = 0; level < 20; ++level) {
        std::string n = std::to_string(level);
        // The button's own label says its number.
        section["level_pressed_" + n] = {{"shape", "rounded"}, {"color", "#f2b705"}, {"label", ""}};
        section["level_unpressed_" + n] = {{"shape", "rounded"}, {"color", "#2f7bd9"}, {"label", ""}};
    }
    return section;
}

Json clips() {
    Json section = Json::object();
    // The order of the table does not matter to a reader that looks clips up by name; tone and
    // length go through num() before they are stored.
    for (const Clip& c : kClips)
        section[c.name] = {{"tone", num(c.tone)}, {"length", num(c.length)}, {"shape", c.shape}};
    return section;
}

}  // namespace

Json assetCatalogue() {
    Json meshes = Json::object();
    for (const std::string& m : kMeshes)
        meshes[m] = {{"primitive", m}};
    // Model meshes go into the same section as the primitives and are added after them, so a model
    // mesh called "sphere" would take the place of the primitive.
    for (const ModelFile& f : modelFiles()) {
        for (const auto& [name, node] : f.meshes) {
            meshes[name] = {{"file", f.file}};
            // A node is named only when the mesh is one part of its file; with an empty node the
            // entry holds the file alone. As with sprites, the entry is assigned first and
            // extended afterwards, because assigning it later would drop the node.
            if (!node.empty()) meshes[name]["node"] = node;
        }
    }
    Json templates = Json::object();
    for (const auto& [name, file] : kTemplates)
        templates[name] = {{"file", file}};
    return {{"sprites", sprites()}, {"clips", clips()}, {"meshes", meshes}, {"templates", templates}};
}

}  // namespace content
