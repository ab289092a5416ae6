#pragma once

#include <memory>
#include <string>

#include "desktop/player/frame_stats.h"
#include "desktop/render/gl_window.h"
#include "desktop/render/mesh_library.h"
#include "desktop/render/pass_timer.h"
#include "desktop/render/scene_renderer.h"
#include "desktop/render/sprite_baker.h"
#include "desktop/render/sprite_drawer.h"
#include "desktop/render/sprite_library.h"
#include "desktop/render/text_renderer.h"
#include "desktop/render/ui_painter.h"
#include "desktop/ui/ad_overlay.h"
#include "desktop/ui/load_error_screen.h"
#include "desktop/ui/ui_drawer.h"
#include "platform/engine/core/engine_system.h"

namespace engine {
class AssetCatalog;
class Engine;
}  // namespace engine

namespace desktop {

class DesktopInput;

// Draws each frame after the game's late update: the 3D scene, the canvas, the ad network's banners
// and test ad, and on request the frame-time overlay. Switched off, it draws nothing at all.
class DesktopView : public engine::EngineSystem {
  public:
    // Throws std::runtime_error when the font cannot be opened or a shader does not build.
    DesktopView(engine::Engine& engine, GlWindow& window, const engine::AssetCatalog& assets,
                ProblemLog& problems, const std::filesystem::path& fontFile, AdOverlay& ads,
                LoadErrorScreen& loadError, DesktopInput& input, const FrameStats& stats);

    void setDrawing(bool on) { drawing_ = on; }
    // Times every frame's passes, not only while the frame overlay shows.
    void setPassTimes(bool on) { passTimes_ = on; }
    void onRender() override;
    // Where the frame's time went, pass by pass, with the scene's draws and triangles; `mean` over the
    // whole run, otherwise the last frame measured.
    std::string breakdown(bool mean) const;

  private:
    void drawStats(const CanvasView& view);
    void drawSaveNotice(const CanvasView& view);

    engine::Engine& engine_;
    GlWindow& window_;
    AdOverlay& ads_;
    LoadErrorScreen& loadError_;
    DesktopInput& input_;
    const FrameStats& stats_;
    TextRenderer text_;
    UiPainter painter_;
    SpriteLibrary sprites_;
    SpriteDrawer spriteDrawer_;
    SpriteBaker baker_;
    MeshLibrary meshes_;
    PassTimer timer_;
    SceneRenderer scene_;
    UiDrawer ui_;
    bool drawing_ = true;
    bool passTimes_ = false;
};

}  // namespace desktop
