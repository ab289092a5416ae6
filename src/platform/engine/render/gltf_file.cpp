/*
 * Converts model files between glTF and ModelData, with tinygltf's in-memory Model as the middle
 * step in both directions. Reading loads the file, then convert walks textures, materials, meshes
 * and nodes in that order, while floats and indices check and unpack the raw accessors; a problem
 * there is thrown and becomes read's error line. Writing builds a Model around one shared buffer,
 * to which addView and addAccessor append. Both directions mirror x in positions, normals and node
 * transforms and flip the texture v, so the one undoes the other. Triangle index order is left as
 * it is.
 */
#include "platform/engine/render/gltf_file.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// What a model file holds that we cannot draw; caught at the top and turned into the error line.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Negating x is its own inverse, so reading and writing share this function. It also changes
// handedness: with the index order kept, the cross product of a triangle's edges points the other
// way, which faceNormals has to make up for.
Vec3 mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}

// Mirroring x keeps a rotation's angle and turns its axis as a pseudovector: (x, -y, -z).
Quat mirrored(Quat q) {
    // A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707), the opposite
    // turn, while a turn about x stays as it is. Applying it twice gives the original back, as
    // with the vector form.
    return {q.x, -q.y, -q.z, q.w};
}

// Reads accessor `index` as floats, `width` per element; normalized integers become 0..1.
std::vector<float> floats(const tinygltf::Model& model, int index, int width, std::size_t* count) {
    // The numbers come straight from the file, so the links from accessor to view and the byte
    // range are checked before the first byte is read.
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw Unreadable("accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) throw Unreadable("sparse accessors are not supported");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size()))
        throw Unreadable("accessor " + std::to_string(index) + " has no buffer view");
    // The width must match exactly, because callers step through the flat result by it. An unknown
    // accessor type fails here too, since tinygltf gives it no positive component count.
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width)
        throw Unreadable(
            "accessor " + std::to_string(index) + " has " +
            std::to_string(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type))) +
            " components where " + std::to_string(width) + " are expected");
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    // A bad buffer number makes at() throw std::out_of_range; read catches every std::exception,
    // so this also ends as an error line.
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size <= 0) throw Unreadable("accessor " + std::to_string(index) + " has an unknown component type");
    // A byteStride of 0 means the elements are tightly packed. Three floats then step by 12 bytes,
    // while a view interleaving position, normal and uv as floats would step by 32.
    std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size * width);
    std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
    // stride 32 end at 2 * 32 + 12 = 76, not 96. Testing the count first keeps count - 1 from
    // wrapping round when the accessor is empty.
    if (a.count > 0 &&
        start + stride * (a.count - 1) + static_cast<std::size_t>(size * width) > buffer.data.size())
        throw Unreadable("accessor " + std::to_string(index) + " runs past the end of its buffer");
    std::vector<float> out;
    out.reserve(a.count * static_cast<std::size_t>(width));
    for (std::size_t e = 0; e < a.count; ++e) {
        const unsigned char* at = buffer.data.data() + start + e * stride;
        for (int c = 0; c < width; ++c) {
            const unsigned char* p = at + c * size;
            float f = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a cast pointer, since nothing here ensures
                    // that the bytes are aligned for a float.
                    std::memcpy(&f, p, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // The full range maps to 0..1: 255 gives 1.0 and 51 gives 0.2. The 16-bit case
                    // below does the same with 65535.
                    f = static_cast<float>(*p) / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    std::memcpy(&s, p, 2);
                    f = static_cast<float>(s) / 65535.0f;
                    break;
                }
                default:
                    throw Unreadable("accessor " + std::to_string(index) + " is not float or normalized");
            }
            out.push_back(f);
        }
    }
    *count = a.count;
    return out;
}

// Returns a primitive's triangle corners as 32-bit indices, whatever width the file stores them
// in. Each index taken from the file is checked against vertexCount, which lets faceNormals look
// vertices up without a check of its own.
std::vector<std::uint32_t> indices(const tinygltf::Model& model, int index, std::size_t vertexCount) {
    std::vector<std::uint32_t> out;
    if (index < 0) {  // Not indexed: every three vertices a triangle.
        // Six vertices give 0 to 5, two triangles. A count that does not divide by three is turned
        // down later, in primitive.
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.push_back(static_cast<std::uint32_t>(i));
        return out;
    }
    // Negative values have already returned above, so only the upper end is left to test.
    if (index >= static_cast<int>(model.accessors.size()))
        throw Unreadable("index accessor " + std::to_string(index) + " does not exist");
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse || a.bufferView < 0)
        throw Unreadable("sparse or empty index accessors are not supported");
    const tinygltf::BufferView& view = model.bufferViews.at(static_cast<std::size_t>(a.bufferView));
    const tinygltf::Buffer& buffer = model.buffers.at(static_cast<std::size_t>(view.buffer));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size);
    std::size_t start = view.byteOffset + a.byteOffset;
    // The same end-of-buffer rule as in floats: the last index needs only its own size beyond its
    // start, and an empty accessor skips the subtraction.
    if (a.count > 0 && start + stride * (a.count - 1) + static_cast<std::size_t>(size) > buffer.data.size())
        throw Unreadable("index accessor " + std::to_string(index) + " runs past the end of its buffer");
    for (std::size_t e = 0; e < a.count; ++e) {
        const unsigned char* p = buffer.data.data() + start + e * stride;
        // The narrower widths are widened into this: one byte directly, two bytes through a 16-bit
        // copy, and four bytes are copied straight in.
        std::uint32_t v = 0;
        if (size == 1) {
            v = *p;
        } else if (size == 2) {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            v = s;
        } else if (size == 4) {
            std::memcpy(&v, p, 4);
        } else {
            throw Unreadable("index accessor " + std::to_string(index) + " has an unknown component type");
        }
        // With 4 vertices the highest index allowed is 3.
        if (v >= vertexCount)
            throw Unreadable("index " + std::to_string(v) + " is past the primitive's vertices");
        out.push_back(v);
    }
    return out;
}

// Every triangle's geometric normal spread to its corners, for primitives that bring none.
void faceNormals(ModelData::Primitive& p) {
    // Comparing i + 2 with the size, rather than i with size - 2, keeps the unsigned arithmetic
    // from wrapping when there are no indices. Nothing is averaged: a vertex shared by several
    // triangles ends with the normal of the last one.
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        auto& a = p.vertices[p.indices[i]];
        auto& b = p.vertices[p.indices[i + 1]];
        auto& c = p.vertices[p.indices[i + 2]];
        // The minus makes up for mirroring x without reordering the indices. A glTF triangle
        // (0,0,0), (1,0,0), (0,1,0) faces +z; mirrored, its second corner is (-1,0,0) and the
        // cross product gives -z, so negating it restores +z.
        Vec3 n = -(b.position - a.position).cross(c.position - a.position).normalized();
        a.normal = b.normal = c.normal = n;
    }
}

// Builds one drawable primitive. POSITION is required and sets the vertex count, which the other
// attributes must match and the indices must stay below. Anything that breaks these rules throws,
// which fails the whole file rather than this primitive alone.
ModelData::Primitive primitive(const tinygltf::Model& model, const tinygltf::Primitive& source) {
    // -1 is tinygltf's value for a mode that was not set, and glTF's default mode is triangles.
    if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != -1)
        throw Unreadable("primitive mode " + std::to_string(source.mode) + " is not triangles");
    // Gives the accessor number, or -1 when the attribute is absent. Accessor 0 is a valid one, so
    // callers compare with zero instead of testing for truth.
    auto attribute = [&](const char* name) {
        auto it = source.attributes.find(name);
        return it == source.attributes.end() ? -1 : it->second;
    };
    int positionAccessor = attribute("POSITION");
    if (positionAccessor < 0) throw Unreadable("a primitive has no POSITION");
    std::size_t count = 0;
    std::vector<float> positions = floats(model, positionAccessor, 3, &count);
    ModelData::Primitive p;
    // May be -1, for no material. The upper bound is checked in convert, which knows how many
    // materials there are.
    p.material = source.material;
    p.vertices.resize(count);
    for (std::size_t v = 0; v < count; ++v)
        p.vertices[v].position = mirrored(Vec3{positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]});
    bool hasNormals = attribute("NORMAL") >= 0;
    if (hasNormals) {
        std::size_t n = 0;
        std::vector<float> normals = floats(model, attribute("NORMAL"), 3, &n);
        // The loop below runs over the position count, so a shorter normal list would be read past
        // its end. The texture coordinates and colours are held to the same rule.
        if (n != count) throw Unreadable("NORMAL and POSITION differ in length");
        for (std::size_t v = 0; v < count; ++v)
            p.vertices[v].normal = mirrored(Vec3{normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]});
    }
    if (attribute("TEXCOORD_0") >= 0) {
        std::size_t n = 0;
        std::vector<float> uvs = floats(model, attribute("TEXCOORD_0"), 2, &n);
        if (n != count) throw Unreadable("TEXCOORD_0 and POSITION differ in length");
        for (std::size_t v = 0; v < count; ++v) {
            p.vertices[v].u = uvs[2 * v];
            p.vertices[v].v = 1 - uvs[2 * v + 1];  // glTF counts v from the image's top row.
        }
    }
    if (int colors = attribute("COLOR_0"); colors >= 0) {
        // Colours may have three or four components, and floats insists on an exact width, so the
        // width is looked up first. An accessor number past the end gives 0 here and is turned
        // down by the next check.
        int width = colors < static_cast<int>(model.accessors.size())
                        ? tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(
                              model.accessors[static_cast<std::size_t>(colors)].type))
                        : 0;
        if (width != 3 && width != 4) throw Unreadable("COLOR_0 is neither RGB nor RGBA");
        std::size_t n = 0;
        std::vector<float> rgba = floats(model, colors, width, &n);
        if (n != count) throw Unreadable("COLOR_0 and POSITION differ in length");
        for (std::size_t v = 0; v < count; ++v) {
            // The list is flat, so vertex 2 starts at element 6 for RGB and at element 8 for RGBA.
            // RGB colours get an alpha of 1.
            const float* c = &rgba[static_cast<std::size_t>(width) * v];
            p.vertices[v].color = {c[0], c[1], c[2], width == 4 ? c[3] : 1.0f};
        }
    }
    p.indices = indices(model, source.indices, count);
    if (p.indices.size() % 3 != 0) throw Unreadable("a primitive's index count is not a multiple of three");
    // Comes last because it needs both the mirrored positions and the checked indices.
    if (!hasNormals) faceNormals(p);
    return p;
}

// Copies the parts of a glTF material that ModelData keeps. A colour factor with an unexpected
// number of components is passed over, leaving the value ModelData starts with.
ModelData::Material material(const tinygltf::Material& m, std::size_t textureCount) {
    ModelData::Material out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
        out.baseColor = {
            static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
            static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
    // A texture number outside the list becomes -1, so a bad link costs the material its texture
    // and not the whole model. convert must therefore have filled the textures before it calls
    // this, as it passes their count.
    auto texture = [&](int index) {
        return index >= 0 && index < static_cast<int>(textureCount) ? index : -1;
    };
    out.baseColorTexture = texture(pbr.baseColorTexture.index);
    out.normalTexture = texture(m.normalTexture.index);
    if (m.emissiveFactor.size() == 3)
        out.emissive = {static_cast<float>(m.emissiveFactor[0]), static_cast<float>(m.emissiveFactor[1]),
                        static_cast<float>(m.emissiveFactor[2])};
    // Any other mode, OPAQUE included, leaves the alpha mode ModelData starts with.
    if (m.alphaMode == "MASK") out.alphaMode = ModelData::AlphaMode::Mask;
    if (m.alphaMode == "BLEND") out.alphaMode = ModelData::AlphaMode::Blend;
    out.alphaCutoff = static_cast<float>(m.alphaCutoff);
    out.doubleSided = m.doubleSided;
    return out;
}

// Takes the node's transform from a full matrix if there is one, otherwise from separate
// translation, rotation and scale, where a missing part keeps the node's default. Both ways fill
// the node in glTF's space, and the mirroring at the end serves both.
void nodeTransform(const tinygltf::Node& source, ModelData::Node& node) {
    if (source.matrix.size() == 16) {
        // Column-major; split into translation, rotation and scale (no shear in what we draw).
        auto column = [&](int c) {
            // Column c starts at element 4 * c, so the translation in column 3 is elements 12 to
            // 14. The fourth row is skipped, as it is 0, 0, 0, 1 in an affine matrix.
            return Vec3{static_cast<float>(source.matrix[static_cast<std::size_t>(4 * c)]),
                        static_cast<float>(source.matrix[static_cast<std::size_t>(4 * c + 1)]),
                        static_cast<float>(source.matrix[static_cast<std::size_t>(4 * c + 2)])};
        };
        Vec3 x = column(0), y = column(1), z = column(2);
        node.scale = {x.length(), y.length(), z.length()};
        // Lengths are positive and cannot show a reflection, but a negative determinant does. The
        // sign goes to x, and dividing by it below leaves a proper rotation: columns (-2,0,0),
        // (0,1,0), (0,0,1) have determinant -2 and give scale (-2,1,1) with no rotation.
        if (x.cross(y).dot(z) < 0) node.scale.x = -node.scale.x;
        node.rotation = Quat::fromBasis(x / node.scale.x, y / node.scale.y, z / node.scale.z);
        node.translation = column(3);
    } else {
        if (source.translation.size() == 3)
            node.translation = {static_cast<float>(source.translation[0]),
                                static_cast<float>(source.translation[1]),
                                static_cast<float>(source.translation[2])};
        if (source.rotation.size() == 4)
            node.rotation = {static_cast<float>(source.rotation[0]), static_cast<float>(source.rotation[1]),
                             static_cast<float>(source.rotation[2]), static_cast<float>(source.rotation[3])};
        if (source.scale.size() == 3)
            node.scale = {static_cast<float>(source.scale[0]), static_cast<float>(source.scale[1]),
                          static_cast<float>(source.scale[2])};
    }
    // The scale needs no such step: mirroring x before and after a scale along the axes cancels
    // out.
    node.translation = mirrored(node.translation);
    node.rotation = mirrored(node.rotation);
}

// Images are decoded by the player, not here: keep the bytes of one inside the file and the path
// of one beside it.
bool keepImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
               const unsigned char* bytes, int size, void*) {
    // The bytes are still encoded, and convert later moves them into the texture. An image with a
    // uri keeps only that, for convert to resolve. Returning true lets the load go on.
    if (image->uri.empty() && bytes && size > 0) image->image.assign(bytes, bytes + size);
    return true;
}

// The image writer that write registers. It stores nothing, as toGltf gives its images a uri and
// no pixels.
bool leaveImageAlone(const std::string*, const std::string*, const tinygltf::Image*, bool, std::string*,
                     void*) {
    return false;
}

// Pushes exactly one entry for each texture, material, mesh and node, in file order, so the
// numbers by which the file links them still hold in ModelData. Skipping an entry would shift
// every later one.
ModelData convert(const tinygltf::Model& model, const std::filesystem::path& file) {
    ModelData out;
    for (const tinygltf::Texture& t : model.textures) {
        ModelData::Texture texture;
        // A texture whose source is missing is still added, empty, to keep the numbering.
        if (t.source >= 0 && t.source < static_cast<int>(model.images.size())) {
            const tinygltf::Image& image = model.images[static_cast<std::size_t>(t.source)];
            texture.uri = image.uri;
            texture.mimeType = image.mimeType;
            if (!image.uri.empty()) {
                // Image paths in a glTF file are relative to the file's own folder, not to the
                // working directory.
                texture.file = file.parent_path() / image.uri;
            } else {
                texture.encoded.assign(image.image.begin(), image.image.end());
            }
        }
        out.textures.push_back(std::move(texture));
    }
    for (const tinygltf::Material& m : model.materials)
        out.materials.push_back(material(m, out.textures.size()));
    for (const tinygltf::Mesh& m : model.meshes) {
        ModelData::Mesh mesh{m.name, {}};
        for (const tinygltf::Primitive& p : m.primitives) {
            mesh.primitives.push_back(primitive(model, p));
            int material = mesh.primitives.back().material;
            // -1 passes, as it means no material.
            if (material >= static_cast<int>(out.materials.size()))
                throw Unreadable("mesh '" + m.name + "' names material " + std::to_string(material) +
                                 ", which does not exist");
        }
        out.meshes.push_back(std::move(mesh));
    }
    for (const tinygltf::Node& n : model.nodes) {
        ModelData::Node node;
        node.name = n.name;
        // A mesh number past the end becomes -1, so the node stays in the hierarchy without a
        // mesh.
        node.mesh = n.mesh < static_cast<int>(out.meshes.size()) ? n.mesh : -1;
        for (int child : n.children) {
            // A child may come later in the list than its parent, so the test uses the file's node
            // count and not out.nodes, which is still being filled.
            if (child < 0 || child >= static_cast<int>(model.nodes.size()))
                throw Unreadable("node '" + n.name + "' has a child that does not exist");
            node.children.push_back(child);
        }
        nodeTransform(n, node);
        out.nodes.push_back(std::move(node));
    }
    // tinygltf leaves defaultScene at -1 when the file names none; the first scene is then used.
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < static_cast<int>(model.scenes.size())) {
        for (int root : model.scenes[static_cast<std::size_t>(scene)].nodes)
            if (root >= 0 && root < static_cast<int>(out.nodes.size())) out.roots.push_back(root);
    } else {
        for (std::size_t n = 0; n < out.nodes.size(); ++n)
            out.roots.push_back(static_cast<int>(n));  // No scene: every node stands alone.
    }
    if (out.triangleCount() == 0) throw Unreadable("it holds no triangles");
    return out;
}

// Appends `bytes` to the buffer as one view (4-byte aligned) and returns the view's index.
int addView(tinygltf::Model& model, const void* bytes, std::size_t size, int target) {
    // Expects the model to hold its one buffer already. Padding comes first, so that the offset
    // recorded below is the aligned one: data ending at byte 6 is filled to 8 and the view starts
    // there. The stride stays unset, meaning tightly packed.
    auto& data = model.buffers.front().data;
    while (data.size() % 4 != 0)
        data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = size;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(bytes);
    data.insert(data.end(), p, p + size);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size() - 1);
}

// The accessor's own offset stays 0, because writePrimitive gives every accessor a view to itself.
int addAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size() - 1);
}

// The reverse of primitive: splits the vertices into one flat list per attribute and appends each
// as a view with its accessor.
tinygltf::Primitive writePrimitive(tinygltf::Model& out, const ModelData::Primitive& p) {
    std::vector<float> positions, normals, uvs;
    // Starting from the opposite extremes lets the first vertex set both bounds. lowest() is
    // needed for the upper one, since min() of a floating type is a tiny positive number and would
    // be wrong for all-negative coordinates.
    std::vector<double> low(3, std::numeric_limits<double>::max()),
        high(3, std::numeric_limits<double>::lowest());
    for (const ModelData::Vertex& v : p.vertices) {
        Vec3 at = mirrored(v.position), n = mirrored(v.normal);
        positions.insert(positions.end(), {at.x, at.y, at.z});
        normals.insert(normals.end(), {n.x, n.y, n.z});
        // Undoes the flip made on reading: a v of 0.25 is written as 0.75 and read back as 0.25.
        uvs.insert(uvs.end(), {v.u, 1 - v.v});
        // The bounds are taken from the mirrored position, because glTF requires minimum and
        // maximum for POSITION and they must describe the values as stored.
        float c[3] = {at.x, at.y, at.z};
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], static_cast<double>(c[k]));
            high[k] = std::max(high[k], static_cast<double>(c[k]));
        }
    }
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = p.material;
    auto count = p.vertices.size();
    int position =
        addAccessor(out, addView(out, positions.data(), positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
    out.accessors[static_cast<std::size_t>(position)].minValues = low;
    out.accessors[static_cast<std::size_t>(position)].maxValues = high;
    prim.attributes["POSITION"] = position;
    prim.attributes["NORMAL"] =
        addAccessor(out, addView(out, normals.data(), normals.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
    prim.attributes["TEXCOORD_0"] =
        addAccessor(out, addView(out, uvs.data(), uvs.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count);
    // Colours only where some vertex has one of its own.
    bool coloured = std::any_of(p.vertices.begin(), p.vertices.end(),
                                [](const ModelData::Vertex& v) { return v.color != Color::white(); });
    if (coloured) {
        std::vector<float> colors;
        for (const ModelData::Vertex& v : p.vertices)
            colors.insert(colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
        prim.attributes["COLOR_0"] =
            addAccessor(out, addView(out, colors.data(), colors.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, count);
    }
    // Indices are written as 32-bit values in their existing order; the reader does not reorder
    // them either, so winding survives a round trip.
    prim.indices = addAccessor(
        out, addView(out, p.indices.data(), p.indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, p.indices.size());
    return prim;
}

tinygltf::Material writeMaterial(const ModelData::Material& m) {
    tinygltf::Material out;
    out.name = m.name;
    out.pbrMetallicRoughness.baseColorFactor = {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a};
    out.pbrMetallicRoughness.baseColorTexture.index = m.baseColorTexture;
    // ModelData gets neither factor from material(), so every material is written with these two
    // constants. Leaving the metallic factor out would mean 1, fully metallic, by glTF's default.
    out.pbrMetallicRoughness.metallicFactor = 0;
    out.pbrMetallicRoughness.roughnessFactor = 0.8;
    out.normalTexture.index = m.normalTexture;
    out.emissiveFactor = {m.emissive.x, m.emissive.y, m.emissive.z};
    out.alphaMode = m.alphaMode == ModelData::AlphaMode::Mask    ? "MASK"
                    : m.alphaMode == ModelData::AlphaMode::Blend ? "BLEND"
                                                                 : "OPAQUE";
    out.alphaCutoff = m.alphaCutoff;
    out.doubleSided = m.doubleSided;
    return out;
}

// Builds the whole Model for write. Textures, materials, meshes and nodes keep their order, so the
// indices inside ModelData are copied over unchanged.
tinygltf::Model toGltf(const ModelData& model) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "bus game content";
    // Has to exist before the meshes are written, as addView appends to the first buffer.
    out.buffers.emplace_back();
    tinygltf::Sampler sampler;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    out.samplers.push_back(sampler);
    for (const ModelData::Texture& t : model.textures) {
        tinygltf::Image image;
        image.uri = t.uri;
        out.images.push_back(image);
        tinygltf::Texture texture;
        // Each texture gets an image of its own, even if two share a uri, so the image and texture
        // numbers stay equal. All of them use the single sampler, number 0.
        texture.source = static_cast<int>(out.images.size() - 1);
        texture.sampler = 0;
        out.textures.push_back(texture);
    }
    for (const ModelData::Material& m : model.materials)
        out.materials.push_back(writeMaterial(m));
    for (const ModelData::Mesh& m : model.meshes) {
        tinygltf::Mesh mesh;
        mesh.name = m.name;
        for (const ModelData::Primitive& p : m.primitives)
            mesh.primitives.push_back(writePrimitive(out, p));
        out.meshes.push_back(mesh);
    }
    for (const ModelData::Node& n : model.nodes) {
        tinygltf::Node node;
        node.name = n.name;
        node.mesh = n.mesh;
        node.children = n.children;
        Vec3 t = mirrored(n.translation);
        Quat r = mirrored(n.rotation);
        if (t != Vec3::zero()) node.translation = {t.x, t.y, t.z};
        // Transform parts at their default are left out. Mirroring turns the zeros in y and z into
        // -0, which still compares equal to 0, so an unrotated node is recognised.
        if (!(r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1)) node.rotation = {r.x, r.y, r.z, r.w};
        if (n.scale != Vec3::one()) node.scale = {n.scale.x, n.scale.y, n.scale.z};
        out.nodes.push_back(node);
    }
    if (out.buffers.front().data.empty()) out.buffers.clear();  // A .glb may not carry an empty chunk.
    tinygltf::Scene scene;
    scene.nodes = model.roots;
    out.scenes.push_back(scene);
    out.defaultScene = 0;
    return out;
}

}  // namespace

// Returns the model, or nullopt with one line in error saying which file failed and why. error may
// be null if the caller does not want the reason.
std::optional<ModelData> GltfFile::read(const std::filesystem::path& file, std::string* error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // Lower-cased so that .GLTF counts as text too. Any extension other than .gltf is loaded as
    // binary.
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool ok = ext == ".gltf" ? loader.LoadASCIIFromFile(&model, &err, &warn, file.string())
                             : loader.LoadBinaryFromFile(&model, &err, &warn, file.string());
    if (!ok) {
        if (error) {
            std::string reason = err.empty() ? "not a glTF file" : err;
            // The loader's message can span several lines; removing the breaks keeps the error to
            // one.
            reason.erase(std::remove(reason.begin(), reason.end(), '\n'), reason.end());
            *error = file.string() + ": " + reason;
        }
        return std::nullopt;
    }
    try {
        return convert(model, file);
    } catch (const std::exception& e) {
        if (error) *error = file.string() + ": " + e.what();
        return std::nullopt;
    }
}

// Returns false, with a line in error unless that is null, when the file cannot be written.
bool GltfFile::write(const std::filesystem::path& file, const ModelData& model, std::string* error) {
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(leaveImageAlone, nullptr);
    tinygltf::Model out = toGltf(model);
    // The flags mean, in order: images not embedded, buffers embedded, no pretty-printing, and
    // binary output. The result is binary whatever the file's extension.
    if (!writer.WriteGltfSceneToFile(&out, file.string(), false, true, false, true)) {
        if (error) *error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace engine
