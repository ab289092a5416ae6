#pragma once

#include <cstdint>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// The guidance arrow: it faces the next checkpoint to drive to, and finds one by itself when it has
// nothing to face.
class Arrow : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Arrow>& t) { t.name("Arrow").field("Target", &Arrow::Target); }

    inline static engine::Ref<Arrow> Instance;

    void awake() override;
    void update() override;

    engine::Ref<engine::SceneObject> Target;

  private:
    engine::SceneObject* activeCheckpoint();

    std::uint64_t searchedAt_ = 0;  // The world's structure version of the last search.
    engine::Ref<engine::SceneObject> lastFound_;
};

}  // namespace bus
