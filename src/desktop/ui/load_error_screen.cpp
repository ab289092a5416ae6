/*
 * Covers the window and takes pointer presses for as long as the scene manager holds a load
 * failure, the one state that decides whether it is up. Drawing and hit testing read the same
 * button rectangle in canvas units, so the button is pressed where it is painted. Going back
 * clears the failure, which takes the screen down, and then loads the menu scene.
 */
#include "desktop/ui/load_error_screen.h"

#include "platform/engine/scene/scene_manager.h"

namespace desktop {

namespace {

constexpr engine::Color kCurtain{0.08f, 0.06f, 0.07f, 0.97f};
constexpr engine::Color kButton{0.2f, 0.55f, 0.9f, 1};
constexpr engine::Color kWhite = engine::Color::white();

UiPainter::Quad quadFor(const engine::Widget::Rect& r, engine::Color color) {
    return UiPainter::Quad::covering(r.left, r.bottom, r.right, r.top, color);
}

}  // namespace

bool LoadErrorScreen::covering() const {
    return scenes_.loadFailure().has_value();
}

engine::Widget::Rect LoadErrorScreen::menuButton() {
    return {-220, -260, 220, -150};
}

bool LoadErrorScreen::pointerDown(float canvasX, float canvasY, const CanvasView&) {
    if (!covering()) return false;
    const engine::Widget::Rect b = menuButton();
    // The edges count as hits, so a press at exactly (220, -150) still goes back. A press beside
    // the button does nothing but is reported as taken all the same.
    if (canvasX >= b.left && canvasX <= b.right && canvasY >= b.bottom && canvasY <= b.top) backToMenu();
    return true;
}

void LoadErrorScreen::backToMenu() {
    // Cleared before the load, so a failure that the menu scene's own load records is not wiped.
    scenes_.clearLoadFailure();
    scenes_.loadScene(menuScene_);
}

void LoadErrorScreen::draw(UiPainter& painter, TextRenderer& text, const CanvasView& view) {
    const auto& failure = scenes_.loadFailure();
    if (!failure) return;
    painter.begin(view.projection());
    const float halfW = view.halfWidth(), halfH = view.halfHeight(), ppu = view.pixelsPerUnit();
    // Sized by the window's extent rather than the reference canvas, so the margins are covered
    // too; painted first to lie under the texts.
    painter.shape(quadFor({-halfW, -halfH, halfW, halfH}, kCurtain), UiPainter::Shape::Rect);
    text.draw(painter, "This part of the game could not be loaded", 64, kWhite, {-halfW, 180, halfW, 300},
              engine::TextAlignment::Center, ppu);
    // With a half width of 960 the message runs from -816 to 816, clear of the window's sides.
    text.draw(painter, *failure, 32, kWhite, {-halfW * 0.85f, -80, halfW * 0.85f, 150},
              engine::TextAlignment::Center, ppu);
    const engine::Widget::Rect b = menuButton();
    painter.shape(quadFor(b, kButton), UiPainter::Shape::Rect);
    text.draw(painter, "Back to menu", 44, kWhite, b, engine::TextAlignment::Center, ppu);
}

}  // namespace desktop
