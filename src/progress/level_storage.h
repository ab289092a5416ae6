#pragma once

namespace engine {
class Component;
}

namespace bus {

class DataStorage;

// The run's DataStorage for a level component. The menus create it before any level can be opened; a
// level opened without them gets an error line naming the component, and the step that needed the
// run's choices is left out.
DataStorage* levelStorage(const engine::Component& asking);

}  // namespace bus
