#pragma once

#include <string>

#include "node.h"

// Builders for the pieces that every kind of content is made of: drawn solids, trigger volumes and
// the widgets of the screens.
namespace content {

// Drawn only.
Node shape(const std::string& name, const std::string& mesh, Vec size, Rgb tint);
// Drawn and solid: a static box unless an ancestor carries a body.
Node solid(const std::string& name, const std::string& mesh, Vec size, Rgb tint);
Node trigger(const std::string& name, Vec size);
// Glowing, unlit and casting no shadow.
Node lamp(const std::string& name, Vec size, Rgb tint, const std::string& mesh = "sphere");

Node canvas(const std::string& name);
Node group(const std::string& name, Vec at = {});
Node label(const std::string& name, const std::string& text, int fontSize, Vec at = {});
// A label with a box of its own size, for texts longer than a line of the standard box.
Node label(const std::string& name, const std::string& text, int fontSize, Vec at, double width,
           double height);
Node picture(const std::string& name, const std::string& sprite, double width, double height, Vec at = {});
Node panel(const std::string& name, double width, double height);
// A button sending its own name to `handler` (an id) through ControlsHandling.
Node commandButton(const std::string& name, const std::string& handler, const std::string& component,
                   const std::string& sprite, Vec at, double width = 260, double height = 90);
Node button(const std::string& name, const std::string& sprite, Vec at, Json onClick, double width = 260,
            double height = 90);
// Acts while a finger stays on it: `onPress` when it comes down, `onRelease` when it lifts.
Node pedal(const std::string& name, const std::string& sprite, Vec at, Json onPress, Json onRelease,
           double width, double height);
Node slider(const std::string& name, Vec at, Json onChange, double maximum = 1);

}  // namespace content
