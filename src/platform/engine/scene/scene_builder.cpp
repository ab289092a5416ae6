/*
 * Turns a parsed scene into staged world objects, then fills in their fields. Repeated step()
 * calls create objects in the scene's order, and the call that creates the last one also assigns
 * the fields. After that, commit() hands the roots to the world, while a builder destroyed without
 * it discards them.
 */
#include "platform/engine/scene/scene_builder.h"

#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/scene/field_value_reader.h"
#include "platform/engine/scene/scene_parse_tree.h"

namespace engine {

SceneBuilder::SceneBuilder(World& world, const AssetCatalog& assets, std::shared_ptr<const ParsedScene> scene)
    : world_(world), assets_(assets), scene_(std::move(scene)) {
    created_.reserve(scene_->objects.size());
}

SceneBuilder::~SceneBuilder() {
    if (!committed_) discard();
}

bool SceneBuilder::step(std::size_t maxObjects) {
    if (finished_ || failed()) return finished_;
    // The size of created_ is also the index of the next entry, so each call resumes where the
    // last stopped: 25 objects at 10 a call take three.
    for (std::size_t n = 0; n < maxObjects && created_.size() < scene_->objects.size(); ++n) {
        const ObjectEntry& entry = scene_->objects[created_.size()];
        // A parent is looked up by index in created_, so it has to come before its children in the
        // scene.
        SceneObject& object = entry.parent < 0 ? world_.createStaged(entry.name)
                                               : world_.createObject(entry.name, created_[entry.parent]);
        if (entry.parent < 0) roots_.emplace_back(object);
        object.setTag(entry.tag);
        object.setActive(entry.active);
        object.setLocalPosition(entry.position);
        object.setLocalEulerAngles(entry.rotation);
        object.setLocalScale(entry.scale);
        for (const ComponentEntry& c : entry.components) {
            Component* component = object.addComponent(*c.type);
            component->setEnabled(c.enabled);
        }
        created_.push_back(&object);
    }
    if (created_.size() < scene_->objects.size()) return false;
    finished_ = assignFields();
    return finished_;
}

bool SceneBuilder::assignFields() {
    FieldValueReader values(*scene_, assets_, &created_);
    for (std::size_t i = 0; i < scene_->objects.size(); ++i) {
        const ObjectEntry& entry = scene_->objects[i];
        // Entries and components are paired by position, which relies on step() having added them
        // in this same order.
        const auto& components = created_[i]->components();
        for (std::size_t c = 0; c < entry.components.size(); ++c) {
            const ComponentEntry& ce = entry.components[c];
            std::string problem;
            if (ce.fields &&
                !values.readComponentFields(*ce.type, *ce.fields, components[c].get(), problem)) {
                error_ = oneLineError(scene_->source + ": " + entry.path + ": " + problem);
                return false;
            }
        }
    }
    return true;
}

float SceneBuilder::progress() const {
    if (finished_) return 1.0f;
    std::size_t total = scene_->objects.size();
    // Creation fills the first 0.9, so 5 of 10 objects give 0.45; only assigned fields bring it to
    // 1.
    return total == 0 ? 0.0f : 0.9f * static_cast<float>(created_.size()) / static_cast<float>(total);
}

std::vector<Ref<SceneObject>> SceneBuilder::commit() {
    // Set first so that the destructor leaves the roots alone from here on.
    committed_ = true;
    world_.commitStaged(roots_);
    return roots_;
}

void SceneBuilder::discard() {
    committed_ = true;
    world_.discardStaged(roots_);
    roots_.clear();
    created_.clear();
}

}  // namespace engine
