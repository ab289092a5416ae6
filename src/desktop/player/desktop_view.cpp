/*
 * Draws a frame from back to front: the 3D scene, the game's UI, the ads, the load error screen,
 * then the statistics and the save notice, each able to cover what came before. onRender works out
 * the canvas view and the UI layers once and passes them on to the steps that need them. The pass
 * timer runs alongside, and breakdown turns its figures, the swap times and the scene's counts
 * into one line of text for the overlay and the end-of-run report.
 */
#include "desktop/player/desktop_view.h"

#include <cstdio>
#include <vector>

#include "desktop/input/desktop_input.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/prefs/preferences.h"

namespace desktop {

// The helpers hold on to one another, so their order in the class matters: painter, text and
// sprites come before the sprite drawer, and the meshes, baker and timer before the scene.
DesktopView::DesktopView(engine::Engine& engine, GlWindow& window, const engine::AssetCatalog& assets,
                         ProblemLog& problems, const std::filesystem::path& fontFile, AdOverlay& ads,
                         LoadErrorScreen& loadError, DesktopInput& input, const FrameStats& stats)
    : EngineSystem(engine::SystemSlot::HostDrawing),
      engine_(engine),
      window_(window),
      ads_(ads),
      loadError_(loadError),
      input_(input),
      stats_(stats),
      text_(fontFile),
      sprites_(assets, problems),
      spriteDrawer_(painter_, text_, sprites_),
      baker_(spriteDrawer_, sprites_),
      meshes_(assets, problems),
      scene_(meshes_, baker_, &timer_),
      ui_(spriteDrawer_) {}

void DesktopView::onRender() {
    if (!drawing_ || input_.minimised()) return;
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    // Set anew each frame, since the overlay can be switched on and off during play.
    timer_.setEnabled(passTimes_ || input_.controls().statsOverlay());
    CanvasView view = input_.view();
    // The UI is laid out before the view is drawn, so that the view leaves out what the UI will hide.
    std::vector<UiLayer> layers = UiLayers::inDrawOrder(engine_.world());
    scene_.draw(engine_.world(), dw, dh, ui_.cover(layers, view));
    // This pass takes in everything from here to timer_.end(), so ads, overlays and notices count
    // as UI time.
    timer_.begin(PassTimer::Ui);
    ui_.draw(engine_.world(), layers, view, &input_.controls().focus());
    ads_.draw(painter_, text_, view);
    loadError_.draw(painter_, text_, view);
    // The figures shown belong to earlier frames, since this one is still being drawn and timed.
    if (input_.controls().statsOverlay()) drawStats(view);
    drawSaveNotice(view);
    text_.endFrame();
    timer_.end();
    timer_.endFrame();
}

std::string DesktopView::breakdown(bool mean) const {
    std::string out;
    char part[64];
    for (std::size_t p = 0; p < PassTimer::kPasses; ++p) {
        auto pass = static_cast<PassTimer::Pass>(p);
        // Pass times are in milliseconds already, whereas the swap times below are in seconds and
        // need the factor of 1000.
        std::snprintf(part, sizeof part, "%s%s %.2f", p ? ", " : "", PassTimer::kNames[p],
                      mean ? timer_.meanMs(pass) : timer_.lastMs(pass));
        out += part;
    }
    std::snprintf(part, sizeof part, ", swap %.2f ms; ",
                  (mean ? stats_.meanSwap() : stats_.lastSwap()) * 1000.0);
    out += part;
    // The counts are read the same way whatever `mean` says, and shadow draws are added to the
    // ordinary ones.
    const SceneRenderer::Counts& c = scene_.counts();
    std::snprintf(part, sizeof part, "%d draws, %ld triangles", c.draws + c.shadowDraws,
                  c.triangles + c.shadowTriangles);
    out += part;
    return out;
}

void DesktopView::drawStats(const CanvasView& view) {
    char line[128];
    std::snprintf(line, sizeof line, "%.1f fps  %.2f ms", stats_.recentRate(), stats_.last() * 1000.0);
    // The second line says which pass a slow frame spent its time in.
    std::string passes = breakdown(false);
    // The origin is the centre and y points up. With half sizes of 960 and 540 the panel's top
    // left corner is (-940, 520), and its two 50-unit lines reach down to 420.
    float left = -view.halfWidth() + 20, top = view.halfHeight() - 20;
    constexpr float kWidth = 1500;
    painter_.begin(view.projection());
    painter_.shape({left + kWidth / 2, top - 50, kWidth, 100, 0, {0, 0, 0, 0.6f}, 1}, UiPainter::Shape::Rect);
    text_.draw(painter_, line, 34, engine::Color::white(), {left + 12, top - 50, left + kWidth, top},
               engine::TextAlignment::Left, view.pixelsPerUnit());
    text_.draw(painter_, passes, 24, engine::Color::white(), {left + 12, top - 100, left + kWidth, top - 50},
               engine::TextAlignment::Left, view.pixelsPerUnit());
}

// A thin strip along the bottom edge that takes no touches: the player keeps playing, and knows that what
// they earn now is not on disk yet.
void DesktopView::drawSaveNotice(const CanvasView& view) {
    const std::string& notice = engine_.preferences().saveProblem();
    if (notice.empty()) return;
    constexpr float kWidth = 1100, kHeight = 44;
    // With a half height of 540 the strip runs from -534 up to -490, 6 units clear of the edge.
    const float bottom = -view.halfHeight() + 6;
    painter_.begin(view.projection());
    painter_.shape({0, bottom + kHeight / 2, kWidth, kHeight, 0, {0.35f, 0.05f, 0.05f, 0.75f}, 1},
                   UiPainter::Shape::Rect);
    text_.draw(painter_, notice, 26, engine::Color::white(),
               {-kWidth / 2, bottom, kWidth / 2, bottom + kHeight}, engine::TextAlignment::Center,
               view.pixelsPerUnit());
}

}  // namespace desktop
