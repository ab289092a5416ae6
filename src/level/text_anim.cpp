/*
 * Shows the picture of a message and hides it again after five seconds. ShowText checks the image
 * and the number, switches the image's object on, sets its sprite and schedules OffText.
 */
#include "level/text_anim.h"

#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "progress/scene_data.h"

namespace bus {

void TextAnim::describe(engine::TypeBuilder<TextAnim>& t) {
    t.name("TextAnim")
        .field("image", &TextAnim::image)
        .field("sprites", &TextAnim::sprites)
        .op("ShowText", static_cast<void (TextAnim::*)(int)>(&TextAnim::ShowText))
        .op("OffText", &TextAnim::OffText);
}

// Each message hides the picture on its own timer: a message shown soon after another goes with the
// first one's timer.
void TextAnim::ShowText(TextType index) {
    const int number = static_cast<int>(index);
    const std::string* name = engine::fieldTypeOf<TextType>().enumInfo->nameOf(number);
    if (!scene_data::assigned(*this, image, "image")) return;
    // A number outside TextType has no name and is refused first, so a negative one never reaches
    // the cast. A named message still needs a picture: with six sprites, message 6 is refused.
    if (!name || static_cast<std::size_t>(number) >= sprites.size()) {
        scene_data::complain(*this, "sprites", "has no picture for message " + std::to_string(number));
        return;
    }
    image->object().setActive(true);
    log().info(*name + "     " + std::to_string(number));
    image->sprite = sprites[static_cast<std::size_t>(number)];
    // The text must match the operation name given in describe.
    callLater("OffText", kShownSeconds);
}

void TextAnim::ShowText(int index) {
    ShowText(static_cast<TextType>(index));
}

void TextAnim::OffText() {
    if (image) image->object().setActive(false);
}

}  // namespace bus
