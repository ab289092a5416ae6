/*
 * Builds a parsed scene into the world as staged objects, a limited number per step, and writes
 * component fields only once all the objects exist, so that a field can refer to an object later
 * in the file. The caller repeats step until it returns true or failed() holds, then commits; a
 * builder destroyed without a commit discards what it staged.
 */
#include "platform/engine/scene_builder.h"

#include "platform/engine/field_value_reader.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_parse_tree.h"
#include "platform/engine/world.h"

namespace engine {

SceneBuilder::SceneBuilder(World& world, const AssetCatalog& assets, std::shared_ptr<const ParsedScene> scene)
    : world_(world), assets_(assets), scene_(std::move(scene)) {
    created_.reserve(scene_->objects.size());
}

SceneBuilder::~SceneBuilder() {
    if (!committed_) discard();
}

// With 450 objects and a limit of 200, three calls create 200, 200 and 50, and the third also
// assigns the fields, which is not split up. False means either unfinished or failed.
bool SceneBuilder::step(std::size_t maxObjects) {
    if (finished_ || failed()) return finished_;
    for (std::size_t n = 0; n < maxObjects && created_.size() < scene_->objects.size(); ++n) {
        // The number created so far is also the index of the next entry, which is how a later call
        // resumes. Parents precede children in the list, so created_[spec.parent] is already
        // there.
        const ObjectSpec& spec = scene_->objects[created_.size()];
        SceneObject& object = spec.parent < 0 ? world_.createStaged(spec.name)
                                              : world_.createObject(spec.name, created_[spec.parent]);
        if (spec.parent < 0) roots_.emplace_back(object);
        object.setTag(spec.tag);
        object.setActive(spec.active);
        object.setLocalPosition(spec.position);
        object.setLocalEulerAngles(spec.rotation);
        object.setLocalScale(spec.scale);
        for (const ComponentSpec& c : spec.components) {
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
        const ObjectSpec& spec = scene_->objects[i];
        const auto& components = created_[i]->components();
        for (std::size_t c = 0; c < spec.components.size(); ++c) {
            const ComponentSpec& cs = spec.components[c];
            std::string problem;
            if (cs.fields &&
                !values.readComponentFields(*cs.type, *cs.fields, components[c].get(), problem)) {
                error_ = scene_->source + ": " + spec.path + ": " + problem;
                return false;
            }
        }
    }
    return true;
}

float SceneBuilder::progress() const {
    if (finished_) return 1.0f;
    std::size_t total = scene_->objects.size();
    // Creation fills the first nine tenths, so 100 of 200 objects gives 0.45; 1 is kept for when
    // the fields are in.
    return total == 0 ? 0.0f : 0.9f * static_cast<float>(created_.size()) / static_cast<float>(total);
}

std::vector<Ref<SceneObject>> SceneBuilder::commit() {
    committed_ = true;
    world_.commitStaged(roots_);
    return roots_;
}

void SceneBuilder::discard() {
    // Set here too, so the destructor does not discard a second time.
    committed_ = true;
    world_.discardStaged(roots_);
    roots_.clear();
    created_.clear();
}

}  // namespace engine
