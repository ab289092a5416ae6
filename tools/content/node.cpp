/*
 * Fills in a scene object step by step and turns it into JSON. The setters overwrite one field and
 * return the same node, so calls chain, while add(), child() and children() append and keep the
 * order of the calls. json() then walks the tree from parent to children.
 */
#include "node.h"

#include <utility>

namespace content {

Node::Node(std::string name) : name_(std::move(name)) {}

Node& Node::tag(std::string tag) {
    tag_ = std::move(tag);
    return *this;
}

Node& Node::id(std::string id) {
    id_ = std::move(id);
    return *this;
}

Node& Node::inactive() {
    active_ = false;
    return *this;
}

Node& Node::active() {
    active_ = true;
    return *this;
}

Node& Node::at(Vec position) {
    position_ = position;
    return *this;
}

Node& Node::turn(Vec eulerDegrees) {
    rotation_ = eulerDegrees;
    return *this;
}

Node& Node::add(std::string type, Json fields, bool enabled) {
    Json component{{"type", std::move(type)}};
    // Only what differs from the plain case is written: an enabled component gets no "enabled"
    // key, and one without fields no "fields" key.
    if (!enabled) component["enabled"] = false;
    if (!fields.empty()) component["fields"] = std::move(fields);
    components_.push_back(std::move(component));
    return *this;
}

Node& Node::child(Node node) {
    children_.push_back(std::move(node));
    return *this;
}

Node& Node::children(std::vector<Node> nodes) {
    for (Node& node : nodes)
        children_.push_back(std::move(node));
    return *this;
}

Json Node::json() const {
    Json object{{"name", name_}, {"tag", tag_}, {"active", active_}};
    if (!id_.empty()) object["id"] = id_;
    object["transform"] = {
        {"position", vec(position_)}, {"rotation", vec(rotation_)}, {"scale", vec(scale_)}};
    // Written even when empty, unlike the id and the children.
    object["components"] = components_;
    if (!children_.empty()) {
        Json list = Json::array();
        for (const Node& c : children_)
            list.push_back(c.json());
        object["children"] = std::move(list);
    }
    return object;
}

}  // namespace content
