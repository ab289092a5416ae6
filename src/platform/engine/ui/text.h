#pragma once

#include <string>

#include "platform/engine/core/color.h"
#include "platform/engine/ui/widget.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

void describe(EnumBuilder<TextAlignment>& e);

// A label in a widget's rectangle. Labels never take a finger: what is under them does.
class Text : public Widget {
  public:
    static void describe(TypeBuilder<Text>& t) {
        t.name("Text")
            .field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment);
        describeRect(t);
    }

    bool catchesPointer() const override { return false; }

    std::string text;
    int fontSize = 36;
    Color color;
    TextAlignment alignment = TextAlignment::Left;
};

}  // namespace engine
