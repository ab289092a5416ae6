/*
 * Builds ready-made scene objects by giving a new Node one component, or two for a solid, with the
 * fields filled in. The nodes are returned by value, so a caller can go on chaining setters or
 * hang them under a parent. The chains begin on a temporary and end in a reference to it; the
 * return type Node makes a copy before the temporary goes, where returning a reference would leave
 * it dangling.
 */
#include "parts.h"

namespace content {

Node shape(const std::string& name, const std::string& mesh, Vec size, Rgb tint) {
    return Node(name).add("MeshRenderer", {{"mesh", mesh}, {"color", color(tint)}, {"size", vec(size)}});
}

// The collider takes the size of the drawn mesh, so the two agree whatever size is asked for. It
// is a box for every mesh, so a round one still collides as a box.
Node solid(const std::string& name, const std::string& mesh, Vec size, Rgb tint) {
    return shape(name, mesh, size, tint).add("BoxCollider", {{"size", vec(size)}});
}

Node lamp(const std::string& name, Vec size, Rgb tint, const std::string& mesh) {
    return Node(name).add("MeshRenderer", {{"mesh", mesh},
                                           {"color", color(tint)},
                                           {"size", vec(size)},
                                           {"castShadows", false},
                                           {"emissive", true}});
}

Node canvas(const std::string& name) {
    return Node(name).add("Canvas", {{"sortOrder", 0}});
}

// The standard box is 600 wide and 80 high; passing both sizes picks the longer overload, so this
// call does not recurse.
Node label(const std::string& name, const std::string& text, int fontSize, Vec at) {
    return label(name, text, fontSize, at, 600, 80);
}

Node label(const std::string& name, const std::string& text, int fontSize, Vec at, double width,
           double height) {
    return Node(name).at(at).add("Text", {{"text", text},
                                          {"fontSize", fontSize},
                                          {"alignment", "Center"},
                                          {"width", num(width)},
                                          {"height", num(height)}});
}

Node picture(const std::string& name, const std::string& sprite, double width, double height, Vec at) {
    return Node(name).at(at).add("Image",
                                 {{"sprite", sprite}, {"width", num(width)}, {"height", num(height)}});
}

// A dialog takes the fingers that land on it, so nothing behind it is pressed through it.
Node panel(const std::string& name, double width, double height) {
    // The dialog starts inactive and stays so until something activates it.
    return Node(name).inactive().add("Image", {{"sprite", "panel_background"},
                                               {"width", num(width)},
                                               {"height", num(height)},
                                               {"raycastTarget", true}});
}

Node commandButton(const std::string& name, const std::string& handler, const std::string& component,
                   const std::string& sprite, Vec at, double width, double height) {
    // The name does double duty: it names the node and is the argument sent to the handler, so
    // renaming a button also changes what it sends.
    return button(name, sprite, at, Json::array({callOn(handler, component, "ControlsHandling", name)}),
                  width, height);
}

Node button(const std::string& name, const std::string& sprite, Vec at, Json onClick, double width,
            double height) {
    return Node(name).at(at).add("Button", {{"sprite", sprite},
                                            {"width", num(width)},
                                            {"height", num(height)},
                                            {"onClick", std::move(onClick)}});
}

Node pedal(const std::string& name, const std::string& sprite, Vec at, Json onPress, Json onRelease,
           double width, double height) {
    return Node(name).at(at).add("Button", {{"sprite", sprite},
                                            {"width", num(width)},
                                            {"height", num(height)},
                                            {"onPress", std::move(onPress)},
                                            {"onRelease", std::move(onRelease)}});
}

// The range starts at 0 and the slider begins at its middle: a maximum of 1 gives 0.5, a maximum
// of 4 gives 2.
Node slider(const std::string& name, Vec at, Json onChange, double maximum) {
    return Node(name).at(at).add("Slider", {{"minValue", 0},
                                            {"maxValue", num(maximum)},
                                            {"value", num(maximum / 2)},
                                            {"width", 500},
                                            {"height", 50},
                                            {"onValueChanged", std::move(onChange)}});
}

}  // namespace content
