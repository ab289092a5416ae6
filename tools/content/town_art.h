#pragma once

#include <string>

#include "json_value.h"
#include "model_builder.h"
#include "platform/engine/render/model_data.h"

// The drawn town: what town.cpp lays out as colliders and places, modelled here in the block's own
// model file, in the atlas's tiles.
namespace content {

enum class Archetype { Shop, Flats, Office, House };

// A building standing on `base` (the middle of its footprint), `size` across, `height` to the eaves.
void buildingArt(ModelBuilder& b, int node, Vec base, Vec size, Rgb facade, Archetype kind, int variant);
// The box that holds a tree's leaves, relative to its base: what its crown collider is, so that a camera
// pulled in front of the collider stays out of the leaves.
struct CrownBounds {
    Vec centre, size;
};
// Tree shape 0..2: a round crown, a tall poplar, a cluster.
CrownBounds treeArt(ModelBuilder& b, int node, Vec base, int shape);
void lampPostArt(ModelBuilder& b, int node, Vec base, double yaw);
void benchArt(ModelBuilder& b, int node, Vec centre, double yaw);
void binArt(ModelBuilder& b, int node, Vec base);
void fenceArt(ModelBuilder& b, int node, Vec from, Vec to);
// The white outline of a parking bay on the footway, `length` along x and `width` along z.
void parkingBayArt(ModelBuilder& b, int node, Vec centre, double length, double width);
// Paving and kerbs over a square block `size` across, its top at `height`; grass instead of paving
// inside `lawn` metres of the middle when `lawn` is above 0.
void pavementArt(ModelBuilder& b, int node, double size, double height, double lawn);

// Every road, junction, marking and crossing of the grid, in one model, cut into kRoadPieces by
// kRoadPieces squares of the town, each a node of its own (roadPiece(i, j)): drawn apart, the pieces
// behind the camera are left out.
inline constexpr int kRoadPieces = 3;
std::string roadPiece(int i, int j);
engine::ModelData roadsModel();
// A bus stop's shelter with its bench and sign, in the shelter's own space; a bay's painted box with
// "BUS" in it, 3.6 by 20 metres; a checkpoint gate across a road; the guide arrow along +z.
engine::ModelData shelterModel();
engine::ModelData bayModel();
engine::ModelData gateModel(double width);
engine::ModelData arrowModel();

}  // namespace content
