/*
 * Spreads a catalogue of icons and links over the child buttons of one parent object. awake sizes
 * the per-position lists and names each button after its position, so it has to run before a draw
 * or a tap. Each draw empties the positions, picks an entry for each in order, shows it, and
 * starts the wait that leads to the next draw. Taps look the entry up in link_index, which is why
 * they follow the latest draw.
 */
#include "ads/random_icons_handling.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/link_opener.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/button.h"

namespace bus {

namespace {

template <class T>
T* firstIn(engine::SceneObject& object) {
    const auto found = object.getComponentsInChildren<T>(true);
    return found.empty() ? nullptr : found.front();
}

// Accepts a name only if all of it is a number: "12" gives 12, while "12a" and an empty name give
// nothing.
std::optional<int> positionNamed(const std::string& name) {
    int position = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), position);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return position;
}

}  // namespace

void RandomIconsHandling::awake() {
    const int n = button_parent ? static_cast<int>(button_parent->childCount()) : 0;
    icon_positions.assign(n, {});
    anim.assign(n, {});
    link_index.assign(n, 0);
    icons_count = static_cast<int>(icon_info.size());
    for (int i = 0; i < n; ++i)
        bindPosition(i, *button_parent->child(i));
}

// The tap reads the position back from the button's name, so it always opens what is shown there.
void RandomIconsHandling::bindPosition(int position, engine::SceneObject& child) {
    if (engine::Image* image = firstIn<engine::Image>(child)) {
        icon_positions[position] = image;
        anim[position] = image->object().getComponent<engine::SimpleAnimation>();
    }
    engine::Button* button = firstIn<engine::Button>(child);
    if (!button) return;
    button->object().setName(std::to_string(position));
    // The listener holds Refs and tests both, so a tap that comes after either object is gone does
    // nothing.
    button->addListener(
        [self = engine::Ref<RandomIconsHandling>(this), tapped = engine::Ref<engine::Button>(button)] {
            if (!self || !tapped) return;
            if (const auto index = positionNamed(tapped->object().name())) self->GameLinks(*index);
        });
}

void RandomIconsHandling::StartUpdateIcon() {
    if (!icon_info.empty()) UpdateIcons();
}

void RandomIconsHandling::StopUpdateIcon() {
    stopAllRoutines();
}

void RandomIconsHandling::UpdateIcons() {
    const int n = static_cast<int>(link_index.size());
    for (int i = 0; i < n; ++i)
        clearPosition(i);
    // Positions are filled in rising order because each pick is compared with the ones before it.
    for (int i = 0; i < n; ++i) {
        link_index[i] = DuplicationCheck(i);
        showPosition(i);
    }
    startRoutine(waitForUpdate());
}

engine::Routine RandomIconsHandling::waitForUpdate() {
    co_await engine::wait(kRedrawSeconds);
    UpdateIcons();
}

// A position past the size of the catalogue stays cleared: every game is shown once already, and no
// draw could find it one that is not.
int RandomIconsHandling::DuplicationCheck(int index) {
    if (index < 0) return 0;
    // icons_count dates from awake, so the smaller of the two keeps a draw inside a catalogue that
    // has since shrunk: 6 counted then and 4 present now gives 4.
    const int count = std::min(icons_count, static_cast<int>(icon_info.size()));
    if (index >= count) return kCleared;
    engine::Random& random = engine().random();
    int entry = random.range(0, count);
    // A free entry is sure to exist, since index is below count: with 4 entries, position 3 has at
    // most 3 taken before it.
    while (shownBefore(index, entry))
        entry = random.range(0, count);
    return entry;
}

bool RandomIconsHandling::shownBefore(int position, int entry) const {
    for (int earlier = position - 1; earlier >= 0; --earlier) {
        if (link_index[earlier] == entry) return true;
    }
    return false;
}

void RandomIconsHandling::GameLinks(int index) {
    if (index < 0 || index >= static_cast<int>(link_index.size())) return;
    const int entry = link_index[index];
    // A cleared position holds -1 and is turned away here, so tapping an empty button opens
    // nothing.
    if (entry < 0 || entry >= static_cast<int>(icon_info.size())) return;
    engine().system<engine::LinkOpener>().open(icon_info[entry].link);
}

void RandomIconsHandling::clearPosition(int position) {
    link_index[position] = kCleared;
    if (engine::Image* image = icon_positions[position].get()) image->sprite = {};
    if (engine::SimpleAnimation* animation = anim[position].get()) animation->stop();
}

void RandomIconsHandling::showPosition(int position) {
    const int entry = link_index[position];
    if (entry == kCleared) return;
    if (engine::Image* image = icon_positions[position].get()) image->sprite = icon_info[entry].icon;
    if (engine::SimpleAnimation* animation = anim[position].get()) animation->play();
}

}  // namespace bus
