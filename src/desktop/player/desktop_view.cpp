#include "desktop/player/desktop_view.h"

#include <cstdio>

#include "desktop/input/desktop_input.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/prefs/preferences.h"

namespace desktop {

DesktopView::DesktopView(engine::Engine& engine, GlWindow& window, const engine::AssetCatalog& assets,
                         ProblemLog& problems, const std::filesystem::path& fontFile, AdOverlay& ads,
                         const DesktopInput& input, const FrameStats& stats)
    : engine_(engine),
      window_(window),
      ads_(ads),
      input_(input),
      stats_(stats),
      text_(fontFile),
      sprites_(assets, problems),
      spriteDrawer_(painter_, text_, sprites_),
      baker_(spriteDrawer_, sprites_),
      meshes_(assets, problems),
      scene_(meshes_, baker_),
      ui_(spriteDrawer_) {}

void DesktopView::onRender() {
    if (!drawing_ || input_.minimised()) return;
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    scene_.draw(engine_.world(), dw, dh);
    CanvasView view = input_.view();
    ui_.draw(engine_.world(), view);
    ads_.draw(painter_, text_, view);
    if (input_.controls().statsOverlay()) drawStats(view);
    drawSaveNotice(view);
    text_.endFrame();
}

void DesktopView::drawStats(const CanvasView& view) {
    char line[128];
    std::snprintf(line, sizeof line, "%.1f fps  %.2f ms  %d meshes", stats_.recentRate(),
                  stats_.last() * 1000.0, scene_.drawnMeshes());
    float left = -view.halfWidth() + 20, top = view.halfHeight() - 20;
    engine::Widget::Rect r{left, top - 60, left + 700, top};
    painter_.begin(view.projection());
    painter_.shape({left + 350, top - 30, 700, 60, 0, {0, 0, 0, 0.6f}, 1}, UiPainter::Shape::Rect);
    text_.draw(painter_, line, 34, engine::Color::white(), {r.left + 12, r.bottom, r.right, r.top},
               engine::TextAlignment::Left, view.pixelsPerUnit());
}

// A thin strip along the bottom edge that takes no touches: the player keeps playing, and knows that what
// they earn now is not on disk yet.
void DesktopView::drawSaveNotice(const CanvasView& view) {
    const std::string& notice = engine_.preferences().saveProblem();
    if (notice.empty()) return;
    constexpr float kWidth = 1100, kHeight = 44;
    const float bottom = -view.halfHeight() + 6;
    painter_.begin(view.projection());
    painter_.shape({0, bottom + kHeight / 2, kWidth, kHeight, 0, {0.35f, 0.05f, 0.05f, 0.75f}, 1},
                   UiPainter::Shape::Rect);
    text_.draw(painter_, notice, 26, engine::Color::white(),
               {-kWidth / 2, bottom, kWidth / 2, bottom + kHeight}, engine::TextAlignment::Center,
               view.pixelsPerUnit());
}

}  // namespace desktop
