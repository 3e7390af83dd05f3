/*
 * Decides for each frame whether to draw at all and where the UI comes from: scene_ and shownUi_
 * each tell whether their half still matches the screen, and canvas_ draws the list or lays down
 * its cached picture.
 */
#include "engine/gl/frame_presenter.h"

#include "engine/gl/canvas_renderer.h"
#include "engine/gl/render3d_renderer.h"

namespace engine::gl {

bool FramePresenter::Present(RenderWorld& world, ui::UiSystem& ui, glm::ivec2 drawableSize, bool mustDraw) {
    const ui::DrawList& list = ui.GetDrawList();
    const bool has3d = !world.GetFrameList().passes.empty();
    const bool sceneSame = !has3d || scene_.IsUnchanged(world, drawableSize);
    const bool uiSame = shownUi_.Matches(list, ui.clearColor, drawableSize);
    if (sceneSame && uiSame && !mustDraw) {
        ++kept_;
        return false;
    }
    ++drawn_;
    // The picture of the UI is worth making once the UI holds still while the scene moves under it.
    const bool usePicture = uiSame && has3d && (canvas_.HasCache(drawableSize) || canvas_.RenderToCache(list, drawableSize));
    if (!uiSame) {
        canvas_.DropCache();
        shownUi_.Keep(list, ui.clearColor, drawableSize);
    }
    // A scene that drew nothing has not cleared the window either, so the UI is then drawn with
    // its own clear colour, even when its picture was ready.
    const bool drewScene = scene_.Render(world, drawableSize);
    if (usePicture && drewScene) {
        canvas_.DrawCache(drawableSize);
        ++uiFromPicture_;
    } else {
        canvas_.Render(list, drawableSize, drewScene ? nullptr : &ui.clearColor);
    }
    return true;
}

}  // namespace engine::gl
