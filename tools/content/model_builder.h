#pragma once

#include <map>
#include <string>
#include <utility>

#include "desktop/render/mesh_data.h"
#include "json_value.h"
#include "platform/engine/render/model_data.h"

namespace content {

// A part of a texture, in texture coordinates (v up from the bottom row).
struct UvRect {
    double u = 0, v = 0, width = 1, height = 1;
};

// Builds one model file's tree of nodes, meshes and materials out of placed solids. Every node has a
// mesh of its own, one primitive per material, so a node is a part the game can move alone.
class ModelBuilder {
  public:
    int texture(const std::string& uri);
    // The material of that name, made on first use.
    int material(const std::string& name, Rgb colour, int texture = -1, Rgb emissive = {0, 0, 0},
                 bool cutOut = false);
    // A see-through material (glass): blended over what lies behind it, seen from both sides.
    int glass(const std::string& name, Rgb colour, double opacity);
    int node(const std::string& name, int parent = -1, Vec at = {}, Vec turnDegrees = {});

    // Solids centred on `centre` in the node's space, turned by Euler degrees; `uv` is where each
    // face's texture comes from.
    void box(int node, int material, Vec centre, Vec size, Vec turn = {}, UvRect uv = {});
    void cylinder(int node, int material, Vec centre, Vec size, Vec turn = {}, int segments = 12,
                  UvRect uv = {});
    void sphere(int node, int material, Vec centre, Vec size, int rings = 4, int segments = 7);
    // A box standing on something, the ground or a roof, that hides its bottom face: left out.
    void standingBox(int node, int material, Vec centre, Vec size, Vec turn = {});
    // A cylinder whose ends are always covered (a trunk between the ground and its crown, a bin under
    // its lid): its side alone.
    void tube(int node, int material, Vec centre, Vec size, int segments = 12);
    // Paint on the ground: the top face of the box box() would place, without its sides and bottom,
    // for wide marks (crossings, stop lines), whose centimetre-high sides only ever show as slivers and
    // cost the renderer as much as the rest.
    void decal(int node, int material, Vec centre, Vec size, Vec turn = {});
    // A thin painted line along x or z (the longer of size's two): the top and the two long sides of
    // the box box() would place. Seen far off and flat, the top alone is thinner than a pixel and breaks
    // up, and the sides hold it together; the bottom lies on the ground and the ends are never more
    // than a sliver, so they are left out.
    void line(int node, int material, Vec centre, Vec size);
    // A flat quad a-b-c-d, seen from the side where its corners run anticlockwise.
    void quad(int node, int material, Vec a, Vec b, Vec c, Vec d, UvRect uv = {});
    void triangle(int node, int material, Vec a, Vec b, Vec c);
    // Any shape of our own, placed as box() places a cube.
    void shape(int node, int material, const desktop::MeshData& unit, Vec centre, Vec size, Vec turn,
               UvRect uv);

    // From here on a plain opaque material (no light of its own, not cut out, one-sided) makes no part
    // of its own: its faces join one part per texture, their colour carried by their vertices, so a
    // model of many colours is drawn in a few parts.
    void paintVertices() { paintVertices_ = true; }

    // The model built, without the materials that no part uses.
    engine::ModelData model() const;

  private:
    engine::ModelData::Primitive& primitive(int node, int material);
    // The material a face of `material` goes to, and the colour its vertices carry.
    std::pair<int, engine::Color> paintedAs(int material);

    engine::ModelData model_;
    std::map<std::string, int> materials_;
    bool paintVertices_ = false;
};

}  // namespace content
