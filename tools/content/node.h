/*
 * Describes a scene object as a value that owns its components and its whole subtree, so copying a
 * node copies its children too.
 */
#pragma once

#include <string>
#include <vector>

#include "json_value.h"

namespace content {

// One scene object as the generator builds it; json() gives it in the scene-file form.
class Node {
  public:
    explicit Node(std::string name);

    // The setters return this very node, not a copy: a chain begun on a temporary must be copied
    // or used before the statement ends.
    Node& tag(std::string tag);
    Node& id(std::string id);
    Node& inactive();
    Node& active();
    Node& at(Vec position);
    Node& turn(Vec eulerDegrees);
    Node& scale(Vec scale);
    Node& add(std::string type, Json fields = Json::object(), bool enabled = true);
    Node& child(Node node);
    Node& children(std::vector<Node> nodes);

    const std::string& name() const { return name_; }
    const std::string& objectId() const { return id_; }
    Json json() const;

  private:
    std::string name_;
    std::string tag_ = "Untagged";
    std::string id_;
    bool active_ = true;
    Vec position_, rotation_, scale_{1, 1, 1};
    Json components_ = Json::array();
    std::vector<Node> children_;
};

}  // namespace content
