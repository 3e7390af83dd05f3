/*
 * Places the scroll bar's handle through its anchors each time the list moves, and has the body
 * show the bar.
 */
#include "ui/menu/scroll_bar_follower.h"

#include <algorithm>

#include "ui/menu/menu_body.h"

namespace UI::Menu {

void ScrollBarFollower::OnCreate() {
    if (engine::ui::ScrollRect* s = scroll.Get())
        s->OnValueChanged.Add(this, [this](glm::vec2) {
            UpdateHandle();
            if (MenuBody* b = body.Get()) b->ShowScroll();
        });
}

void ScrollBarFollower::UpdateHandle() {
    engine::ui::ScrollRect* s = scroll.Get();
    engine::ui::RectTransform* h = handle.Get();
    if (!s || !h) return;
    const float view = s->ViewBounds().size.y;
    const float content = s->ContentBounds().size.y;
    // A view of 300 over content of 1200 gives 0.25; at position 1 the handle spans 0.75 to 1. The
    // floor of 0.1 keeps it visible in long lists.
    const float visible = content > 0 ? std::clamp(view / content, 0.1f, 1.0f) : 1.0f;
    const float at = std::clamp(s->VerticalNormalizedPosition(), 0.0f, 1.0f);
    const float bottom = (1 - visible) * at;
    h->SetAnchors({0, bottom}, {1, bottom + visible});
    h->SetOffsetMin({0, 0});
    h->SetOffsetMax({0, 0});
}

}  // namespace UI::Menu
