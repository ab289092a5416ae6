/*
 * Shows the simulated network's ads over the game and takes touches while a full-screen ad is up.
 * It holds no ad state of its own: drawing, covering and hit testing each ask the network afresh.
 * Banner positions come from BannerRects and the close button's from closeButton(), so what is
 * drawn and what is reported or touched share the same rectangles.
 */
#include "desktop/ui/ad_overlay.h"

#include "desktop/ui/banner_rects.h"

#include <cmath>
#include <string>

#include "platform/ads_sdk/ad_names.h"
#include "platform/ads_sdk/simulated_ad_network.h"
#include "platform/engine/ui/canvas.h"

namespace desktop {

namespace ads = engine::ads;

namespace {

constexpr engine::Color kBanner{0.97f, 0.87f, 0.35f, 0.95f};
constexpr engine::Color kBannerText{0.15f, 0.12f, 0.05f, 1};
constexpr engine::Color kCurtain{0.06f, 0.07f, 0.1f, 0.96f};
constexpr engine::Color kWhite = engine::Color::white();
constexpr engine::Color kCloseFace{0.85f, 0.2f, 0.2f, 1};
// Canvas units, like the margin below.
constexpr float kCloseSize = 110;
constexpr float kCloseMargin = 40;

UiPainter::Quad quadFor(const engine::Widget::Rect& r, engine::Color color) {
    return UiPainter::Quad::covering(r.left, r.bottom, r.right, r.top, color);
}

}  // namespace

bool AdOverlay::covering() const {
    return network_.currentOverlay().has_value();
}

// Banners are listed even under a full-screen ad, so the rectangles can overlap. The canvas has
// its origin in the middle, hence the negative left and bottom edges.
std::vector<engine::Widget::Rect> AdOverlay::cover(const CanvasView& view) const {
    std::vector<engine::Widget::Rect> rects;
    if (covering())
        rects.push_back({-view.halfWidth(), -view.halfHeight(), view.halfWidth(), view.halfHeight()});
    for (const auto& placed : BannerRects::on(network_.visibleBanners(), view))
        rects.push_back(placed.rect);
    return rects;
}

engine::Widget::Rect AdOverlay::closeButton(const CanvasView& view) {
    // Measured from the top right corner: on a canvas with half sizes 960 and 540, the button
    // spans 810 to 920 across and 390 to 500 up.
    float right = view.halfWidth() - kCloseMargin, top = view.halfHeight() - kCloseMargin;
    return {right - kCloseSize, top - kCloseSize, right, top};
}

bool AdOverlay::pointerDown(float canvasX, float canvasY, const CanvasView& view) {
    if (!covering()) return false;
    engine::Widget::Rect close = closeButton(view);
    // The test uses the whole square, edges included, though a circle is drawn, so a touch just
    // outside the circle's curve still closes. A touch elsewhere is swallowed without effect.
    if (canvasX >= close.left && canvasX <= close.right && canvasY >= close.bottom && canvasY <= close.top)
        network_.closeEarly();
    return true;
}

void AdOverlay::close() {
    network_.closeEarly();
}

void AdOverlay::draw(UiPainter& painter, TextRenderer& text, const CanvasView& view) {
    // Sets the projection and blending for both steps below. Banners go first, so the full-screen
    // curtain is painted over them.
    painter.begin(view.projection());
    drawBanners(painter, text, view);
    drawFullScreen(painter, text, view);
}

void AdOverlay::drawBanners(UiPainter& painter, TextRenderer& text, const CanvasView& view) {
    for (const auto& [banner, r] : BannerRects::on(network_.visibleBanners(), view)) {
        painter.shape(quadFor(r, kBanner), UiPainter::Shape::Rect);
        std::string label = "Test banner: " + banner.format.label() + " (" + banner.unitId + ")";
        // The text takes 35% of the banner's height, up to 36 units: a banner 60 high gets 21.
        text.draw(painter, label, std::min(36.0f, (r.top - r.bottom) * 0.35f), kBannerText, r,
                  engine::TextAlignment::Center, view.pixelsPerUnit());
    }
}

void AdOverlay::drawFullScreen(UiPainter& painter, TextRenderer& text, const CanvasView& view) {
    auto overlay = network_.currentOverlay();
    if (!overlay) return;
    float halfW = view.halfWidth(), halfH = view.halfHeight();
    painter.shape(quadFor({-halfW, -halfH, halfW, halfH}, kCurtain), UiPainter::Shape::Rect);
    float ppu = view.pixelsPerUnit();
    // Text is centred vertically in its rectangle, so y is the middle of the line. The box spans
    // the full canvas width, and a longer string wraps.
    auto line = [&](const std::string& s, float y, float size) {
        text.draw(painter, s, size, kWhite, {-halfW, y - size, halfW, y + size},
                  engine::TextAlignment::Center, ppu);
    };
    line("Test ad: " + std::string(ads::kindName(overlay->kind)), 160, 80);
    line(overlay->unitId, 40, 40);
    // Rounded up, so 0.2 seconds left still reads as 1 and the finished message waits for zero. A
    // negative time counts as zero.
    int left = static_cast<int>(std::ceil(std::max(0.0, overlay->secondsLeft)));
    line(left > 0 ? "Ends in " + std::to_string(left) + " s" : "Ad finished", -80, 56);
    if (overlay->rewardEarned) line("Reward earned", -180, 44);
    engine::Widget::Rect close = closeButton(view);
    painter.shape(quadFor(close, kCloseFace), UiPainter::Shape::Circle);
    text.draw(painter, "X", kCloseSize * 0.5f, kWhite, close, engine::TextAlignment::Center, ppu);
}

}  // namespace desktop
