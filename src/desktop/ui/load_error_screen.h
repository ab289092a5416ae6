#pragma once

#include "desktop/render/text_renderer.h"
#include "desktop/render/ui_painter.h"
#include "desktop/ui/canvas_view.h"
#include "platform/engine/ui/widget.h"

namespace engine {
class SceneManager;
}

namespace desktop {

// A scene that did not load leaves the player nowhere: this covers the window with the line that says
// which file and what is wrong, and a button (or Escape, or Enter) back to the menu scene.
class LoadErrorScreen {
  public:
    LoadErrorScreen(engine::SceneManager& scenes, int menuScene) : scenes_(scenes), menuScene_(menuScene) {}

    bool covering() const;
    // A finger coming down while the screen is up; true when the screen took it (always, then).
    bool pointerDown(float canvasX, float canvasY, const CanvasView& view);
    void backToMenu();

    void draw(UiPainter& painter, TextRenderer& text, const CanvasView& view);

    // The button, in canvas units.
    static engine::Widget::Rect menuButton();

  private:
    engine::SceneManager& scenes_;
    int menuScene_;
};

}  // namespace desktop
