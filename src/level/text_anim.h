#pragma once

#include <vector>

#include "level/text_type.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/image.h"

namespace bus {

// The level's message display: a picture shown for a few seconds.
class TextAnim : public engine::Component {
  public:
    static constexpr float kShownSeconds = 5;

    static void describe(engine::TypeBuilder<TextAnim>& t);

    void ShowText(TextType index);
    // The same by the message's number, for content that binds the operation.
    void ShowText(int index);

    engine::Ref<engine::Image> image;
    std::vector<engine::SpriteRef> sprites;

  private:
    void OffText();
};

}  // namespace bus
