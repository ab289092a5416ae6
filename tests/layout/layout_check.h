#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/render/text_measure.h"
#include "desktop/ui/canvas_view.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/ui/widget_visibility.h"

namespace engine {
class Widget;
class World;
}  // namespace engine

namespace layouttest {

struct WindowSize {
    int width, height;
};

// The window sizes every screen must work at: 16:9 small and large, a phone's 20:9, and 4:3.
inline const std::vector<WindowSize> kWindowSizes = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}};

// Why a control the player should reach is out of reach, by the game's one rule for "a widget the player
// can see and touch", less what a layout means to hide: the screen behind a dialog, a scroll strip's
// buttons beyond the window's edge. nullopt when nothing is wrong.
std::optional<std::string> layoutFault(engine::World& world, const engine::Widget& widget,
                                       const std::vector<engine::Widget::Rect>& banners,
                                       engine::WidgetVisibility::CanvasSize canvas);

// Every fault of the screen as it stands, at one window size: one line each, naming the widget.
std::vector<std::string> layoutFaults(
    engine::World& world, const std::vector<engine::ads::SimulatedAdNetwork::VisibleBanner>& banners,
    WindowSize size, desktop::TextMeasure& measure);

}  // namespace layouttest
