/*
 * Sizes this object from the source panel each time the panel's resizer raises OnResize or
 * OnResizeFinish, with OnEnable keeping the two listener keys that OnDisable needs to unsubscribe.
 */
#include "ui/resize_controllers/split_screen.h"

#include "engine/scene_object.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace UI::ResizeControllers {

void SplitScreen::OnEnable() {
    if (RectResizer* r = source.Get()) {
        resizeKey_ = r->OnResize.Add(this, [this] { UpdateGeometry(); });
        finishKey_ = r->OnResizeFinish.Add(this, [this] { UpdateGeometry(); });
    }
}

void SplitScreen::OnDisable() {
    if (RectResizer* r = source.Get()) {
        r->OnResize.Remove(resizeKey_);
        r->OnResizeFinish.Remove(finishKey_);
    }
    resizeKey_ = finishKey_ = 0;
}

void SplitScreen::UpdateGeometry() {
    RectResizer* r = source.Get();
    if (!r) return;
    engine::ui::RectTransform& panel = r->RectTransform();
    engine::ui::RectTransform* parent = panel.ParentRect();
    // The inset counts from the parent's edge, so only a direct child of the panel's own parent is
    // laid out.
    if (!parent || Owner().Parent() != &parent->Owner()) return;
    const glm::vec3 scale = panel.Owner().LocalScale();
    // Size leaves the panel's scale out: 400 high at scale 0.5 covers 200, leaving 760 of a 960
    // parent.
    const glm::vec2 size = panel.Size() * glm::vec2(scale.x, scale.y);
    const float height = parent->Size().y - size.y;
    engine::ui::RectTransform::Of(Owner()).SetInsetAndSizeFromParentEdge(edge, 0, height + offset);
}

}  // namespace UI::ResizeControllers
