/*
 * Words the error lines for scene data and looks up children with a check. Messages go to the
 * owner's own log and nothing is thrown, so a caller learns of a failed lookup only from the
 * nullptr it gets back.
 */
#include "progress/scene_data.h"

#include "platform/engine/core/type_info.h"

namespace bus::scene_data {

std::string where(const engine::Component& owner, std::string_view field) {
    return owner.object().path() + ": " + owner.type().name + "." + std::string(field);
}

void complain(const engine::Component& owner, std::string_view field, std::string_view problem) {
    owner.log().error(where(owner, field) + " " + std::string(problem));
}

void foundNone(const engine::Component& owner, std::string_view what) {
    owner.log().error(owner.object().path() + ": " + owner.type().name + " found no " + std::string(what));
}

engine::SceneObject* childOf(const engine::Component& owner, const engine::SceneObject* holder, int index,
                             std::string_view field) {
    if (!holder) {
        complain(owner, field, "is not set");
        return nullptr;
    }
    // The sign is tested before the cast, which would turn -1 into a huge index; it is reported as
    // "has no child -1" instead.
    engine::SceneObject* child = index >= 0 ? holder->child(static_cast<std::size_t>(index)) : nullptr;
    if (!child) complain(owner, field, "has no child " + std::to_string(index));
    return child;
}

}  // namespace bus::scene_data
