#include "app/type_registration.h"

#include "platform/controls/control_types.h"
#include "platform/engine/widget_types.h"
#include "progress/register_progress_types.h"

namespace app {

void registerAllTypes() {
    engine::registerWidgetTypes();
    controls::registerControlTypes();
    bus::registerProgressTypes();
}

}  // namespace app
