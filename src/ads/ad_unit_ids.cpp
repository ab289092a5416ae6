/*
 * Guards and steps the index into an ordered unit-id list: loaders check it before each request
 * and advance it after a failure.
 */
#include "ads/ad_unit_ids.h"

#include "platform/engine/core/component.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_info.h"

namespace bus {

bool hasUnitIdAt(const engine::Component& unit, const std::vector<std::string>& ids, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < ids.size()) return true;
    unit.log().error(unit.object().path() + ": " + unit.type().name + " has no AdUnitID at index " +
                     std::to_string(index) + " (it holds " + std::to_string(ids.size()) + ")");
    return false;
}

bool advanceToNextUnitId(const std::vector<std::string>& ids, int& count) {
    // With three ids, 0 and 1 step on and 2 wraps to 0. The signed cast makes an empty list
    // compare against -1, so it wraps too.
    if (count < static_cast<int>(ids.size()) - 1) {
        ++count;
        return true;
    }
    count = 0;
    return false;
}

}  // namespace bus
