#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

// Opens and closes the object it sits on, for buttons bound in scene data: a notice's own close button,
// or a button that clears a notice before it acts.
class PanelSwitch : public Component {
  public:
    static void describe(TypeBuilder<PanelSwitch>& t) {
        t.name("PanelSwitch").op("Open", &PanelSwitch::open).op("Close", &PanelSwitch::close);
    }

    void open();
    void close();
};

}  // namespace engine
