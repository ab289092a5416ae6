#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/script/command_result.h"

namespace engine {
class Component;
class SceneObject;
class World;
}  // namespace engine

namespace app {

// Finds what a script line names. PATH: an object path from its scene root ("Canvas/Dialogues/Pause")
// or the name of exactly one object, active or not, so a script can also check what is hidden.
// TARGET: a registered type name (its first instance on an active object) or PATH:Type.
class SceneLookup {
  public:
    template <class T>
    struct Found {
        T* value = nullptr;
        CommandResult failure;  // Failed when nothing fits.

        explicit operator bool() const { return value != nullptr; }
    };

    explicit SceneLookup(const engine::World& world) : world_(world) {}

    Found<engine::SceneObject> object(std::string_view path) const;
    // Every live object the path names: those at the path, or else those of that name.
    std::vector<engine::SceneObject*> matching(std::string_view path) const;
    Found<engine::Component> target(std::string_view target) const;
    // The component of a registered type (or one derived from it) on `object`.
    Found<engine::Component> component(const engine::SceneObject& object, std::string_view typeName) const;

  private:
    Found<engine::Component> firstActiveInstance(std::string_view typeName) const;

    const engine::World& world_;
};

}  // namespace app
