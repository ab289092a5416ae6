#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/ref.h"

namespace engine {

class AssetCatalog;
class SceneObject;
class World;
struct ParsedScene;

// Creates a parsed scene's objects on the main thread, held back from the scene (staged) until
// commit(): in one go or in slices over several frames. Fields are assigned once every object exists,
// so references between them resolve; nothing gets a component call before commit().
class SceneBuilder {
  public:
    SceneBuilder(World& world, const AssetCatalog& assets, std::shared_ptr<const ParsedScene> scene);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Creates up to `maxObjects` more objects; once all exist, assigns the fields. True when finished;
    // false with failed() when a value only checkable on real components is wrong.
    bool step(std::size_t maxObjects);
    bool finished() const { return finished_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    float progress() const;  // 0..1 over creation and assignment.

    // Joins the built roots to the scene (their creation calls run now) and returns them.
    std::vector<Ref<SceneObject>> commit();
    // Throws the staged objects away without a single call.
    void discard();

  private:
    bool assignFields();

    World& world_;
    const AssetCatalog& assets_;
    std::shared_ptr<const ParsedScene> scene_;
    std::vector<SceneObject*> created_;
    std::vector<Ref<SceneObject>> roots_;
    bool finished_ = false;
    bool committed_ = false;
    std::string error_;
};

}  // namespace engine
